#pragma once

// The template loader: turns a load request (a template's name, and how it is loaded) into
// the loaded label (layout, picture, canvas size, window layout, field 0 selected). What it
// does to the document, its pictures and the files is here; what the windows show is asked of a
// LoaderView, which the editor controller implements and tests replace.

#include "document/label_document.h"
#include "document/template_files.h"
#include "document/working_folder.h"

#include <QImage>
#include <QString>

#include <optional>

namespace tw {

class Clock;
class InputBoxes;
class MessageBoxes;
class PrintingService;
class Screen;
class SettingsStore;
class TemplateCatalogue;
struct Configuration;

// The list's text while nothing is loaded.
inline const QString listPrompt = QStringLiteral("Select Label From Pull Down List");

// A label larger than this in either direction is no label: its layout counts as missing.
inline constexpr double largestLabelMm = 1000;
// Field positions out of all reason are brought back to this many twips either way.
inline constexpr double farthestFieldTwips = 100000;

inline constexpr int editorPanelWidthTwips = 6700;

// Where the loader puts the windows, in twips, as the label's size decides.
struct LoaderGeometry
{
    int pictureWidth = 0;  // W
    int pictureHeight = 0; // H
    double editorLeft = 0;
    int canvasWidth = 0;
    int canvasHeight = 0;
    int sizeBarTop = 0;
    int sizeBarWidth = 0;
    int sizeBarHeight = 0;
    int mainWidth = 0;
    int mainHeight = 0;

    bool operator==(const LoaderGeometry &) const = default;
};

// `resize` and the window layout for a label of h x w millimetres.
LoaderGeometry loaderGeometry(double heightMm, double widthMm, int frameExtraHeight);
// The same for a saved label, whose picture size comes from the saved label file in twips.
LoaderGeometry loaderGeometryForPicture(int pictureWidth, int pictureHeight, int frameExtraHeight);

// " {HxW}  35x70mm"
QString sizeBarText(double heightMm, double widthMm);
// "(small label)" up to 50 mm high, "(large label)" above.
QString labelClassText(double heightMm);

// Whether a template this wide needs the question before it loads on this screen.
bool needsLargeTemplateQuestion(int screenWidthTwips, double widthMm);
QString largeTemplateQuestion();

// A size that a label may have.
bool isUsableLabelSize(double mm);

// "Y" when a line of "setaside" names the template, otherwise "N".
QString setAsideMarker(const WorkingFolder &folder, const QString &templateName);

// What a caller asks the loader to load, with everything the load needs to know about the
// command that asked for it.
struct LoadRequest
{
    enum class Kind {
        Template,   // the template's own layout
        SavedLabel, // the saved-label editor fills the fields itself; the picture size comes
                    // from the saved label file at `savedLabelPath`
        Resize,     // the template again at a new size, which marks the layout changed
    };

    QString name;
    Kind kind = Kind::Template;
    // Resize: the new size in millimetres.
    int heightMm = 0;
    int widthMm = 0;
    // Resize: the resize window's "2/3" asked for it; the focus is not moved to "Resize".
    bool twoThirds = false;
    // Resize of a saved label: the picture takes the new size instead of the saved one.
    bool savedLabelResize = false;
    QString savedLabelPath;

    static LoadRequest templateNamed(const QString &name)
    {
        LoadRequest request;
        request.name = name;
        return request;
    }
    bool asSavedLabel() const { return kind == Kind::SavedLabel || (kind == Kind::Resize && savedLabelResize); }
};

// What the loader asks of the windows, in the order it asks.
class LoaderView
{
public:
    virtual ~LoaderView() = default;

    // The template list shows the name that is loaded (or the prompt when there is none).
    virtual void setListText(const QString &text) = 0;

    // Hides the main window and the texture picture and shows the Busy window with `text`.
    virtual void showBusy(const QString &text) = 0;
    // The load was given up: the Busy window goes and the main window comes back.
    virtual void abandonBusy() = 0;

    // The height the main window's frame takes beyond what the layout allows for, in twips.
    virtual int frameExtraHeight() const = 0;
    // The canvas and the windows around it are sized for the new label.
    virtual void applyGeometry(const LoaderGeometry &geometry, const QString &sizeText, const QString &classText) = 0;
    virtual void setPlainPictureMarker(bool shown) = 0;
    // The document has been replaced; the commands that need a label are enabled.
    virtual void labelLoaded() = 0;
    // Shows the editor panel, the size bar and the main window and hides the Busy window.
    virtual void showLoadedLabel() = 0;
    virtual void setAuthorMarker(const QString &caption) = 0;
    virtual void focusResize() = 0;
    virtual void focusTextBox() = 0;
};

class TemplateLoader
{
public:
    enum class Result {
        Loaded,
        NothingToLoad, // the request named the prompt or nothing
        NoFallback,    // neither the name nor "_generic2" is in the list
        Cancelled,     // the large-template question or a size box was cancelled
        Failed,        // the picture could not be read, decoded or written; the previous label stays
        Busy,          // a load was already running
    };

    // The seams a load uses: its questions and size boxes, the waits of the Busy window, the
    // screen the large-template question measures and the fonts the layout names.
    struct Seams
    {
        MessageBoxes &messages;
        InputBoxes &inputs;
        Clock &clock;
        const Screen &screen;
        const PrintingService &printing;
    };

    TemplateLoader(LabelSession &session, SettingsStore &store, const TemplateCatalogue &catalogue, Seams seams,
                   LoaderView &view, const WorkingFolder &folder, const Configuration &configuration);

    Result load(const LoadRequest &request);

    bool isLoading() const { return loading_; }

private:

    Result run(const LoadRequest &request);
    std::optional<LayoutRecord> readUsableLayout(const QString &name, std::optional<LayoutHeader> *header,
                                                 bool *onlySizeUnusable) const;
    bool makeMissingLayout(const QString &name);
    bool replaceUnusableSize(const QString &name);
    std::optional<QString> askSize(const QString &prompt);
    void applyBody(const LayoutRecord &record, LabelDocument &doc, bool *fontSubstituted);
    bool fontUsable(const QString &family) const;

    LabelSession &session_;
    SettingsStore &store_;
    const TemplateCatalogue &catalogue_;
    Seams seams_;
    LoaderView &view_;
    const WorkingFolder &folder_;
    const Configuration &configuration_;
    bool loading_ = false;
};

} // namespace tw
