#pragma once

// The steps the label went through since it was loaded, for undo and redo: whole snapshots of
// the one label value, each with the name the Edit menu shows ("Typing", "Move Field") and
// the marks its change set. A label is a few kilobytes and its texts are shared between
// copies, so a snapshot per step costs little and an undo puts back exactly what was there.
//
// The history only keeps states and says where the saved points lie; LabelSession owns it and
// sets its own marks from what it answers.

#include "document/label_document.h"

#include <QString>

#include <cstddef>
#include <deque>
#include <optional>

namespace tw {

class LabelHistory
{
public:
    // The most steps kept; the oldest go first.
    static constexpr std::size_t defaultLimit = 200;

    explicit LabelHistory(std::size_t limit = defaultLimit);

    // A new label: the history holds only it.
    void reset(const LabelDocument &loaded);

    // The label after a change of the current state. A program's own change, and a change with the
    // current step's merge key while that step is still open, replace the current state; any
    // other becomes a new step, dropping what could have been redone. A step whose state came
    // back to the one before it is dropped.
    void record(const LabelDocument &after, const EditStep &step, EditMarks marks);

    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ + 1 < entries_.size(); }
    QString undoName() const;
    QString redoName() const;
    // The state one step back or on; the history stands there afterwards.
    const LabelDocument &undo();
    const LabelDocument &redo();
    const LabelDocument &current() const { return entries_[position_].state; }

    // The next change starts a step of its own even when its merge key matches.
    void closeStep() { open_ = false; }

    // The saved points: where the layout's file and the saved-for-later label equal the label.
    // The step stays open; whoever saves closes it.
    void setLayoutSavedHere();
    void setSavedForLaterHere();
    void forgetSavedForLater() { savedForLater_.reset(); }
    // Whether the label here differs from its layout file: no saved point reachable, or a step
    // between here and the saved point that marked the layout changed.
    bool layoutChangedHere() const;
    // Whether the saved-for-later label is the one here: a saved point reachable with no step
    // between that took the mark down.
    bool savedForLaterHere() const;
    std::optional<std::size_t> layoutSavedPoint() const { return layoutSaved_; }
    void setLayoutSavedPoint(std::optional<std::size_t> point) { layoutSaved_ = point; }

    std::size_t position() const { return position_; }
    // How many of the oldest states the limit has dropped so far; a saved point kept outside
    // the history moves down by as many.
    std::size_t dropped() const { return dropped_; }
    // States kept, the loaded one included.
    std::size_t size() const { return entries_.size(); }
    std::size_t limit() const { return limit_; }

private:
    struct Entry
    {
        LabelDocument state;
        QString name;
        QString mergeKey;
        // The marks of every change this step took in.
        EditMarks marks;
    };

    void dropRedo();
    void keepWithinLimit();
    // Whether a step between `a` and `b` (the states themselves apart from the earlier one)
    // set the mark `which` reads.
    bool stepBetween(std::size_t a, std::size_t b, bool EditMarks::*which) const;

    std::deque<Entry> entries_;
    std::size_t position_ = 0;
    std::size_t limit_;
    bool open_ = false;
    std::size_t dropped_ = 0;
    std::optional<std::size_t> layoutSaved_;
    std::optional<std::size_t> savedForLater_;
};

} // namespace tw
