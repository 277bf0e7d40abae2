#pragma once

#include "platform/program_end.h"

#include <QList>

namespace tw::test {

// Records every request to end; the test process goes on.
class FakeProgramEnd : public ProgramEnd
{
public:
    void end(int exitCode) override { codes_.append(exitCode); }

    bool ended() const { return !codes_.isEmpty(); }
    int endings() const { return int(codes_.size()); }
    int lastCode() const { return codes_.isEmpty() ? -1 : codes_.last(); }

private:
    QList<int> codes_;
};

} // namespace tw::test
