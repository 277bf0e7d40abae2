#include "shell/command_line.h"

#include "document/configuration.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

struct RequestCase
{
    QStringList arguments;
    CommandLineRequest expected;
};

} // namespace

TEST(CommandLine, HelpAndVersionAreAnsweredWhateverStandsBeside)
{
    using R = CommandLineRequest;
    const RequestCase cases[] = {
        {{"tarnwick"}, R::Start},
        {{"tarnwick", "--help"}, R::Help},
        {{"tarnwick", "-h"}, R::Help},
        {{"tarnwick", "--help-all"}, R::Help},
        {{"tarnwick", "--version"}, R::Version},
        {{"tarnwick", "-v"}, R::Version},
        // The configuration's options and ones nobody knows do not hide the question.
        {{"tarnwick", "--authorMode", "--siteHost=x.example", "--help"}, R::Help},
        {{"tarnwick", "--bogus", "--version"}, R::Version},
        {{"tarnwick", "--version", "--help"}, R::Help},
        // Anything else starts the window, which reports what it does not know.
        {{"tarnwick", "--bogus"}, R::Start},
        {{"tarnwick", "--helpme"}, R::Start},
        {{"tarnwick", "--authorMode", "--printer=pdf"}, R::Start},
        {{"tarnwick", "--", "--help"}, R::Start},
        {{"tarnwick", "help"}, R::Start},
    };
    for (const RequestCase &c : cases)
        EXPECT_EQ(readCommandLineRequest(c.arguments), c.expected) << c.arguments.join(' ').toStdString();
}

TEST(CommandLine, HelpListsOnlyOptionsTheConfigurationTakes)
{
    const QString help = programHelpText();
    EXPECT_TRUE(help.contains(QStringLiteral("--version"))) << help.toStdString();
    for (const HelpedOption &o : helpedConfigurationOptions()) {
        const QString option = QStringLiteral("--") + o.key + (o.valueName.isEmpty() ? QString() : QStringLiteral("=x"));
        Configuration c;
        applyConfigurationOptions(c, {option});
        EXPECT_TRUE(c.warnings.isEmpty()) << option.toStdString() << ": " << c.warnings.join(' ').toStdString();
        EXPECT_TRUE(help.contains(QStringLiteral("--") + o.key)) << o.key.toStdString();
    }
}
