/*
 * Loads saved labels for a batch print together with their template and signature pictures.
 * `loadBatchLabel` reads the label file, then asks `BatchPictures` for the pictures, which keeps
 * each result so that labels sharing a picture have it read once. What goes wrong is told in
 * `problem`, and an early return leaves `label` unfilled.
 */
#include "printing/batch_labels.h"

#include "document/template_files.h"
#include "document/value_forms.h"

#include <QFileInfo>

namespace tw {

QImage BatchPictures::templatePicture(const QString &templateName)
{
    if (const auto found = pictures_.constFind(templateName); found != pictures_.constEnd())
        return *found;
    QImage image;
    // The name comes from a file name; it must not lead out of the templates folder.
    if (!templateName.isEmpty() && !templateName.contains(QLatin1Char('/')) && !templateName.contains(QLatin1Char('\\'))
        && templateName != QLatin1String("..")) {
        if (const auto stored = readWholeFile(folder_.picture(templateName))) {
            // Files that start with GIF are decoded as they stand; others have to be unscrambled
            // first.
            if (stored->startsWith("GIF"))
                image = imageFromPictureBytes(*stored);
            else if (const auto decoded = unscramble(*stored))
                image = imageFromPictureBytes(*decoded);
        }
    }
    // A null image is kept too, so a picture that failed is not read again, even if the file has
    // been put right since.
    pictures_.insert(templateName, image);
    return image;
}

std::optional<QImage> BatchPictures::signaturePicture(const QString &savedPath)
{
    if (const auto found = signatures_.constFind(savedPath); found != signatures_.constEnd())
        return *found;
    // Stays empty when the path does not resolve, which `loadBatchLabel` treats differently from a
    // null image: missing against damaged.
    std::optional<QImage> image;
    if (const auto path = resolveSignaturePath(savedPath, folder_))
        image = loadWorkingPicture(*path);
    signatures_.insert(savedPath, image);
    return image;
}

// The working folder is the pictures'; it stays in the call for the callers that name it.
BatchLabel loadBatchLabel(const QString &path, const WorkingFolder &, BatchPictures &pictures)
{
    BatchLabel out;
    out.path = path;
    out.fileName = QFileInfo(path).fileName();
    const QString shownName = shownSavedLabelName(out.fileName);
    QString error;
    auto label = readSavedLabelFile(path, &error);
    if (!label) {
        out.problem = QStringLiteral("%1: the saved label cannot be read (%2)").arg(shownName, error);
        return out;
    }
    const QString templateName = templateOfSavedLabel(out.fileName);
    out.picture = pictures.templatePicture(templateName);
    if (out.picture.isNull()) {
        out.problem = QStringLiteral("%1: the picture of the template %2 cannot be read").arg(shownName, templateName);
        return out;
    }
    if (label->signature) {
        const auto signature = pictures.signaturePicture(label->signature->file);
        // A missing signature is only reported: the code goes on and fills `label`, so a `problem`
        // can come with a label and its picture.
        if (!signature) {
            out.problem = QStringLiteral("%1: printed without its signature, %2 is not on this machine")
                              .arg(shownName, label->signature->file);
        } else if (signature->isNull()) {
            // A signature there but damaged: the label is not printed half right.
            out.picture = QImage();
            out.problem = QStringLiteral("%1: its signature picture %2 cannot be read").arg(shownName, label->signature->file);
            return out;
        } else {
            out.signature = *signature;
        }
    }
    out.label = labelOfSavedLabel(*label);
    return out;
}

} // namespace tw
