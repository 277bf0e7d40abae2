#pragma once

// The three files of a template as the update server holds them, made so that the loader
// takes them: a scrambled picture (of an exact length when asked), a layout and a thumbnail.

#include <QByteArray>

namespace tw::test {

struct TemplateBytes
{
    QByteArray picture;
    QByteArray layout;
    QByteArray thumbnail;
};

// `pictureSize` 0: as small as the picture comes; otherwise exactly that many bytes (at
// least 64), the picture padded with a comment block.
TemplateBytes loadableTemplate(qint64 pictureSize = 0, double heightMm = 35, double widthMm = 70);

} // namespace tw::test
