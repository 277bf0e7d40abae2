/*
 * Sorts the command line into three outcomes, help, version or a normal start, and composes the
 * texts for the first two. Nothing here prints or ends the program: the caller gets an enum value
 * or a string and acts on it. One helper sets up the parser both for the decision and for the help
 * text, so the options recognised and those listed stay the same. The configuration options stay
 * outside the parser, in a table of their own that is appended to its help.
 */
#include "shell/command_line.h"

#include "document/startup_files.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace tw {

namespace {

// Tells in prose what the start-up does; no code reads it, so a change to the folder or option
// rules has to be repeated here by hand.
const QString description = QStringLiteral(
    "Makes replacement labels for the boxes of player-piano music rolls: pick a scanned blank label (a template), "
    "type the roll's text into its fields, set fonts, colours and a signature, and print the label onto sheets of "
    "adhesive labels at once or later in batches.\n"
    "\n"
    "Tarnwick works in its working folder: the one named by --working, else the current folder when it holds "
    "twl.ini, else the one used last, else ~/Tarnwick. A folder that is not there yet, or is empty, is made with the "
    "sample library. The configuration is read from tarnwick.conf there, with options on the command line over it, "
    "each written --key=value; a bare switch such as --authorMode switches on, --authorMode=off off.");

void addAnswers(QCommandLineParser &parser)
{
    parser.setApplicationDescription(description);
    // Registers --help-all beside --help and -h, which is why both long names are tested after
    // parsing.
    parser.addHelpOption();
    parser.addVersionOption();
    // Read by the start-up (working_folder_choice.h); named here so that --help lists it and
    // its folder is not taken for something else.
    parser.addOption(QCommandLineOption(QStringLiteral("working"),
                                        QStringLiteral("The working folder: an existing one, or a new or empty folder "
                                                       "to make one in."),
                                        QStringLiteral("DIR")));
}

} // namespace

// Text for the help only: a row added here makes no option work. The rows are printed in this
// order.
QList<HelpedOption> helpedConfigurationOptions()
{
    return {
        {QStringLiteral("authorMode"), {}, QStringLiteral("The maker's maintenance commands.")},
        {QStringLiteral("vardellCommand"), {}, QStringLiteral("Shows the \"Vardell\" print command.")},
        {QStringLiteral("shiftedLargeSheet"), {}, QStringLiteral("Prints large labels at the shifted sheet positions.")},
        {QStringLiteral("printer"), QStringLiteral("QUEUE"),
         QStringLiteral("The print queue to use, or \"pdf\" for PDF files in the working folder's printed/ folder.")},
        {QStringLiteral("siteHost"), QStringLiteral("HOST"), QStringLiteral("Host of the maker's web site.")},
        {QStringLiteral("siteName"), QStringLiteral("NAME"), QStringLiteral("The web site's name as the texts show it.")},
        {QStringLiteral("supportAddress"), QStringLiteral("ADDRESS"), QStringLiteral("The maker's e-mail address.")},
        {QStringLiteral("makerNotice"), QStringLiteral("TEXT"), QStringLiteral("The maker's own text on the notices window.")},
        {QStringLiteral("updateUrl"), QStringLiteral("URL"), QStringLiteral("Base address of the update folder.")},
        {QStringLiteral("updatePublicKey"), QStringLiteral("KEY"),
         QStringLiteral("Base64 of the maker's Ed25519 public key a downloaded program must be signed with.")},
        {QStringLiteral("uploadHost"), QStringLiteral("HOST"), QStringLiteral("The maker's upload server (host or host:port).")},
        {QStringLiteral("compareHost"), QStringLiteral("HOST"), QStringLiteral("The server the template library is compared with.")},
        {QStringLiteral("uploadUser"), QStringLiteral("NAME"), QStringLiteral("The login name on the upload server.")},
        {QStringLiteral("uploadTls"), {},
         QStringLiteral("Uploads use FTP with TLS and a checked certificate (on; --uploadTls=off allows plain FTP).")},
        {QStringLiteral("signingKeyFile"), QStringLiteral("FILE"),
         QStringLiteral("The maker's private key file that signs a program release before upload.")},
        {QStringLiteral("protectedFolder"), QStringLiteral("DIR"), QStringLiteral("A folder uninstall refuses to empty.")},
        {QStringLiteral("installerNote"), QStringLiteral("FILE"), QStringLiteral("Where the installer's note is read.")},
    };
}

// Uses parse(), which only records what it finds; process() would print and exit by itself, and
// would refuse the configuration's options as unknown. For example "tarnwick --version
// --siteHost=x -h" gives Help, because help is tested first. After "--working" without "=", the
// next argument is taken as the folder, whatever it looks like.
CommandLineRequest readCommandLineRequest(const QStringList &arguments)
{
    QCommandLineParser parser;
    addAnswers(parser);
    // The configuration's options are not the parser's: they are passed over here (parse()
    // goes on past what it does not know) and read by the start-up.
    (void)parser.parse(arguments);
    // Both give the same text, since helpText() leaves out the generic Qt options that --help-all
    // would add. Asking for "help" also finds -h, an alias of the same option.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        return CommandLineRequest::Help;
    if (parser.isSet(QStringLiteral("version")))
        return CommandLineRequest::Version;
    return CommandLineRequest::Start;
}

// This parser is never given the arguments; it is set up only to produce the usage line and the
// list of its own options.
QString programHelpText()
{
    QCommandLineParser parser;
    addAnswers(parser);
    QString text = parser.helpText();
    text += QStringLiteral("\nConfiguration options (over tarnwick.conf):\n");
    for (const HelpedOption &o : helpedConfigurationOptions()) {
        QString name = QStringLiteral("--") + o.key;
        if (!o.valueName.isEmpty())
            name += QLatin1Char('=') + o.valueName;
        // The negative width pads on the right: "--siteHost=HOST" has 15 characters and gets 13
        // spaces, so the meanings line up. A name longer than 28 would push its meaning along, not
        // be cut.
        text += QStringLiteral("  %1  %2\n").arg(name, -28).arg(o.meaning);
    }
    return text;
}

// Ends with a newline, as the help text does, so it can be written out as it is.
QString programVersionText()
{
    return QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(), versionNumberText());
}

} // namespace tw
