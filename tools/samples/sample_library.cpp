/*
 * Draws the sample pictures, encodes them as GIF and writes them under two roots, the medium and
 * the working files. Textures come first because their images are kept by name, and each
 * template's thumbnail is later flattened over the texture its design asks for. Every template
 * then gives a picture, a layout and a thumbnail, and a few small ones a saved label too;
 * signatures and the fixed pictures follow. All writing goes through one Writer, and the first
 * failure ends the run with its reason, leaving the files already written in place.
 */
#include "samples/sample_library.h"

#include "document/working_folder.h"
#include "samples/gif_writer.h"
#include "samples/template_maker.h"
#include "samples/work_pictures.h"

#include "document/template_files.h"
#include "document/value_forms.h"
#include "printing/batch_rules.h"
#include "printing/saved_label_file.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <iterator>
#include <map>

namespace tw::samples {

namespace {

// Equal to the number of rolls below, so each roll is used at most once.
constexpr int maxSampleLabels = 6;

// Catalogue number, title, sub-title, composer, performer.
const QStringList sampleRolls[] = {
    {"201234", "Maple Leaf Rag", "Two-Step", "Scott Joplin", "Played by J. Lawrence Cook"},
    {"3071", "Kitten on the Keys", "Novelty", "Zez Confrey", "Played by the Composer"},
    {"54213", "The Entertainer", "A Rag Time Two Step", "Scott Joplin", ""},
    {"100482", "Twelfth Street Rag", "Fox Trot", "Euday L. Bowman", "Played by Pete Wendling"},
    {"8806", "Blue Skies", "Fox Trot", "Irving Berlin", "Played by Frank Milne"},
    {"X-17", "Alexander's Ragtime Band", "", "Irving Berlin", ""},
};

// Every method that fails has already stored the reason, so callers only pass the false on.
class Writer
{
public:
    // The pointer may be null, in which case reasons are dropped. It is not owned and must outlive
    // the Writer.
    explicit Writer(QString *error) : error_(error) {}

    bool bytes(const QString &path, const QByteArray &data)
    {
        // Makes all missing parent folders and also succeeds when they exist, so a second run over
        // the same folders works.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return fail(QStringLiteral("cannot make the folder of %1").arg(path));
        QString why;
        if (!writeFileAtomically(path, data, &why))
            return fail(QStringLiteral("cannot write %1: %2").arg(path, why));
        return true;
    }

    bool gif(const QString &path, const QImage &image, QByteArray *encoded = nullptr)
    {
        QString why;
        const QByteArray data = encodeGif(image, &why);
        // An empty array is how encodeGif reports failure; the reason is then in why.
        if (data.isEmpty())
            return fail(QStringLiteral("cannot make the picture %1: %2").arg(path, why));
        if (encoded)
            *encoded = data;
        return bytes(path, data);
    }

