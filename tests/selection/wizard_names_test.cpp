/*
 * Checks the rules that turn a user's wizard answers into the name of an Ampico label. Captions
 * are translated into option digits, the digits are joined into a name, and that name is looked
 * up, with a generic label offered for some families when it is missing. Further cases read a
 * finished name backwards, for its size digit, its gold variant and the colour behind the preview.
 * The rest covers the preview sizes, the names of other producers, the template list and the mail
 * that asks for a missing label. No window is opened here; the functions are called directly with
 * plain values.
 */
#include "selection/wizard_names.h"

#include "document/template_catalogue.h"
#include "support/qt_printers.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace tw {
namespace {

// The digit of an option by its caption, so that the cases below read as a user answers.
int digitOf(AmpicoFamily family, int group, const char *caption)
{
    // The caption must match to the letter, including runs of spaces such as those in "Large
    // (69 x 66mm)".
    for (const WizardOption &o : wizardFrame(family).groups[size_t(group)].options)
        if (o.caption == QString::fromUtf8(caption))
            return o.digit;
    // The failure has to be recorded here, because the 0 returned next also stands for "no choice"
    // and a misspelt caption would otherwise look like a group left open.
    ADD_FAILURE() << "no option " << caption;
    return 0;
}

// One row of the name table: the answers go in as captions, and the digits they stand for have to
// come out in the name.
struct NameCase
{
    AmpicoFamily family;
    // The position in this list is the group index, so a skipped group needs its nullptr to keep
    // the later answers in their places.
    std::vector<const char *> answers; // one caption per group in name order; nullptr: no choice
    const char *name;
};

// The table runs under the suite name Families/WizardNames, apart from the plain WizardNames tests
// below. Test names must still differ between the two, since both macros build a class name from
// WizardNames and the test name.
class WizardNames : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(WizardNames, BuildsTheNameFromTheAnswers)
{
    const NameCase &c = GetParam();
    WizardChoices choices;
    // With "Large", "Green" and "American Piano Company" the loop collects 3, 2, 1, which
    // wizardName() joins to amp_s1_321.
    for (size_t g = 0; g < c.answers.size(); ++g)
        choices.push_back(c.answers[g] ? digitOf(c.family, int(g), c.answers[g]) : 0);
    EXPECT_EQ(wizardName(c.family, choices), QString::fromLatin1(c.name));
}

// Styles 1 and 2 give one digit per group. In Style 3 and Ampico B the last group, the wording,
// takes two: digits 4, 3, 5, 3, 3, 2, 11 become amp_s3_43533211, and 2, 4, 4 become amp_s4_2404.
// Without the leading zero, names with short and long wording digits would differ in length.
INSTANTIATE_TEST_SUITE_P(
    Families, WizardNames,
    ::testing::Values(
        NameCase{AmpicoFamily::Style1, {"Large    (69 x 66mm)", "Green", "American Piano Company"}, "amp_s1_321"},
        NameCase{AmpicoFamily::Style1, {"Small     (48 x 52mm)", "Plum  (These faded to brown over time)", "Rythmodik Music Corporation"},
                 "amp_s1_132"},
        // A group left out gives 0 in Styles 1 and 2: a name that finds nothing.
        NameCase{AmpicoFamily::Style1, {"Med      (63 x 59mm)", nullptr, "American Piano Company"}, "amp_s1_201"},
        NameCase{AmpicoFamily::Style2, {"Red", "Tall", "American Piano Company NY U.S.A.  (two lines)"}, "amp_s2_232"},
        NameCase{AmpicoFamily::Style2, {"Black", nullptr, nullptr}, "amp_s2_100"},
        NameCase{AmpicoFamily::Style3,
                 {"American Piano Company", "Square", "Black", "No Stars", "Recording", "With Logo", "No special wording"},
                 "amp_s3_12111101"},
        NameCase{AmpicoFamily::Style3,
                 {"Ampico Company", "Tall", "Orange", "Red Stars", "Red Label Recording", "No Logo",
                  "The Favorite Twenty Five Collection"},
                 "amp_s3_43533211"},
        NameCase{AmpicoFamily::Style3,
                 {"Ampico Corp NY,  U.S. A.", "Square", "Green", "Black Stars", "Selected Recordings Service", "With Logo",
                  "The Favorite Fifty Collection"},
                 "amp_s3_22422108"},
        NameCase{AmpicoFamily::AmpicoB, {"Black", "Medium", "None"}, "amp_s4_1201"},
        NameCase{AmpicoFamily::AmpicoB, {"Red", "Tall", "Recording For Dancing"}, "amp_s4_2404"}));

// Pins the visible texts and the order of the groups. The order matters beyond the looks, because
// answers are passed on by group position and so decide which place in the name a digit fills.
TEST(WizardFrames, CaptionsAndGroupsStandAsTheUserSeesThem)
{
    EXPECT_EQ(wizardFrame(AmpicoFamily::Style1).caption, QStringLiteral("Ampico Style 1"));
    EXPECT_EQ(wizardFrame(AmpicoFamily::Style2).caption, QStringLiteral("Ampico Style 2"));
    EXPECT_EQ(wizardFrame(AmpicoFamily::Style3).caption, QStringLiteral("Ampico Style 3"));
    EXPECT_EQ(wizardFrame(AmpicoFamily::AmpicoB).caption, QStringLiteral("Ampico B"));

    QStringList style3Groups;
    for (const WizardGroup &g : wizardFrame(AmpicoFamily::Style3).groups)
        style3Groups << g.caption;
    // The inner list is wrapped in parentheses because the preprocessor would otherwise split the
    // macro's arguments at the commas between the braces.
    EXPECT_EQ(style3Groups, (QStringList{QStringLiteral("Company"), QStringLiteral("Size"), QStringLiteral("Inner Border Color"),
                                         QStringLiteral("Stars?"), QStringLiteral("Recording"), QStringLiteral("Logo "),
                                         QStringLiteral("Special Wording")}));

    // The wording stands in digit order except that the two collections stand together.
    QStringList wording;
    // Digits are collected beside the captions because an option's place in the list does not tell
    // its digit: index 7 holds digit 11 and index 8 holds digit 8.
    std::vector<int> digits;
    for (const WizardOption &o : wizardFrame(AmpicoFamily::Style3).groups[6].options) {
        wording << o.caption;
        digits.push_back(o.digit);
    }
    EXPECT_EQ(digits, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 11, 8, 9, 10}));
    EXPECT_EQ(wording[6], QStringLiteral("Descriptive Story Recording"));
    EXPECT_EQ(wording[7], QStringLiteral("The Favorite Twenty Five Collection"));
    EXPECT_EQ(wording[8], QStringLiteral("The Favorite Fifty Collection"));

    // Jumbo keeps digit 1 in both numbered families but cannot be chosen.
    const WizardOption style3Jumbo = wizardFrame(AmpicoFamily::Style3).groups[1].options[0];
    EXPECT_EQ(style3Jumbo.caption, QStringLiteral("Jumbo"));
    // Style 3 hides Jumbo while Ampico B shows it greyed out. In both it stays at index 0, so the
    // entry cannot simply be dropped from the list.
    EXPECT_EQ(style3Jumbo.state, OptionState::Hidden);
    const WizardOption bJumbo = wizardFrame(AmpicoFamily::AmpicoB).groups[1].options[0];
    EXPECT_EQ(bJumbo.caption, QStringLiteral("Jumbo"));
    EXPECT_EQ(bJumbo.state, OptionState::Disabled);
    EXPECT_EQ(wizardFrame(AmpicoFamily::AmpicoB).groups[2].options[2].caption,
              QStringLiteral("Recording Withoug Words for Dancing"));
}

