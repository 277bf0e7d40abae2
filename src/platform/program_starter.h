#pragma once

// Starts a companion program without waiting for it, sounds the system beep and tells
// whether the program file may be replaced: the small outside effects of the online update.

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

class ProgramFiles
{
public:
    virtual ~ProgramFiles() = default;
    // Whether this user may put a new program in place of `programFile` (the file and its
    // folder writable). A program a package installed is not: the package manager updates it.
    virtual bool replaceable(const QString &programFile) const = 0;
};

} // namespace tw
