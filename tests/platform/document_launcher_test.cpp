/*
 * Checks how a target written by hand becomes the URL to open: an absolute path becomes a file
 * URL, an address without a scheme gets http, and one with a scheme keeps it. A bare relative name
 * counts as a file only if it exists in the current folder.
 */
#include "platform/document_launcher.h"
#include "support/qt_printers.h"
#include "support/temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(LaunchUrlTest, FormsTheUrlTheDesktopOpens)
{
    const struct
    {
        QString target;
        QString url;
    } cases[] = {
        {"/opt/tarnwick/instructions/main instructions.html",
         "file:///opt/tarnwick/instructions/main instructions.html"},
        {"www.x.com", "http://www.x.com"},
        {"www.x.com/labels/help/main_instructions.html",
         "http://www.x.com/labels/help/main_instructions.html"},
        {"localhost:8000/labels/", "http://localhost:8000/labels/"},
        {"127.0.0.1:8000", "http://127.0.0.1:8000"},
        {"https://www.x.com/", "https://www.x.com/"},
        {"mailto:a@b", "mailto:a@b"},
        {"MAILTO:a@b", "mailto:a@b"},
        {"", ""},
    };
    // By URL syntax alone "localhost:8000/labels/" would have the scheme "localhost"; the table
    // wants http put in front.
    for (const auto &c : cases)
        EXPECT_EQ(launchUrl(c.target).toString(), c.url) << c.target.toStdString();
}

TEST(LaunchUrlTest, RelativeNameIsALocalFileOnlyWhenItExists)
{
    test::TempFolder folder;
    folder.write("readme.txt", "x");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));

    const QUrl existing = launchUrl("readme.txt");
    const QUrl missing = launchUrl("example.com");
    // The current folder belongs to the whole process, so it is put back before the checks and
    // before the temporary folder goes.
    QDir::setCurrent(previous);

    EXPECT_EQ(existing, QUrl::fromLocalFile(folder.file("readme.txt")));
    EXPECT_EQ(missing.toString(), "http://example.com");
}

} // namespace
} // namespace tw