// Runs the whole decision of searchLabel(): build the requested name, ask whether it exists, then
// fall back to a generic label by family and size or give up.
TEST(WizardNames, FindLabelFindsOffersAStandInOrRefuses)
{
    const QStringList library = {QStringLiteral("amp_s3_12111101"), QStringLiteral("amp_s3_12111108"),
                                 QStringLiteral("amp_s3_12111108g"), QStringLiteral("amp_s4_1201"),
                                 QStringLiteral("amp_s1_321")};
    // The search learns about the library through this predicate alone, so the test needs no
    // files. The comparison is case-sensitive.
    const auto exists = [&](const QString &name) { return library.contains(name); };
    using O = WizardSearch::Outcome;
    struct Case
    {
        // The fields up to gold are the input, the rest is the expected answer. For Incomplete
        // both names are empty, and for NotFound just the result is.
        AmpicoFamily family;
        WizardChoices choices;
        bool gold;
        O outcome;
        const char *requested;
        const char *result;
    };
    // In the row with 1, 3, 2, 1, 1, 1, 2 the name amp_s3_13211102 is not listed. Its size digit
    // is 3, so the result is amp_s3_03000000. That name is not in this library either, which shows
    // that Generic is reported without a check that the generic label exists.
    const Case cases[] = {
        {AmpicoFamily::Style3, {1, 2, 1, 1, 1, 1, 1}, false, O::Found, "amp_s3_12111101", "amp_s3_12111101"},
        // "The Favorite Fifty Collection": gold when the user says so, white otherwise.
        {AmpicoFamily::Style3, {1, 2, 1, 1, 1, 1, 8}, true, O::Found, "amp_s3_12111108g", "amp_s3_12111108g"},
        {AmpicoFamily::Style3, {1, 2, 1, 1, 1, 1, 8}, false, O::Found, "amp_s3_12111108", "amp_s3_12111108"},
        // The gold answer means nothing for other wordings.
        {AmpicoFamily::Style3, {1, 2, 1, 1, 1, 1, 1}, true, O::Found, "amp_s3_12111101", "amp_s3_12111101"},
        // Missing: the requested name goes after "code:", the stand-in of its shape is offered.
        {AmpicoFamily::Style3, {1, 3, 2, 1, 1, 1, 2}, false, O::Generic, "amp_s3_13211102", "amp_s3_03000000"},
        {AmpicoFamily::Style3, {4, 2, 5, 3, 3, 2, 11}, false, O::Generic, "amp_s3_42533211", "amp_s3_02000000"},
        {AmpicoFamily::Style3, {1, 2, 1, 0, 1, 1, 1}, false, O::Incomplete, "", ""},
        {AmpicoFamily::AmpicoB, {1, 2, 1}, false, O::Found, "amp_s4_1201", "amp_s4_1201"},
        {AmpicoFamily::AmpicoB, {2, 3, 4}, false, O::Generic, "amp_s4_2304", "amp_s4_0300"},
        {AmpicoFamily::AmpicoB, {2, 4, 2}, false, O::Generic, "amp_s4_2402", "amp_s4_0400"},
        {AmpicoFamily::AmpicoB, {0, 2, 1}, false, O::Incomplete, "", ""},
        {AmpicoFamily::Style1, {3, 2, 1}, false, O::Found, "amp_s1_321", "amp_s1_321"},
        // Styles 1 and 2 have no stand-in: "You have not entered complete information."
        {AmpicoFamily::Style1, {3, 0, 1}, false, O::NotFound, "amp_s1_301", ""},
        {AmpicoFamily::Style2, {2, 3, 1}, false, O::NotFound, "amp_s2_231", ""},
    };
    for (const Case &c : cases) {
        const WizardSearch got = searchLabel(c.family, c.choices, c.gold, exists);
        EXPECT_EQ(got.outcome, c.outcome) << c.requested;
        // The requested name is compared apart from the result because the two differ for a
        // generic label, and the code shown to the user is the requested one.
        EXPECT_EQ(got.requested, QString::fromLatin1(c.requested));
        EXPECT_EQ(got.result, QString::fromLatin1(c.result)) << c.requested;
    }
}

