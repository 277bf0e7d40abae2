#pragma once

// How the program ends: the exit paths, the fatal stops at start and "Disagree" all end here,
// so that tests can see that the program would have ended without the test process ending.

namespace tw {

class ProgramEnd
{
public:
    virtual ~ProgramEnd() = default;

    // Asks the program to end with `exitCode`. It ends once control is back in the event loop
    // (or, during start-up, as soon as start-up returns); the caller stops its work itself.
    virtual void end(int exitCode) = 0;
};

// Whether the program has been asked to end: a wait stops and a command refuses to start
// once it has.
class ProgramRun
{
public:
    virtual bool ended() const = 0;

protected:
    ~ProgramRun() = default;
};

class SystemProgramEnd : public ProgramEnd
{
public:
    void end(int exitCode) override;
};

} // namespace tw
