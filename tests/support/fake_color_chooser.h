#pragma once

#include "platform/color_chooser.h"

#include <QList>

#include <deque>
#include <optional>

namespace tw::test {

// Records the colour each opening started with and answers from a script: a colour, or
// nothing for Cancel. With the script run out every opening is cancelled.
class FakeColorChooser : public ColorChooser
{
public:
    std::optional<qint64> choose(qint64 initialColor) override
    {
        initial_.append(initialColor);
        if (answers_.empty())
            return std::nullopt;
        const std::optional<qint64> answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    void answer(qint64 color) { answers_.push_back(color); }
    void cancel() { answers_.push_back(std::nullopt); }

    const QList<qint64> &initialColors() const { return initial_; }
    int unusedAnswers() const { return int(answers_.size()); }

private:
    std::deque<std::optional<qint64>> answers_;
    QList<qint64> initial_;
};

} // namespace tw::test
