#pragma once

// What one slot of a batch print shows, read from the saved label file, its template's
// picture and its signature picture. Pictures are decoded in memory: a batch never touches
// the editor's working picture. A label whose file, template picture or signature picture
// cannot be read leaves its slot empty, never with another label's picture in it; a label
// whose signature is not on this machine at all prints without it.

#include "document/working_folder.h"
#include "printing/saved_label_file.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <optional>

namespace tw {

struct BatchLabel
{
    QString path;
    QString fileName;
    std::optional<LabelDocument> label; // as the saved label file holds it; none: the slot stays empty
    QImage picture;                  // the template picture, to be stretched over the label box
    QImage signature;                // null when the label has none or its picture is not found
    // Why the label is left out, or printed without its signature; empty when all is well.
    QString problem;
};

// The template and signature pictures of one batch, each decoded once however many labels use
// it, so that the page renderer (and a PDF) gets one picture for all its uses.
class BatchPictures
{
public:
    explicit BatchPictures(const WorkingFolder &folder) : folder_(folder) {}

    // A plain GIF is taken as it is, a scrambled picture decoded; a null image when there is
    // no readable picture.
    QImage templatePicture(const QString &templateName);
    // The signature saved as `savedPath`, or of its file name in "sigs" when the path is not
    // there (it was saved on another machine). No value when neither file is there; a null
    // image when the file found is no picture that can be read.
    std::optional<QImage> signaturePicture(const QString &savedPath);

private:
    WorkingFolder folder_;
    QHash<QString, QImage> pictures_;
    QHash<QString, std::optional<QImage>> signatures_;
};

BatchLabel loadBatchLabel(const QString &path, const WorkingFolder &folder, BatchPictures &pictures);

} // namespace tw
