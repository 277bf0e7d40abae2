#pragma once

// The template loader: turns the name in the template pull-down list into the loaded label
// (layout, picture, canvas size, window layout, field 0 selected). What it does to the
// document and the files is here; what the windows show is asked of a LoaderView, which the
// main window implements and tests replace.

#include "document/label_document.h"
#include "document/template_files.h"

#include <QImage>
#include <QString>

#include <optional>

namespace tw {

struct Platform;
struct Settings;
class TemplateCatalogue;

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
QString setAsideMarker(const QString &workingFolder, const QString &templateName);

// What the loader asks of the windows, in the order it asks.
class LoaderView
{
public:
    virtual ~LoaderView() = default;

    virtual QString listText() const = 0;
    virtual void setListText(const QString &text) = 0;

    // Hides the main window and the texture picture and shows the Busy window with `text`.
    virtual void showBusy(const QString &text) = 0;
    // The load was given up: the Busy window goes and the main window comes back.
    virtual void abandonBusy() = 0;

    // The canvas, its pictures and the windows around it are sized for the new label.
    virtual void applyGeometry(const LoaderGeometry &geometry, const QString &sizeText, const QString &classText) = 0;
    virtual void setPictures(const QImage &picture, const QImage &texture) = 0;
    virtual void setPlainPictureMarker(bool shown) = 0;
    // The document has been replaced; the commands that need a label are enabled.
    virtual void labelLoaded() = 0;
    // Shows the editor panel, the size bar and the main window and hides the Busy window.
    virtual void showLoadedLabel() = 0;
    virtual void setAuthorMarker(const QString &caption) = 0;
    virtual void focusResize() = 0;
    virtual void focusTextBox() = 0;

    // The picture cannot be shown outside author mode: the program must end.
    virtual void endProgram() = 0;
};

class TemplateLoader
{
public:
    enum class Result {
        Loaded,
        NothingToLoad, // the list showed the prompt or nothing
        NoFallback,    // neither the name nor "_generic2" is in the list
        Cancelled,     // the large-template question or a size box was cancelled
        Failed,        // the picture could not be read or written; the previous label stays
        Ended,         // an unscrambled picture outside author mode: the program ends
        Busy,          // a load was already running
    };

    TemplateLoader(LabelSession &session, Settings &settings, const TemplateCatalogue &catalogue,
                   const Platform &platform, LoaderView &view, QString workingFolder);

    Result load();

    bool isLoading() const { return loading_; }

private:

    Result run();
    std::optional<LayoutRecord> readUsableLayout(const QString &name, std::optional<LayoutHeader> *header) const;
    bool makeMissingLayout(const QString &name);
    std::optional<QString> askSize(const QString &prompt);
    void applyBody(const LayoutRecord &record, bool *fontSubstituted);
    bool fontUsable(const QString &family) const;

    LabelSession &session_;
    Settings &settings_;
    const TemplateCatalogue &catalogue_;
    const Platform &platform_;
    LoaderView &view_;
    QString workingFolder_;
    bool loading_ = false;
};

} // namespace tw