TEST(WizardNames, Style3AndAmpicoBAskForEveryGroup)
{
    // A single 0 makes the answers incomplete, and so does an empty list, which would pass a plain
    // search for zeros.
    EXPECT_TRUE(everyGroupChosen({1, 2, 1, 1, 1, 1, 1}));
    EXPECT_FALSE(everyGroupChosen({1, 2, 1, 0, 1, 1, 1}));
    EXPECT_FALSE(everyGroupChosen({}));
}

// Counted from one, the eighth character of amp_s1_321 is 3 and the ninth character of amp_s2_232
// is 3 as well. Style 1 asks for the size first, while the other families have it as their second
// answer. A name too short to hold the digit gives 0.
TEST(WizardNames, TheSizeDigitIsTheNinthCharacterButTheEighthInStyle1)
{
    EXPECT_EQ(sizeDigitOf(AmpicoFamily::Style1, QStringLiteral("amp_s1_321")), 3);
    EXPECT_EQ(sizeDigitOf(AmpicoFamily::Style2, QStringLiteral("amp_s2_232")), 3);
    EXPECT_EQ(sizeDigitOf(AmpicoFamily::Style3, QStringLiteral("amp_s3_12111101")), 2);
    EXPECT_EQ(sizeDigitOf(AmpicoFamily::AmpicoB, QStringLiteral("amp_s4_1401")), 4);
    EXPECT_EQ(sizeDigitOf(AmpicoFamily::AmpicoB, QStringLiteral("amp_s4")), 0);
}

