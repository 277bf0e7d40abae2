/*
 * Loads a template by name into the label session, asking the user for a size where the layout
 * cannot be used. run first settles the name, the picture and the layout; giving up before that is
 * done keeps the previous label, apart from its texture display. It then builds the new label on a
 * copy of the document, swaps it in with one replace, and has the view follow. Events run in the
 * middle of a load, so load turns away a second request until the first has ended.
 */
#include "document/template_loader.h"

#include "document/configuration.h"

#include "document/label_painter.h"
#include "document/template_catalogue.h"
#include "document/value_forms.h"
#include "document/wait_rules.h"
#include "document/set_aside.h"
#include "document/settings_store.h"
#include "platform/clock.h"
#include "platform/input_boxes.h"
#include "platform/message_boxes.h"
#include "platform/printing_service.h"
#include "platform/screen.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

// Trimmed so that the number sits directly against the "x" and "mm" in the size bar.
QString numberText(double value)
{
    return decodeText(formatDecimal(value)).trimmed();
}

// All sizes are in twips and follow from the picture. A picture of 4000 x 3000 with no extra frame
// height gives a canvas of 4100 x 3380, a size bar at 3390 and a main height of 3380 + 500 + 800 =
// 4680. With a height of 1000 that sum is only 2680, and the floor of 4400 takes over. Extra frame
// height goes into the canvas, the size bar and the window itself.
LoaderGeometry geometryAround(int pictureWidth, int pictureHeight, double editorLeft, int frameExtraHeight)
{
    LoaderGeometry g;
    g.pictureWidth = pictureWidth;
    g.pictureHeight = pictureHeight;
    g.editorLeft = editorLeft;
    g.canvasWidth = pictureWidth + 100;
    g.canvasHeight = pictureHeight + 400 + frameExtraHeight - 20;
    g.sizeBarTop = g.canvasHeight + 10;
    g.sizeBarWidth = g.canvasWidth;
    g.sizeBarHeight = 500 + frameExtraHeight;
    g.mainWidth = g.canvasWidth + editorPanelWidthTwips + 200;
    g.mainHeight = std::max(g.canvasHeight + g.sizeBarHeight + 800, 4400) + frameExtraHeight;
    return g;
}

// Keeps a position read from a file within the same distance on either side of zero.
double clampPosition(double twips)
{
    return std::clamp(twips, -farthestFieldTwips, farthestFieldTwips);
}

QString missingPictureMessage(const QString &name)
{
    return QStringLiteral("The picture file of the template %1 is missing or cannot be read.\n\n"
                          "The template cannot be loaded.")
        .arg(name);
}

QString noFallbackMessage(const QString &name)
{
    return QStringLiteral("The template %1 is not in the list, and the standard template %2 is missing "
                          "from the templates folder.\n\nPlease choose a template from the list.")
        .arg(name, fallbackTemplateName);
}

// The limit is spelled out in the text and not taken from largestLabelMm, so the two have to be
// changed together.
QString badSizeMessage()
{
    return QStringLiteral("Please enter the size as a number of millimetres, more than 0 and at most 1000.");
}

} // namespace

// The editor's left edge is worked out from the millimetres in floating point, not from the
// converted picture width.
LoaderGeometry loaderGeometry(double heightMm, double widthMm, int frameExtraHeight)
{
    return geometryAround(twipsFromMm(widthMm), twipsFromMm(heightMm), twipsPerMm * widthMm + 100, frameExtraHeight);
}

// For a picture whose size is already known in twips, as with a saved label; no millimetres are
// involved.
LoaderGeometry loaderGeometryForPicture(int pictureWidth, int pictureHeight, int frameExtraHeight)
{
    return geometryAround(pictureWidth, pictureHeight, pictureWidth + 100.0, frameExtraHeight);
}

// Height comes first, as in the layout file, although the user is asked for the width first.
QString sizeBarText(double heightMm, double widthMm)
{
    return QStringLiteral(" {HxW}  ") + numberText(heightMm) + QLatin1Char('x') + numberText(widthMm) + QStringLiteral("mm");
}

// Exactly 50 mm still counts as small.
QString labelClassText(double heightMm)
{
    return heightMm <= 50 ? QStringLiteral("(small label)") : QStringLiteral("(large label)");
}

