#pragma once

// What tarnwick answers from its command line alone, before any window and with no display:
// --help (-h) and --version (-v). Everything else on the command line is configuration
// ("--key=value", read by the start-up with tarnwick.conf), and an option the configuration
// does not know is reported in the window as it starts, as before.

#include "platform/ui/window_guard.h"

#include <QString>
#include <QStringList>

namespace tw {

enum class CommandLineRequest { Start, Help, Version };

// `arguments` as the program got them, its own name first. Help wins over the version when
// both are asked; anything else beside them is passed over.
CommandLineRequest readCommandLineRequest(const QStringList &arguments);

// The texts printed for them; they name the program as it was started, so an application
// object must exist.
QString programHelpText();
QString programVersionText();

// The configuration options --help lists, each as "--key" or "--key=VALUE", with its meaning.
struct HelpedOption
{
    QString key;
    QString valueName; // empty for a switch
    QString meaning;
};
QList<HelpedOption> helpedConfigurationOptions();

} // namespace tw