TEST(WizardNames, TheFavoriteFiftyCollectionMayBeGold)
{
    EXPECT_TRUE(asksGoldBackground(QStringLiteral("amp_s3_12111108")));
    EXPECT_FALSE(asksGoldBackground(QStringLiteral("amp_s3_12111101")));
    // The ending 80 guards against a test that merely looks for an 8 near the end; the wording has
    // to read 08.
    EXPECT_FALSE(asksGoldBackground(QStringLiteral("amp_s3_12111180")));
    EXPECT_EQ(goldName(QStringLiteral("amp_s3_12111108")), QStringLiteral("amp_s3_12111108g"));

    // Colours are packed as red + green * 256 + blue * 65536, so gold is 194 + 40704 + 2424832 =
    // 2465730. The trailing g alone separates the first two names, and with it the two colours.
    EXPECT_EQ(backingColour(AmpicoFamily::Style3, QStringLiteral("amp_s3_12111108g")), 194 + 159 * 256 + 37 * 65536);
    EXPECT_EQ(backingColour(AmpicoFamily::Style3, QStringLiteral("amp_s3_12111108")), 255 + 250 * 256 + 220 * 65536);
    EXPECT_EQ(backingColour(AmpicoFamily::AmpicoB, QStringLiteral("amp_s4_1201")), 255 + 250 * 256 + 220 * 65536);
}

TEST(WizardNames, GenericStandInsByFamilyAndSize)
{
    struct Case
    {
        AmpicoFamily family;
        int size;
        // Holds std::nullopt where no generic label is offered: in the rows for size 1 and for
        // Styles 1 and 2.
        std::optional<QString> generic;
    };
    const Case cases[] = {
        {AmpicoFamily::Style3, 2, QStringLiteral("amp_s3_02000000")},
        {AmpicoFamily::Style3, 3, QStringLiteral("amp_s3_03000000")},
        {AmpicoFamily::Style3, 1, std::nullopt},
        {AmpicoFamily::AmpicoB, 2, QStringLiteral("amp_s4_0200")},
        {AmpicoFamily::AmpicoB, 3, QStringLiteral("amp_s4_0300")},
        {AmpicoFamily::AmpicoB, 4, QStringLiteral("amp_s4_0400")},
        {AmpicoFamily::AmpicoB, 1, std::nullopt},
        {AmpicoFamily::Style1, 2, std::nullopt},
        {AmpicoFamily::Style2, 3, std::nullopt},
    };
    // The family is cast to int so that a failing row can be printed.
    for (const Case &c : cases)
        EXPECT_EQ(genericLabel(c.family, c.size), c.generic) << int(c.family) << " size " << c.size;
}

