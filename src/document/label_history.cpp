/*
 * Keeps the label's undo states in a deque, with an index marking the one on screen. Recording
 * either folds a change into the current entry or cuts off the redo tail and appends a new one,
 * after which the limit trims the front. The two saved points are indexes into the same deque, so
 * whatever removes or shifts entries must adjust them too. The deque always holds at least one
 * entry, which lets the current state be read without a check.
 */
#include "document/label_history.h"

#include <algorithm>

namespace tw {

// A limit of 0 becomes 1, so at least one step can be undone. The empty label gives the deque its
// first entry before any real one is loaded.
LabelHistory::LabelHistory(std::size_t limit) : limit_(std::max<std::size_t>(limit, 1))
{
    reset(LabelDocument());
}

void LabelHistory::reset(const LabelDocument &loaded)
{
    entries_.clear();
    entries_.push_back(Entry{loaded, QString(), QString(), EditMarks::none()});
    position_ = 0;
    open_ = false;
    layoutSaved_ = 0;
    savedForLater_.reset();
}

void LabelHistory::record(const LabelDocument &after, const EditStep &step, EditMarks marks)
{
    Entry &here = entries_[position_];
    // A program's own change joins even on the loaded state or with redo entries ahead, which it
    // keeps. A user's change joins only an open step with the same non-empty key, never the loaded
    // state.
    const bool joins = step.isProgramOwn()
                       || (open_ && position_ > 0 && !step.mergeKey.isEmpty() && here.mergeKey == step.mergeKey
                           && !canRedo());
    if (joins) {
        here.state = after;
        // Marks add up: the entry must tell of every change since the entry before it, not just
        // the latest.
        here.marks = EditMarks{here.marks.layoutChanged || marks.layoutChanged,
                               here.marks.hidesSavedForLaterMark || marks.hidesSavedForLaterMark};
        // The saved label is no longer what stands here.
        if (marks.layoutChanged && layoutSaved_ == position_)
            layoutSaved_.reset();
        if (marks.hidesSavedForLaterMark && savedForLater_ == position_)
            savedForLater_.reset();
        // Typing that took the field back to what it was is no step.
        if (!step.isProgramOwn() && position_ > 0 && here.state == entries_[position_ - 1].state) {
            // Only a user's merge gets here, and that requires no redo, so the last entry is the
            // current one.
            entries_.pop_back();
            --position_;
            open_ = false;
        }
        return;
    }
    dropRedo();
    entries_.push_back(Entry{after, step.name, step.mergeKey, marks});
    ++position_;
    open_ = true;
    keepWithinLimit();
}

void LabelHistory::dropRedo()
{
    while (entries_.size() > position_ + 1)
        entries_.pop_back();
    // A saved point among the dropped states can no longer be reached.
    if (layoutSaved_ && *layoutSaved_ > position_)
        layoutSaved_.reset();
    if (savedForLater_ && *savedForLater_ > position_)
        savedForLater_.reset();
}

void LabelHistory::keepWithinLimit()
{
    // The loaded state is not a step, hence the extra one: with a limit of 200, the 202nd entry
    // pushes out the oldest.
    while (entries_.size() > limit_ + 1) {
        entries_.pop_front();
        --position_;
        ++dropped_;
        // Indexes follow their entries down: a point at 5 becomes 4, while one at 0 has lost its
        // state.
        const auto shifted = [](std::optional<std::size_t> &point) {
            if (!point)
                return;
            if (*point == 0)
                point.reset();
            else
                --*point;
        };
        shifted(layoutSaved_);
        shifted(savedForLater_);
    }
}

QString LabelHistory::undoName() const
{
    return canUndo() ? entries_[position_].name : QString();
}

QString LabelHistory::redoName() const
{
    // An entry carries the name of the step that led to it, so redo takes the next entry's name
    // and undo the current one's.
    return canRedo() ? entries_[position_ + 1].name : QString();
}

const LabelDocument &LabelHistory::undo()
{
    if (canUndo())
        --position_;
    // Closed even when there was nothing to undo, so later typing cannot merge into the state
    // arrived at.
    open_ = false;
    return current();
}

const LabelDocument &LabelHistory::redo()
{
    if (canRedo())
        ++position_;
    open_ = false;
    return current();
}

void LabelHistory::setLayoutSavedHere()
{
    layoutSaved_ = position_;
}

void LabelHistory::setSavedForLaterHere()
{
    savedForLater_ = position_;
}

bool LabelHistory::stepBetween(std::size_t a, std::size_t b, bool EditMarks::*which) const
{
    const std::size_t from = std::min(a, b);
    const std::size_t to = std::max(a, b);
    // An entry's marks describe the change from the entry before it, so the earlier end is left
    // out. Between 2 and 5, in either direction, entries 3, 4 and 5 are looked at; equal ends give
    // false.
    for (std::size_t i = from + 1; i <= to; ++i) {
        if (entries_[i].marks.*which)
            return true;
    }
    return false;
}

bool LabelHistory::layoutChangedHere() const
{
    return !layoutSaved_ || stepBetween(*layoutSaved_, position_, &EditMarks::layoutChanged);
}

bool LabelHistory::savedForLaterHere() const
{
    return savedForLater_ && !stepBetween(*savedForLater_, position_, &EditMarks::hidesSavedForLaterMark);
}

} // namespace tw