// The limits differ in kind: a screen of exactly 12000 twips brings the question, a label of
// exactly 85 mm does not.
bool needsLargeTemplateQuestion(int screenWidthTwips, double widthMm)
{
    // No screen size at all is no small screen.
    return screenWidthTwips > 0 && screenWidthTwips <= 12000 && widthMm > 85;
}

QString largeTemplateQuestion()
{
    return QStringLiteral("This is a very large template.\n\n"
                          "It is recommended that you do not load this template with\n"
                          "the current screen resolution. The minimum recommended\n"
                          "resolution is 1024x768.\n\n"
                          "Click <OK> to continue in the current resolution or\n"
                          "click <CANCEL> to abort.");
}

// The finite test turns away NaN and infinity; 0 is refused and largestLabelMm itself is accepted.
bool isUsableLabelSize(double mm)
{
    return std::isfinite(mm) && mm > 0 && mm <= largestLabelMm;
}

QString setAsideMarker(const WorkingFolder &folder, const QString &templateName)
{
    return templateSetAside(folder, templateName) ? QStringLiteral("Y") : QStringLiteral("N");
}

TemplateLoader::TemplateLoader(LabelSession &session, SettingsStore &store, const TemplateCatalogue &catalogue,
                               Seams seams, LoaderView &view, const WorkingFolder &folder,
                               const Configuration &configuration)
    : session_(session), store_(store), catalogue_(catalogue), seams_(seams), view_(view), folder_(folder),
      configuration_(configuration)
{
}

TemplateLoader::Result TemplateLoader::load(const LoadRequest &request)
{
    // A load asked for while one runs (a second Enter during the Busy window's wait) is dropped.
    if (loading_)
        return Result::Busy;
    loading_ = true;
    // Clears the flag on every way out of run, an exception included. A flag left set would make
    // all later loads return Busy.
    struct Release
    {
        bool &flag;
        ~Release() { flag = false; }
    } release{loading_};
    return run(request);
}

bool TemplateLoader::fontUsable(const QString &family) const
{
    return seams_.printing.fontAvailable(family);
}

// Sorts a layout into three cases for run: usable (a record is returned), only the size at fault
// (`onlySizeUnusable` is set), or to be made anew (neither). Both out-parameters are reset first,
// so an unreadable file falls into the third case.
std::optional<LayoutRecord> TemplateLoader::readUsableLayout(const QString &name, std::optional<LayoutHeader> *header,
                                                             bool *onlySizeUnusable) const
{
    header->reset();
    *onlySizeUnusable = false;
    const auto bytes = readWholeFile(folder_.layout(name));
    if (!bytes)
        return std::nullopt;
    // Read apart from the whole layout, so the width is known for the large-template question even
    // when a later line is broken.
    if (const auto h = readLayoutHeader(*bytes, 2); h && isUsableLabelSize(h->heightMm) && isUsableLabelSize(h->widthMm))
        *header = h;
    auto record = readLayout(*bytes);
    if (record && isUsableLabelSize(record->heightMm) && isUsableLabelSize(record->widthMm))
        return record;
    // A size that is empty, 0, negative or absurd in a layout whose other lines read well:
    // only the size is asked for, and the file keeps its own fields, fonts and colours.
    *onlySizeUnusable = readLayout(withLayoutSize(*bytes, "1", "1")).has_value();
    return std::nullopt;
}

// Asks for both sizes before touching the file, so a cancel at either question leaves the layout
// as it was. False also covers a failed write, which has been reported by then.
bool TemplateLoader::replaceUnusableSize(const QString &name)
{
    const auto width = askSize(QStringLiteral("Enter Width in mm"));
    if (!width)
        return false;
    const auto height = askSize(QStringLiteral("Enter Height in mm"));
    if (!height)
        return false;
    QString error;
    const auto bytes = readWholeFile(folder_.layout(name), &error);
    if (!bytes
        || !writeFileAtomically(folder_.layout(name), withLayoutSize(*bytes, encodeText(*height), encodeText(*width)), &error)) {
        seams_.messages.tell(
            QStringLiteral("A layout for the template %1 could not be written:\n\n%2").arg(name, error),
            MessageBoxes::Icon::Warning);
        return false;
    }
    return true;
}

