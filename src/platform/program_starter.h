#pragma once

// Starts a companion program without waiting for it, and sounds the system beep: the two
// small outside effects of the online update.

#include <QString>
#include <QStringList>

namespace tw {

class ProgramStarter
{
public:
    virtual ~ProgramStarter() = default;

    // Starts `program` with `arguments` in `workingFolder`, detached and without a window of
    // its own; false with the reason when it could not be started.
    virtual bool startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder,
                               QString *error) = 0;
};

class Beeper
{
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

} // namespace tw
