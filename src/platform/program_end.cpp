#include "platform/program_end.h"

#include <QCoreApplication>

namespace tw {

void SystemProgramEnd::end(int exitCode)
{
    // Outside the event loop this does nothing; start-up is run before the loop and reports
    // its end to main itself.
    QCoreApplication::exit(exitCode);
}

} // namespace tw