TEST(WizardNames, PreviewBoxFollowsTheSize)
{
    struct Case
    {
        AmpicoFamily family;
        int size;
        QSize box;
        QSize backing;
    };
    // The box before a size is applied. It is not the opening box, whose height is 3615, so a
    // result of 3615 x 3000 shows that the passed start matters.
    const PreviewBox start{{3615, 3000}, {3615, 3100}};
    // Style 1 sets box and backing to the same square. Style 3 in size 3 narrows both to 2500,
    // whereas Style 2 in size 3 narrows the box and leaves the backing at 3615.
    const Case cases[] = {
        {AmpicoFamily::Style1, 1, {1800, 1800}, {1800, 1800}},
        {AmpicoFamily::Style1, 2, {2400, 2400}, {2400, 2400}},
        {AmpicoFamily::Style1, 3, {3615, 3615}, {3615, 3615}},
        {AmpicoFamily::Style2, 1, {3615, 3000}, {3615, 3100}},
        {AmpicoFamily::Style2, 2, {3200, 3000}, {3615, 3100}},
        {AmpicoFamily::Style2, 3, {2500, 3000}, {3615, 3100}},
        {AmpicoFamily::Style3, 3, {2500, 3000}, {2500, 3100}},
        {AmpicoFamily::Style3, 2, {3615, 3000}, {3615, 3100}},
        {AmpicoFamily::AmpicoB, 4, {2400, 3000}, {3615, 3100}},
        {AmpicoFamily::AmpicoB, 2, {3615, 3000}, {3615, 3100}},
    };
    for (const Case &c : cases) {
        const PreviewBox got = previewBoxFor(c.family, c.size, start);
        EXPECT_EQ(got.box, c.box) << int(c.family) << " size " << c.size;
        EXPECT_EQ(got.backing, c.backing) << int(c.family) << " size " << c.size;
    }
    EXPECT_EQ(openingPreviewBox().box, QSize(3615, 3615));
}

// Finds a producer by its caption. The reference points into the list that otherProducers() hands
// out, so it is good for as long as that list lives.
const OtherProducer &producer(const char *caption)
{
    for (const OtherProducer &p : otherProducers())
        if (p.caption == QString::fromUtf8(caption))
            return p;
    // A reference cannot be empty, so after recording the failure the first producer is returned;
    // this needs a list with at least one entry.
    ADD_FAILURE() << "no producer " << caption;
    return otherProducers().front();
}

