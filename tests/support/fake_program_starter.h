#pragma once

#include "platform/program_starter.h"

#include <QList>

namespace tw::test {

// Records the programs that would have been started and the beeps; starting succeeds unless
// told otherwise.
class FakeProgramStarter : public ProgramStarter
{
public:
    struct Started
    {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    bool startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder,
                       QString *error) override
    {
        if (!failure.isEmpty()) {
            if (error)
                *error = failure;
            return false;
        }
        started.append({program, arguments, workingFolder});
        return true;
    }

    QString failure;
    QList<Started> started;
};

class FakeBeeper : public Beeper
{
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

// Answers as told; replaceable unless a test says the program came with a package.
class FakeProgramFiles : public ProgramFiles
{
public:
    bool replaceable(const QString &programFile) const override
    {
        asked.append(programFile);
        return programReplaceable;
    }
    bool programReplaceable = true;
    mutable QStringList asked;
};

} // namespace tw::test
