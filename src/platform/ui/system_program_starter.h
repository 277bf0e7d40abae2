/*
 * Declares the system's side of three small interfaces: starting a program, beeping and checking a
 * program file.
 */
#pragma once

#include "platform/ui/window_guard.h"

#include "platform/program_starter.h"

namespace tw {

class SystemProgramStarter : public ProgramStarter
{
public:
    // `error` may be null; it is written only when the result is false.
    bool startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder,
                       QString *error) override;
};

class SystemBeeper : public Beeper
{
public:
    void beep() override;
};

class SystemProgramFiles : public ProgramFiles
{
public:
    bool replaceable(const QString &programFile) const override;
};

} // namespace tw