// Repeats until the entry is usable or the user cancels, which gives no value. The text is
// returned and not the number, so the layout can hold the size exactly as typed.
std::optional<QString> TemplateLoader::askSize(const QString &prompt)
{
    for (;;) {
        const auto typed = seams_.inputs.ask(prompt);
        if (!typed)
            return std::nullopt;
        // Goes through the same encoding and parser as a layout line, so what is accepted here can
        // be read back from the file.
        const auto mm = parseNumber(encodeText(*typed));
        // An empty entry would read back as 0 and give a label of no size.
        if (!typed->trimmed().isEmpty() && mm && isUsableLabelSize(*mm))
            return *typed;
        seams_.messages.tell(badSizeMessage(), MessageBoxes::Icon::Warning);
    }
}

// Writes a starter layout to disk and does not load it; run reads it back on its next pass,
// through the same checks as any other layout.
bool TemplateLoader::makeMissingLayout(const QString &name)
{
    const auto width = askSize(QStringLiteral("Enter Width in mm"));
    if (!width)
        return false;
    const auto height = askSize(QStringLiteral("Enter Height in mm"));
    if (!height)
        return false;

    // The new layout keeps the positions and fonts the previous label left; it is made apart
    // from the loaded label so that a load given up later leaves that label as it was.
    LabelDocument fresh = session_.document();
    // composeLayout writes the typed text when there is one, so the file gets the user's
    // characters and not the parsed number.
    fresh.width = LabelSize{parseNumber(encodeText(*width)).value_or(0), *width};
    fresh.height = LabelSize{parseNumber(encodeText(*height)).value_or(0), *height};
    static const char *const texts[] = {"Catalog #", "Title", "Sub Title", "Composer", "Played by"};
    for (int i = 0; i < 5; ++i) {
        fresh.fields[i].text = QString::fromLatin1(texts[i]);
        fresh.fields[i].visible = true;
    }
    fresh.fields[5].text = name;
    fresh.backgroundColor = 54354;
    for (int i = 0; i < 8; ++i)
        fresh.fieldCentred[i] = false;

    QString error;
    if (!writeFileAtomically(folder_.layout(name), composeLayout(fresh), &error)) {
        seams_.messages.tell(
            QStringLiteral("A layout for the template %1 could not be written:\n\n%2").arg(name, error),
            MessageBoxes::Icon::Warning);
        return false;
    }
    return true;
}

// Copies the layout into `doc`, then fits each field to what this machine can show.
// `doc.pictureWidthTwips` must be set before the call, because centring depends on it.
// `fontSubstituted` is only ever set to true here; the caller starts it at false.
void TemplateLoader::applyBody(const LayoutRecord &record, LabelDocument &doc, bool *fontSubstituted)
{
    applyLayout(record, doc);
    for (int i = 0; i < fieldCount; ++i) {
        // applyLayout copied nothing from this field on, so the remaining fields still hold the
        // previous label's values and are left alone.
        if (!record.fields[i].hasTop)
            break;
        TextField &f = doc.fields[i];
        f.top = clampPosition(f.top);
        f.left = clampPosition(f.left);
        if (!fontUsable(f.fontName)) {
            f.fontName = QStringLiteral("Times New Roman");
            *fontSubstituted = true;
        }
        // A field always takes the size of its text in its font; the stored size only
        // stands until then.
        fitFieldToText(f);
        // Centring comes after the fit, because it uses the width the fit has just set.
        if (doc.fieldCentred[i])
            f.left = centredLeft(doc.pictureWidthTwips, f.width);
        seams_.clock.letEventsRun();
    }
}

