#pragma once

// Which templates the browser shows on each screen: eighteen at a time in the order of the
// template list, forwards and backwards, from an initial letter, with the Ampico and QRS
// families left out on request. The browser window only shows what is worked out here.

#include "platform/units.h"

#include <QChar>
#include <QSize>
#include <QString>

#include <array>

namespace tw {

class TemplateCatalogue;

inline constexpr int browserSlotCount = 18;
inline constexpr int browserColumns = 6;
inline constexpr int browserSlotTwips = 1545;
// Thumbnails are kept at the size a slot shows them.
inline QSize browserThumbnailPixels() { return {pixelsFromTwips(browserSlotTwips), pixelsFromTwips(browserSlotTwips)}; }

// Letter button i carries character i of this text; the last three letters get no button.
inline const QString letterButtonSource = QStringLiteral("_ABCDEFGHIJKLMNOPQRSTUVWXYZ");
inline constexpr int letterButtonCount = 24;
inline QChar letterButtonCaption(int i) { return letterButtonSource.at(i); }

struct BrowserHiding
{
    bool ampico = false; // names beginning with "amp"
    bool qrs = false;    // names containing "qrs"

    bool operator==(const BrowserHiding &) const = default;
};

// Both tests are in lower case and case-sensitive: "Ampico_x" is shown under "Hide Ampico".
bool isHiddenEntry(const QString &name, BrowserHiding hiding);

// The first list position at or after the letter (initials compared in upper case, names
// beginning with "_" passed over); -1 when none, which starts the screen at the beginning.
int letterJumpPosition(const TemplateCatalogue &catalogue, QChar letter);

struct BrowserScreen
{
    std::array<QString, browserSlotCount> names; // empty: a blank slot
    std::array<int, browserSlotCount> positions; // list positions; -1 for a blank slot
    int shown = 0;

    BrowserScreen() { positions.fill(-1); }
};

class BrowserPages
{
public:
    enum class Focus { NextScreen, PreviousScreen, Exit };

    explicit BrowserPages(const TemplateCatalogue &catalogue) : catalogue_(catalogue) {}

    void setHiding(BrowserHiding hiding) { hiding_ = hiding; }
    BrowserHiding hiding() const { return hiding_; }

    // The next screen begins at the start of the list.
    void startAtBeginning() { lastShownIndex_ = -1; }

    // The screen after the last entry taken.
    const BrowserScreen &next();
    // The eighteen shown entries before the current screen. Where hidden entries would take
    // the walk back past the first entry, the first screen is filled forwards from the
    // start instead, so that no screen ever shows blank slots before its templates.
    const BrowserScreen &previous();
    // The screen from the first name at or after the letter.
    const BrowserScreen &jumpTo(QChar letter);
    // The current screen again from where it began, after a change of the hidden families.
    const BrowserScreen &refill();

    // An entry has left the list (a deleted template): the positions after it move up one,
    // so that the next screen neither skips nor repeats a template.
    void entryRemoved(int position);

    const BrowserScreen &screen() const { return screen_; }
    int firstShownIndex() const { return firstShownIndex_; }
    int lastShownIndex() const { return lastShownIndex_; }

    // Enabled only when there is a shown template to go to: a screen that would show nothing
    // is never offered.
    bool previousEnabled() const;
    bool nextEnabled() const;
    // Where the keyboard goes after the screen just filled.
    Focus focus() const { return focus_; }

private:
    bool visibleAt(int position) const;
    // The list position of the first template the screen shows.
    int firstShownPosition() const;
    void fillForwards(int start);

    const TemplateCatalogue &catalogue_;
    BrowserHiding hiding_;
    BrowserScreen screen_;
    int firstShownIndex_ = 0;
    int lastShownIndex_ = -1;
    Focus focus_ = Focus::Exit;
};

} // namespace tw
