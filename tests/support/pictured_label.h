#pragma once

// A label document with its decoded pictures beside it, as the printing reads them, for tests
// that lay labels onto pages: each picture goes in under the file name the document holds.

#include "document/label_document.h"
#include "printing/page_canvas.h"

#include <QColor>
#include <QImage>

namespace tw::test {

inline QImage solid(int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

struct PicturedLabel
{
    void setPicture(const QImage &image)
    {
        document.pictureFile = QStringLiteral("picture.gif");
        pictures.insert(document.pictureFile, image);
    }
    void setTexture(const QImage &image)
    {
        document.textureName = QStringLiteral("texture.gif");
        pictures.insert(document.textureName, image);
    }
    QImage texture() const { return pictures.picture(document.textureName); }
    void setSignature(const QImage &image, const SignatureBox &box)
    {
        document.signatureFile = QStringLiteral("sigs/signature.gif");
        document.signatureBox = box;
        pictures.insert(document.signatureFile, image);
    }

    LabelDocument document;
    PictureCache pictures;
    LabelParts parts {document, pictures};
};

} // namespace tw::test