// The order of the steps carries the promise to keep the old label: every question and every check
// that can fail comes before session_.replace. Each early return after showBusy has to call
// abandonBusy first, or the Busy window would stay up.
TemplateLoader::Result TemplateLoader::run(const LoadRequest &request)
{
    MessageBoxes &messages = seams_.messages;
    EditorState &ed = session_.editor;
    const bool savedLabel = request.asSavedLabel();

    QString name = request.name;
    if (name == listPrompt)
        return Result::NothingToLoad;
    if (name.isEmpty()) {
        view_.setListText(listPrompt);
        return Result::NothingToLoad;
    }
    // An unknown name is swapped for the standard template, and the list is made to show the name
    // that is really being loaded.
    if (!catalogue_.contains(name)) {
        if (!catalogue_.contains(fallbackTemplateName)) {
            messages.tell(noFallbackMessage(name), MessageBoxes::Icon::Warning);
            return Result::NoFallback;
        }
        name = fallbackTemplateName;
        view_.setListText(name);
    }

    view_.showBusy(QStringLiteral("Loading ") + name);
    // The texture goes while the Busy window shows; a load given up leaves the label without.
    session_.edit(EditMarks::none(), [](LabelDocument &doc) { doc.textureShown = false; });
    session_.setTexturePreview(QString());
    seams_.clock.letEventsRun();
    // Taken before the questions, so the time the user spends answering counts towards the Busy
    // window's minimum.
    const qint64 began = seams_.clock.nowMs();

    // A template without a readable picture cannot be shown; finding that out before any
    // question or file leaves the previous label as it was.
    const QString picture = folder_.picture(name);
    const auto pictureReadable = [&] {
        const QFileInfo info(picture);
        return info.isFile() && info.isReadable();
    };
    if (!pictureReadable()) {
        view_.abandonBusy();
        messages.tell(missingPictureMessage(name), MessageBoxes::Icon::Warning);
        return Result::Failed;
    }

    std::optional<LayoutRecord> record;
    // At most two passes: the first may repair or create the layout, the second reads the result.
    for (int attempt = 0;; ++attempt) {
        std::optional<LayoutHeader> header;
        bool onlySizeUnusable = false;
        record = readUsableLayout(name, &header, &onlySizeUnusable);
        // Stands before the repair, so a refusal writes no layout. A file without a usable size
        // gives no header, and the question then waits for the second pass, with the width just
        // typed.
        if (header && needsLargeTemplateQuestion(seams_.screen.sizeTwips().width(), header->widthMm)
            && messages.ask(largeTemplateQuestion(), MessageBoxes::Buttons::OkCancel) == MessageBoxes::Answer::Cancel) {
            view_.abandonBusy();
            return Result::Cancelled;
        }
        if (record)
            break;
        // The layout just written cannot be read back: asking again would go round for ever.
        if (attempt > 0) {
            view_.abandonBusy();
            messages.tell(QStringLiteral("The layout of the template %1 cannot be read.").arg(name),
                          MessageBoxes::Icon::Warning);
            return Result::Failed;
        }
        // Only the size is replaced where the rest reads well; otherwise a whole new layout is
        // written over the name.
        if (!(onlySizeUnusable ? replaceUnusableSize(name) : makeMissingLayout(name))) {
            view_.abandonBusy();
            return Result::Cancelled;
        }
    }

    QString error;
    // Overwrites the working picture on disk, so it runs only after the user has had the chance to
    // cancel.
    const StrictDecodeResult decoded = strictDecode(picture, folder_.workingPicture(), configuration_.authorMode, &error);
    // Incompatible stands for a refused format as well as an unreadable file. Looking at the file
    // again separates them, as it may have gone since the first check.
    if (decoded == StrictDecodeResult::Incompatible && pictureReadable()) {
        // A picture the strict decoder refuses is one broken template, not a broken program:
        // the previous label stays, with its changes.
        view_.abandonBusy();
        messages.tell(QStringLiteral("Incompatible Picture Format"));
        return Result::Failed;
    }
    if (decoded == StrictDecodeResult::Incompatible || decoded == StrictDecodeResult::WriteFailed) {
        view_.abandonBusy();
        messages.tell(decoded == StrictDecodeResult::Incompatible
                          ? missingPictureMessage(name)
                          : QStringLiteral("The picture of the template %1 could not be prepared:\n\n%2").arg(name, error),
                      MessageBoxes::Icon::Warning);
        return Result::Failed;
    }

    // From here on the new label replaces the old one.
    LabelDocument doc = session_.document();
    double heightMm = record->heightMm;
    double widthMm = record->widthMm;
    // A resize takes its size from the request in place of the layout's; a width of 0 or less
    // means there is none to apply.
    const bool pendingResize = request.kind == LoadRequest::Kind::Resize && request.widthMm > 0;
    if (pendingResize) {
        heightMm = request.heightMm;
        widthMm = request.widthMm;
    }

    LoaderGeometry geometry = loaderGeometry(heightMm, widthMm, view_.frameExtraHeight());
    if (savedLabel) {
        std::optional<double> w, h;
        // The size of a saved label comes from the resize itself or else from the first two lines
        // of its file, where the width stands first, unlike in a layout.
        if (request.savedLabelResize) {
            w = std::floor(twipsPerMm * widthMm);
            h = std::floor(twipsPerMm * heightMm);
            ed.pendingSavedLabelResize = false;
        } else if (const auto bytes = readWholeFile(request.savedLabelPath)) {
            const QList<QByteArrayView> lines = splitLineViews(*bytes);
            if (lines.size() >= 2) {
                w = parseNumber(lines[0]);
                h = parseNumber(lines[1]);
            }
        }
        const double largest = twipsFromMm(largestLabelMm);
        // If either value is missing or not above 0, the geometry worked out from millimetres
        // stays. The cap is applied before the conversion to int, which could not hold a very
        // large number.
        if (w && h && *w > 0 && *h > 0)
            geometry = loaderGeometryForPicture(int(std::min(*w, largest)), int(std::min(*h, largest)),
                                                view_.frameExtraHeight());
    }
    // Must come before applyBody, which centres fields within this width.
    doc.pictureWidthTwips = geometry.pictureWidth;
    doc.pictureHeightTwips = geometry.pictureHeight;

    bool fontSubstituted = false;
    QImage texture;
    // A saved label takes only the two colours from the layout; its fields and texture are not
    // touched here.
    if (savedLabel) {
        doc.textColor = record->textColor;
        doc.backgroundColor = record->backgroundColor;
    } else {
        applyBody(*record, doc, &fontSubstituted);
        // A texture that is missing or no picture leaves the label without one; its name
        // stays in the layout.
        if (doc.textureName != QLatin1String("none") && isPlainFileName(doc.textureName))
            texture = QImage(folder_.texture(doc.textureName));
        doc.textureShown = !texture.isNull();
        if (doc.textureShown)
            session_.pictures().insert(doc.textureName, texture);
    }
    // Set after applyBody, which puts the layout's own size into `doc`; in this order the size of
    // a resize wins.
    doc.height = LabelSize{heightMm, std::nullopt};
    doc.width = LabelSize{widthMm, std::nullopt};
    // The working picture is decoded afresh for every load: what the cache holds under the
    // template's picture is replaced.
    doc.pictureFile = picture;
    session_.pictures().insert(picture, loadWorkingPicture(folder_.workingPicture()));
    // saveit below writes to the layout of currentTemplate and composes it from the session's
    // document, so both the name and the document must be in place before it runs.
    ed.currentTemplate = name;
    session_.replace(doc);
    if (pendingResize)
        session_.edit(EditMarks::both(), nullptr);

    view_.applyGeometry(geometry, sizeBarText(heightMm, widthMm), labelClassText(heightMm));
    view_.setPlainPictureMarker(decoded == StrictDecodeResult::PlainPicture);
    // Saved at once, so that the next load finds a font that is installed. A failed save only
    // brings a warning, and the load goes on.
    if (fontSubstituted) {
        // The layout names the font that is really used from now on.
        session_.edit(EditMarks::layoutOnly(), nullptr);
        QString saveError;
        if (!saveit(session_, folder_, &saveError))
            messages.tell(QStringLiteral("The template %1 uses a font that is not installed; \"Times New Roman\" "
                                         "stands in for it, but the layout could not be saved:\n\n%2")
                              .arg(name, saveError),
                          MessageBoxes::Icon::Warning);
    }
    view_.labelLoaded();
    session_.setSavedForLaterMark(false);

    // The deadline counts from `began`, so a quick load waits out the remainder and a slow one has
    // already used it up. Events may run meanwhile, which is where the loading_ flag is needed.
    seams_.clock.waitUntil(busyWindowDeadline(configuration_, began));
    view_.showLoadedLabel();
    seams_.clock.letEventsRun();

    session_.selectField(0);
    view_.setListText(name);
    // The name is remembered for saved labels as well, but only an ordinary load writes the
    // settings to disk here.
    ed.lastTemplate = name;
    store_.settings().lastTemplate = name;
    if (!savedLabel) {
        // A failed write is reported once by the store; the label is loaded all the same.
        (void)store_.saveSettings();
        if (configuration_.authorMode)
            view_.setAuthorMarker(setAsideMarker(folder_, name));
    }
    if (!request.twoThirds)
        view_.focusResize();
    session_.setLayoutUnchanged();
    // The pending flag is used up by one load. Any other load drops a waiting resize width and
    // moves the focus to the text box, after focusResize above and so in its place.
    if (request.kind == LoadRequest::Kind::SavedLabel || ed.savedLabelLoadPending) {
        ed.savedLabelLoadPending = false;
    } else {
        ed.pendingResizeWidthMm = 0;
        view_.focusTextBox();
    }
    return Result::Loaded;
}

} // namespace tw
