/*
 * Checks that sortedFontNames sorts without regard to case, drops empty names and exact repeats,
 * and gives an empty list for an empty one.
 */
#include "document/font_list.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(FontList, SortedWithoutRegardToCaseEachNameOnce)
{
    const QStringList printer = {QStringLiteral("Times New Roman"), QStringLiteral("arial"),
                                 QStringLiteral("Courier New"),     QStringLiteral("Arial"),
                                 QStringLiteral("Times New Roman"), QStringLiteral("Arial"),
                                 QString(),                         QStringLiteral("Bookman")};
    // Names that differ only in case both stay, the capital one first, although "arial" comes
    // earlier in the input.
    EXPECT_EQ(sortedFontNames(printer),
              (QStringList{QStringLiteral("Arial"), QStringLiteral("arial"), QStringLiteral("Bookman"),
                           QStringLiteral("Courier New"), QStringLiteral("Times New Roman")}));
    EXPECT_TRUE(sortedFontNames({}).isEmpty());
}

} // namespace
} // namespace tw