TEST(WizardNames, OtherProducersNamesAndSizes)
{
    EXPECT_EQ(otherProducers().size(), 15u);
    EXPECT_EQ(otherProducers().front().caption, QStringLiteral("\u00C6olian American Corporation"));
    // 198 is U+00C6, the joined capital letter, so the caption starts with one character and not
    // with an A followed by an e. The table below writes the same letter as the UTF-8 bytes C3 86.
    EXPECT_EQ(otherProducers().front().caption.front().unicode(), 198);

    struct Case
    {
        const char *caption;
        OtherSize size;
        const char *name;
    };
    // Names cannot be derived from captions: "Very 'Generic'" gives ampico_mod_gen_sm. The size
    // part is jumbo, lg or sm, and in the red Artigraphic name it stands before the colour instead
    // of at the end.
    const Case cases[] = {
        {" (Amer. Piano Co.)   Ampico-Artigraphic [red background]", OtherSize::Large, "ampico_artigraphic_lg_red"},
        {"Klavier", OtherSize::Jumbo, "ampico_klavier_jumbo"},
        {"\xC3\x86olian American Corporation", OtherSize::Small, "ampico_aeo-amer_sm"},
        {"Givens", OtherSize::Large, "ampico_givens_lg"},
        {"Klavier - Powell", OtherSize::Large, "ampico_klavier_powell_lg"},
        {"Very 'Generic'", OtherSize::Small, "ampico_mod_gen_sm"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(otherProducerName(producer(c.caption), c.size), QString::fromLatin1(c.name));

    // Givens and Klavier - Powell come only in Large; Klavier in all three.
    for (const char *onlyLarge : {"Givens", "Klavier - Powell"}) {
        const OtherProducer &p = producer(onlyLarge);
        EXPECT_FALSE(p.offersSize(OtherSize::Jumbo)) << onlyLarge;
        EXPECT_TRUE(p.offersSize(OtherSize::Large)) << onlyLarge;
        EXPECT_FALSE(p.offersSize(OtherSize::Small)) << onlyLarge;
    }
    const OtherProducer &klavier = producer("Klavier");
    EXPECT_TRUE(klavier.offersSize(OtherSize::Jumbo) && klavier.offersSize(OtherSize::Large) && klavier.offersSize(OtherSize::Small));
    const OtherProducer &deco = producer("Powell (Art Deco style)");
    // This producer leaves out the middle size, so the sizes on offer are not a simple range from
    // smallest to largest.
    EXPECT_TRUE(deco.offersSize(OtherSize::Jumbo) && !deco.offersSize(OtherSize::Large) && deco.offersSize(OtherSize::Small));
}

TEST(WizardNames, OpensOnlyWithAmpicoTemplatesAndHandsBackTheListEntry)
{
    TemplateCatalogue c;
    c.setNames({QStringLiteral("ampico_givens_lg"), QStringLiteral("Amp_s1_111"), QStringLiteral("qrs_100")});
    // "ampico_" and a capital "Amp_" do not count: only "amp_" names are the wizard's.
    EXPECT_FALSE(hasAmpicoTemplates(c));
    c.setNames({QStringLiteral("amp_s4_1201"), QStringLiteral("qrs_100")});
    EXPECT_TRUE(hasAmpicoTemplates(c));

    // The lookup ignores case but returns the spelling of the list. An unknown or empty name gives
    // an empty string.
    EXPECT_EQ(catalogueEntryFor(c, QStringLiteral("AMP_S4_1201")), QStringLiteral("amp_s4_1201"));
    EXPECT_EQ(catalogueEntryFor(c, QStringLiteral("amp_s4_9999")), QString());
    EXPECT_EQ(catalogueEntryFor(c, QString()), QString());
}

TEST(WizardNames, SendEmailAsksForTheMissingTemplate)
{
    // Spaces in the subject are written as %20 while the parentheses stay as they are.
    EXPECT_EQ(newLabelMailTarget(QStringLiteral("labels@tarnwick.example"), QStringLiteral("amp_s3_13111102")),
              QStringLiteral("mailto:labels@tarnwick.example?subject=New%20Ampico%20Label%20Needed.%20(amp_s3_13111102)"));
    // Blanks around the address are trimmed off; the decoded query shows the subject as the reader
    // of the mail will see it.
    EXPECT_EQ(QUrl(newLabelMailTarget(QStringLiteral(" labels@tarnwick.example "), QStringLiteral("amp_s4_2302")))
                  .query(QUrl::FullyDecoded),
              QStringLiteral("subject=New Ampico Label Needed. (amp_s4_2302)"));
    // Without an address there is no target. An address that carries a query of its own is refused
    // as well, since its fields would mix with the subject added here.
    EXPECT_EQ(newLabelMailTarget(QString(), QStringLiteral("amp_s4_2302")), QString());
    EXPECT_EQ(newLabelMailTarget(QStringLiteral("a@b.example?cc=someone@else.example"), QStringLiteral("x")), QString());
}

} // namespace
} // namespace tw
