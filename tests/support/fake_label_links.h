#pragma once

// The links between the subsystems as a test scripts them: each records what it was asked and
// answers as the test says.

#include "document/label_links.h"
#include "platform/program_end.h"

#include <QList>

#include <functional>

namespace tw::test {

class FakeLeaveQuestion : public LeaveQuestion
{
public:
    bool mayLeave(Leaving leaving) override
    {
        asked.append(leaving);
        return answer ? answer(leaving) : true;
    }

    // Unset: every leaving is allowed.
    std::function<bool(Leaving)> answer;
    QList<Leaving> asked;
};

class FakeSaveForLater : public SaveForLater
{
public:
    bool saveForLater() override
    {
        ++saves;
        return answer ? answer() : true;
    }

    std::function<bool()> answer;
    int saves = 0;
};

class FakeProgramRun : public ProgramRun
{
public:
    bool ended() const override { return hasEnded; }

    bool hasEnded = false;
};

} // namespace tw::test
