/*
 * Checks the font answers of SystemPrintingService against the fonts really installed where the
 * tests run. A table of families goes through fontAvailable one by one, and a further test holds
 * the list from fontNames to the same rule: a face that a substitute covers counts as present.
 * Both need the Liberation fonts on the machine, or they fail.
 */
#include "platform/printing_service.h"
#include "support/qt_printers.h"
#include "platform/ui/system_printing_service.h"

#include <QSet>

#include <gtest/gtest.h>

namespace tw {
namespace {

struct FontCase
{
    const char *family;
    bool available;
};

class FontAvailabilityTest : public testing::TestWithParam<FontCase>
{};

// Stored layouts name Windows fonts; fonts-liberation stands in for them to the same measures.
TEST_P(FontAvailabilityTest, InstalledOrMetricStandInCountsMissingDoesNot)
{
    const SystemPrintingService printing;
    EXPECT_EQ(printing.fontAvailable(QString::fromUtf8(GetParam().family)), GetParam().available);
}

INSTANTIATE_TEST_SUITE_P(Families, FontAvailabilityTest,
                         testing::Values(FontCase{"Times New Roman", true},
                                         FontCase{"Arial", true},
                                         FontCase{"Courier New", true},
                                         FontCase{"arial", true},
                                         FontCase{"Liberation Serif", true},
                                         FontCase{"Qwzx Imaginary Display", false},
                                         FontCase{"", false}));

TEST(SystemPrintingServiceTest, ListsTheInstalledFamilies)
{
    const std::optional<QStringList> names = SystemPrintingService().fontNames();
    ASSERT_TRUE(names.has_value());
    EXPECT_TRUE(names->contains(QStringLiteral("Liberation Sans")));
    // The faces stored layouts name are offered where a substitute stands in for them.
    for (const char *face : {"Arial", "Times New Roman", "Courier New"})
        EXPECT_TRUE(names->contains(QString::fromLatin1(face))) << face;
    // Qt writes a family that several foundries supply as "Name [Foundry]"; stored layouts hold
    // the bare name, so such entries must not reach the list.
    for (const QString &name : *names)
        EXPECT_FALSE(name.endsWith(QLatin1Char(']'))) << name.toStdString();
    EXPECT_EQ(names->size(), QSet<QString>(names->begin(), names->end()).size());
}

} // namespace
} // namespace tw
