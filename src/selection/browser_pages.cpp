/*
 * Works out which positions of the catalogue fill the slots of a browser screen. Paging rests on
 * two bounds, firstShownIndex_ and lastShownIndex_: next() fills from just after the last one,
 * jumpTo() and refill() set that bound and then call next(), and previous() walks backwards from
 * the first entry on the screen. A deletion has to be passed to entryRemoved(), or the bounds and
 * slot positions would point one entry too far.
 */
#include "selection/browser_pages.h"

#include "document/template_catalogue.h"

#include <algorithm>

namespace tw {

bool isHiddenEntry(const QString &name, BrowserHiding hiding)
{
    return (hiding.ampico && name.startsWith(QLatin1String("amp"), Qt::CaseSensitive))
        || (hiding.qrs && name.contains(QLatin1String("qrs"), Qt::CaseSensitive));
}

int letterJumpPosition(const TemplateCatalogue &catalogue, QChar letter)
{
    const QStringList &names = catalogue.names();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].isEmpty())
            continue;
        const QChar initial = names[i].front().toUpper();
        // With no name under Q the jump lands on the first later initial, such as S. The "_"
        // button has code 95, above A to Z (65 to 90), so among names that begin with plain
        // letters it finds nothing.
        if (initial != QLatin1Char('_') && initial.unicode() >= letter.unicode())
            return i;
    }
    return -1;
}

bool BrowserPages::visibleAt(int position) const
{
    return position >= 0 && position < catalogue_.count() && !isHiddenEntry(catalogue_.names()[position], hiding_);
}

void BrowserPages::fillForwards(int start)
{
    screen_ = BrowserScreen();
    firstShownIndex_ = start;
    const int count = catalogue_.count();
    int position = std::max(start, 0);
    int slot = 0;
    while (slot < browserSlotCount && position < count) {
        if (visibleAt(position)) {
            screen_.names[size_t(slot)] = catalogue_.names()[position];
            screen_.positions[size_t(slot)] = position;
            ++slot;
        }
        ++position;
    }
    screen_.shown = slot;
    // position is one past the last entry examined: eighteen shown entries from 0 end the loop at
    // 18 and store 17, so next() starts at 18.
    lastShownIndex_ = position - 1;
}

const BrowserScreen &BrowserPages::next()
{
    fillForwards(lastShownIndex_ + 1);
    if (nextEnabled())
        focus_ = Focus::NextScreen;
    else if (catalogue_.count() < browserSlotCount)
        focus_ = Focus::Exit;
    else
        focus_ = previousEnabled() ? Focus::PreviousScreen : Focus::Exit;
    return screen_;
}

int BrowserPages::firstShownPosition() const
{
    for (int p : screen_.positions)
        if (p >= 0)
            return p;
    return std::clamp(firstShownIndex_, 0, catalogue_.count());
}

const BrowserScreen &BrowserPages::previous()
{
    const int before = firstShownPosition();
    BrowserScreen walked;
    int position = before - 1;
    int slot = browserSlotCount - 1;
    for (; slot >= 0 && position >= 0; --position) {
        if (!visibleAt(position))
            continue;
        walked.names[size_t(slot)] = catalogue_.names()[position];
        walked.positions[size_t(slot)] = position;
        --slot;
    }
    if (slot >= 0) {
        // The walk reached the start of the list before the screen was full.
        fillForwards(0);
    } else {
        walked.shown = browserSlotCount;
        screen_ = walked;
        firstShownIndex_ = walked.positions.front();
        lastShownIndex_ = walked.positions.back();
    }
    focus_ = previousEnabled() ? Focus::PreviousScreen : nextEnabled() ? Focus::NextScreen : Focus::Exit;
    return screen_;
}

const BrowserScreen &BrowserPages::jumpTo(QChar letter)
{
    // A miss gives -2 here; next() then asks for a start of -1, which fillForwards() raises to 0.
    lastShownIndex_ = letterJumpPosition(catalogue_, letter) - 1;
    return next();
}

const BrowserScreen &BrowserPages::refill()
{
    lastShownIndex_ = firstShownIndex_ - 1;
    return next();
}

void BrowserPages::entryRemoved(int position)
{
    if (position < 0)
        return;
    for (size_t s = 0; s < screen_.positions.size(); ++s) {
        int &p = screen_.positions[s];
        if (p == position)
            p = -1;
        else if (p > position)
            --p;
    }
    if (position < firstShownIndex_)
        --firstShownIndex_;
    // Removing the last entry taken, say 17, must count too: the old 18 is now 17, and next() has
    // to start there.
    if (position <= lastShownIndex_)
        --lastShownIndex_;
}

bool BrowserPages::previousEnabled() const
{
    for (int p = firstShownPosition() - 1; p >= 0; --p)
        if (visibleAt(p))
            return true;
    return false;
}

bool BrowserPages::nextEnabled() const
{
    for (int p = lastShownIndex_ + 1; p < catalogue_.count(); ++p)
        if (visibleAt(p))
            return true;
    return false;
}

} // namespace tw
