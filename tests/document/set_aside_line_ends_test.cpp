// The set-aside list is read with the old program's line ends (CR, or CR LF); a list edited by
// hand may end in a bare LF, which ends no line. Found by the set-aside list's fuzz target.

#include "document/set_aside.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(SetAsideLineEnds, ANameAddedAfterAnyEndingIsFound)
{
    struct Case
    {
        const char *before;
        const char *after;
    };
    const Case cases[] = {
        {"qrs_1\n", "qrs_1\n\r\nqrs_added\r\n"},
        {"qrs_1\r", "qrs_1\rqrs_added\r\n"},
        {"qrs_1\r\n", "qrs_1\r\nqrs_added\r\n"},
        {"qrs_1", "qrs_1\r\nqrs_added\r\n"},
    };
    for (const Case &c : cases) {
        test::TempFolder folder;
        folder.write(QStringLiteral("setaside"), c.before);
        ASSERT_TRUE(setTemplateAside(WorkingFolder(folder.path()), QStringLiteral("qrs_added")));
        EXPECT_TRUE(templateSetAside(WorkingFolder(folder.path()), QStringLiteral("qrs_added"))) << c.before;
        EXPECT_EQ(folder.read(QStringLiteral("setaside")), QByteArray(c.after)) << c.before;
    }
}

} // namespace
} // namespace tw
