#pragma once

// What a downloaded template must be before it takes the place of anything in the templates
// folder: the picture of the length the server's list declared, in the scrambled form the
// loader decodes and holding a picture, a layout the loader reads with a label size it
// accepts, and a thumbnail that is a picture. A template that would stop the loader (or the
// start of the program, which loads the last template) is refused here instead.

#include <QString>

#include <optional>

namespace tw {

struct DownloadedTemplate
{
    QString picturePath;   // ".twl"
    QString layoutPath;    // ".txc"
    QString thumbnailPath; // ".gif"
    qint64 declaredPictureSize = -1; // the size files.txt gave for the picture
};

// No value when the template may be installed; otherwise why not, as the user is told it
// after the template's name.
std::optional<QString> downloadedTemplateProblem(const DownloadedTemplate &files);

} // namespace tw
