// tarnwick-samples: draws the sample template library and the working-folder pictures.
//   tarnwick-samples --medium DIR --workfiles DIR

#include "samples/sample_library.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // Only pictures in memory are painted, with our own lettering and no fonts: no screen and
    // no GUI application are needed, so the build runs this anywhere.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarnwick-samples"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws Tarnwick's sample template library."));
    parser.addHelpOption();
    const QCommandLineOption medium(QStringLiteral("medium"), QStringLiteral("Folder for the installation medium."),
                                    QStringLiteral("DIR"));
    const QCommandLineOption workfiles(QStringLiteral("workfiles"),
                                       QStringLiteral("Folder for the working-folder pictures."), QStringLiteral("DIR"));
    parser.addOption(medium);
    parser.addOption(workfiles);
    parser.process(app);
    if (!parser.isSet(medium) || !parser.isSet(workfiles)) {
        std::fprintf(stderr, "tarnwick-samples: give both --medium DIR and --workfiles DIR\n");
        return 2;
    }

    QString error;
    int count = 0;
    if (!tw::samples::writeSampleLibrary({parser.value(medium), parser.value(workfiles)}, &error, &count)) {
        std::fprintf(stderr, "tarnwick-samples: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("tarnwick-samples: %d templates\n", count);
    return 0;
}