    // Always returns false, so that a caller can store the reason and leave in a single return
    // statement.
    bool fail(const QString &why)
    {
        if (error_)
            *error_ = why;
        return false;
    }

private:
    QString *error_;
};

// Gives the bytes of a .twl file: the GIF with the ending its design asks for, scrambled.
QByteArray storedPicture(const QByteArray &gif, PictureTail tail)
{
    switch (tail) {
    case PictureTail::Trailer:
        break;
    case PictureTail::ExtraBytes:
        // The two bytes are added before scrambling, so they are scrambled with the rest and the
        // file is two bytes longer than the GIF.
        return scramble(gif + "\r\n");
    case PictureTail::ReplacedTrailer:
        return scramble(gif, QByteArray(2, '\0'), QByteArray("\r\n"));
    }
    return scramble(gif);
}

} // namespace

bool writeSampleLibrary(const LibraryFolders &folders, QString *error, int *templateCount)
{
    Writer out(error);
    const QDir medium(folders.medium), work(folders.workfiles);

    // Keyed by the picture's file name, which a design's texture must match exactly to be found
    // below.
    std::map<QString, QImage> textureImages;
    for (const NamedPicture &t : textures()) {
        textureImages[t.path] = t.image;
        if (!out.gif(work.filePath(QStringLiteral("bg/") + t.path), t.image))
            return false;
    }

    const auto designs = sampleTemplates();
    int sampleLabels = 0;
    for (const TemplateDesign &d : designs) {
        const TemplateArtwork art = drawTemplate(d);
        // A few saved labels of the small templates, for the author's "qtm" to copy into
        // "small": each as its template fills it in, so that no font need be measured here.
        if (d.heightMm <= 50 && sampleLabels < maxSampleLabels) {
            // A copy, because art.layout itself goes into the .txc file further down and must keep
            // the template's own texts.
            LabelDocument doc = art.layout;
            // A twip is 1/1440 inch, so a label 50 mm high comes to about 2835 twips.
            doc.pictureWidthTwips = twipsFromMm(d.widthMm);
            doc.pictureHeightTwips = twipsFromMm(d.heightMm);
            // The remainder keeps the index inside the table even if the limit is raised above the
            // number of rolls.
            const QStringList &roll = sampleRolls[sampleLabels % std::size(sampleRolls)];
            for (int i = 0; i < int(roll.size()); ++i) {
                // Fields are matched by position, so the layout needs at least five, in the order
                // of the roll's entries.
                TextField &f = doc.fields[i];
                // An empty entry clears the field and gives it width 0. "Maple Leaf Rag" has 14
                // characters; at 10 points that makes 10 * 20 * 0.55 * 14 = 1540 twips.
                f.text = roll[i];
                // A rough width of the text in its size; the editor measures it anew.
                f.width = std::ceil(f.fontSize * twipsPerPoint * 0.55 * f.text.size());
                // Needs the width just computed. Fields that are not centred keep the left edge
                // their template gave them.
                if (doc.fieldCentred[i])
                    f.left = centredLeft(doc.pictureWidthTwips, f.width);
            }
            LabelSession label;
            label.replace(doc);
            label.editor.currentTemplate = d.name;
            const QString name = savedLabelFileName(d.name, doc.fields[0].text, doc.fields[1].text);
            if (!out.bytes(work.filePath(sampleLabelsFolderName + QLatin1Char('/') + name),
                           composeSavedLabel(savedLabelFromSession(label, WorkingFolder(folders.workfiles)))))
                return false;
            // Also moves on to the next roll for the next small template.
            ++sampleLabels;
        }
        const QString base = medium.filePath(QStringLiteral("templates/") + d.name);
        QString why;
        // Encoded here instead of through out.gif, because the bytes still have to pass through
        // storedPicture before they are written.
        const QByteArray gif = encodeGif(art.picture, &why);
        if (gif.isEmpty())
            return out.fail(QStringLiteral("cannot make the picture of %1: %2").arg(d.name, why));
        // A name without a texture, such as the default "none", finds nothing, and a null image is
        // passed on.
        const auto texture = textureImages.find(d.texture);
        const QImage flat = flattenedPicture(art, texture != textureImages.end() ? texture->second : QImage());
        // The three files share one base name. The chain stops at the first failure, so later
        // files of the template are not attempted.
        if (!out.bytes(base + QStringLiteral(".twl"), storedPicture(gif, d.tail))
            || !out.bytes(base + QStringLiteral(".txc"), composeLayout(art.layout))
            || !out.gif(base + QStringLiteral(".gif"), thumbnailOf(flat)))
            return false;
    }
    // Set once all templates are written; a failure before this leaves the caller's value alone.
    if (templateCount)
        *templateCount = int(designs.size());

    for (const NamedPicture &s : signatures())
        if (!out.gif(medium.filePath(QStringLiteral("sigs/") + s.path), s.image))
            return false;

    // Paths are relative to the working files folder, and Writer makes "pictures" when it is
    // missing.
    const std::pair<const char *, QImage> pictures[] = {
        {"blank.gif", placeholderThumbnail()},
        {"blank_white.gif", whitePicture()},
        {"bg3.gif", windowBackdrop()},
        {"pictures/swatch_sheet.gif", swatchSheet()},
        {"pictures/splash_logo.gif", splashLogo()},
        {"pictures/repair_templates.gif", repairTemplatesPicture()},
        {"pictures/wizard_logo.gif", wizardLogo()},
    };
    for (const auto &[name, image] : pictures)
        if (!out.gif(work.filePath(QString::fromLatin1(name)), image))
            return false;
    for (const NamedPicture &w : wizardSamples())
        if (!out.gif(work.filePath(QStringLiteral("pictures/") + w.path), w.image))
            return false;
    return true;
}

} // namespace tw::samples
