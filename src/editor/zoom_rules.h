#pragma once

// The sizes the label is viewed at: 100 % (15 twips to a pixel), 150 %, 200 %, 300 % and
// "Fit", the largest size at which the whole label fits the label area. Ctrl+plus and Ctrl+minus
// step through the fixed sizes; the choice is remembered in choices.ini under `zoomChoiceKey`.

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace tw {

struct ViewZoom
{
    // The fixed size, 1 for 100 %; unused while `fit`.
    double factor = 1.0;
    bool fit = false;

    static ViewZoom fixed(double factor) { return {factor, false}; }
    static ViewZoom fitted() { return {1.0, true}; }
    bool operator==(const ViewZoom &) const = default;
};

inline const QString zoomChoiceKey = QStringLiteral("zoom");

// The zoom control's entries, in order: "100 %", "150 %", "200 %", "300 %", "Fit".
QStringList zoomCaptions();
ViewZoom zoomOfCaption(int index);
int captionOfZoom(ViewZoom zoom);

// The largest factor at which a label of `pictureTwips` and a caption strip of
// `captionPixels` above it fit into `areaPixels`; 1 while either is empty.
double fitFactor(QSize pictureTwips, int captionPixels, QSize areaPixels);

// Ctrl+plus (+1) and Ctrl+minus (-1) from the size shown now (`shownFactor`, Fit's own
// factor for Fit): the next fixed size larger or smaller; at 300 % or 100 % it stays. Ctrl+0
// is 100 %.
ViewZoom steppedZoom(double shownFactor, int direction);

// How choices.ini holds a zoom: "100", "150", "200", "300" or "fit"; anything else is no zoom.
QString zoomChoiceText(ViewZoom zoom);
std::optional<ViewZoom> zoomFromChoiceText(const QString &text);

} // namespace tw
