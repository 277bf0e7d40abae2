/*
 * Drives the template browser's paging over small catalogues built in each test. The catalogue
 * gets its names first, then the hide settings are made, and next, previous, jumpTo or refill
 * fills a screen of eighteen slots. The tests read back the names, the range shown, which buttons
 * are enabled and where the focus goes. The position carries over from one call to the next, so
 * the order of the calls within a test matters.
 */
#include "selection/browser_pages.h"

#include "document/template_catalogue.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Numbers are padded to two digits so that sorting by text gives the same order as counting, up to
// 99: t02 comes before t10.
QStringList numbered(const QString &prefix, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

// Keeps the blank slots, unlike filled, so that an empty screen can be compared as eighteen empty
// names.
QStringList shownNames(const BrowserScreen &screen)
{
    QStringList names;
    for (const QString &n : screen.names)
        names << n;
    return names;
}

// The names of the screen with blanks dropped, and a check that the blanks come last.
QStringList filled(const BrowserScreen &screen)
{
    QStringList names;
    bool blankSeen = false;
    for (const QString &n : screen.names) {
        if (n.isEmpty()) {
            blankSeen = true;
            continue;
        }
        // A failure here is recorded without leaving the function, so the caller still gets the
        // complete list to compare.
        EXPECT_FALSE(blankSeen) << "a template after a blank slot: " << n.toStdString();
        names << n;
    }
    return names;
}

TEST(BrowserPages, FortyTemplatesMakeTwoFullScreensAndOneOfFour)
{
    TemplateCatalogue c;
    const QStringList all = numbered(QStringLiteral("t"), 40);
    c.setNames(all);
    BrowserPages pages(c);

    // This only sets the position; the call of next after it fills the first screen.
    pages.startAtBeginning();
    EXPECT_EQ(filled(pages.next()), all.mid(0, 18));
    EXPECT_EQ(pages.firstShownIndex(), 0);
    EXPECT_EQ(pages.lastShownIndex(), 17);
    EXPECT_TRUE(pages.nextEnabled());
    EXPECT_FALSE(pages.previousEnabled());
    EXPECT_EQ(pages.focus(), BrowserPages::Focus::NextScreen);

    EXPECT_EQ(filled(pages.next()), all.mid(18, 18));
    EXPECT_TRUE(pages.nextEnabled());
    EXPECT_TRUE(pages.previousEnabled());

    const BrowserScreen &third = pages.next();
    EXPECT_EQ(filled(third), all.mid(36, 4));
    EXPECT_EQ(third.shown, 4);
    // Slots without a template must be cleared in both arrays, or names and positions of the
    // screen before would remain in slots 4 to 17.
    for (int s = 4; s < browserSlotCount; ++s) {
        EXPECT_TRUE(third.names[size_t(s)].isEmpty()) << s;
        EXPECT_EQ(third.positions[size_t(s)], -1) << s;
    }
    EXPECT_FALSE(pages.nextEnabled());
    EXPECT_TRUE(pages.previousEnabled());
    // With Next disabled the focus cannot stay on it and moves to Previous.
    EXPECT_EQ(pages.focus(), BrowserPages::Focus::PreviousScreen);

    // Back again, one screen at a time.
    EXPECT_EQ(filled(pages.previous()), all.mid(18, 18));
    EXPECT_EQ(pages.firstShownIndex(), 18);
    EXPECT_EQ(pages.lastShownIndex(), 35);
    EXPECT_TRUE(pages.nextEnabled());
    // Both buttons are enabled here, and the focus stays on Previous, so the user can keep going
    // back. Only at the first screen, where Previous is disabled, does it return to Next.
    EXPECT_EQ(pages.focus(), BrowserPages::Focus::PreviousScreen);
    EXPECT_EQ(filled(pages.previous()), all.mid(0, 18));
    EXPECT_FALSE(pages.previousEnabled());
    EXPECT_EQ(pages.focus(), BrowserPages::Focus::NextScreen);

    // Select Template starts again at the beginning.
    pages.next();
    pages.startAtBeginning();
    EXPECT_EQ(filled(pages.next()), all.mid(0, 18));
}

// When everything fits on one screen neither paging button is enabled, which leaves Exit for the
// focus. An empty catalogue must allow both next and previous and yield a blank screen.
TEST(BrowserPages, ASmallListFocusesExit)
{
    TemplateCatalogue c;
    c.setNames(numbered(QStringLiteral("t"), 5));
    BrowserPages pages(c);
    EXPECT_EQ(pages.next().shown, 5);
    EXPECT_FALSE(pages.nextEnabled());
    EXPECT_FALSE(pages.previousEnabled());
    EXPECT_EQ(pages.focus(), BrowserPages::Focus::Exit);

    TemplateCatalogue empty;
    BrowserPages none(empty);
    EXPECT_EQ(none.next().shown, 0);
    EXPECT_EQ(shownNames(none.screen()), QStringList(18, QString()));
    EXPECT_FALSE(none.nextEnabled());
    EXPECT_EQ(none.previous().shown, 0);
}

TEST(BrowserPages, HiddenFamiliesAreSkippedOnEveryScreen)
{
    QStringList names = numbered(QStringLiteral("amp_s3_"), 30) + numbered(QStringLiteral("b"), 20);
    names << QStringLiteral("Ampico_x") << QStringLiteral("ampico_givens_lg") << QStringLiteral("old_qrs_1")
          << QStringLiteral("QRS_200");
    TemplateCatalogue c;
    c.setNames(names);
    BrowserPages pages(c);
    // The first flag hides the amp names, the second the qrs names.
    pages.setHiding({true, false});

    QStringList seen;
    pages.next();
    // Collects the names of each screen until Next is disabled. The limit of ten rounds ends the
    // loop even if the button stayed enabled; the names need only two screens.
    for (int guard = 0; guard < 10; ++guard) {
        seen << filled(pages.screen());
        if (!pages.nextEnabled())
            break;
        pages.next();
    }
    for (const QString &n : seen)
        EXPECT_FALSE(n.startsWith(QLatin1String("amp"))) << n.toStdString();
    // Case counts: "Ampico_x" stays visible although "ampico_givens_lg" is hidden.
    EXPECT_TRUE(seen.contains(QStringLiteral("Ampico_x")));
    // 54 names less the 30 amp_s3_ ones and ampico_givens_lg leave 23.
    EXPECT_EQ(seen.size(), 20 + 3); // b00-b19, Ampico_x, old_qrs_1, QRS_200

    // The qrs rule finds the letters inside a name as well, not just at its start, but only in
    // lower case.
    EXPECT_TRUE(isHiddenEntry(QStringLiteral("old_qrs_1"), {false, true}));
    EXPECT_FALSE(isHiddenEntry(QStringLiteral("QRS_200"), {false, true}));
    EXPECT_FALSE(isHiddenEntry(QStringLiteral("amp_s1_111"), {false, true}));
    EXPECT_TRUE(isHiddenEntry(QStringLiteral("ampqrs"), {true, true}));
}

TEST(BrowserPages, NextIsNotOfferedWhenOnlyHiddenTemplatesFollow)
{
    TemplateCatalogue c;
    c.setNames(numbered(QStringLiteral("a"), 18) + numbered(QStringLiteral("qrs_"), 5));
    BrowserPages pages(c);
    pages.setHiding({false, true});
    EXPECT_EQ(pages.next().shown, 18);
    // Five names do follow the eighteen shown, but all are hidden. Next has to look for a visible
    // name, not merely for the end of the list, or it would lead to an empty screen.
    EXPECT_FALSE(pages.nextEnabled());
}

TEST(BrowserPages, RefillAfterTickingAHideBoxKeepsTheStart)
{
    TemplateCatalogue c;
    c.setNames(numbered(QStringLiteral("amp_"), 10) + numbered(QStringLiteral("b"), 30));
    BrowserPages pages(c);
    pages.next();
    pages.setHiding({true, false});
    // The screen still starts at position 0, and the hidden amp_ names there are passed over. Had
    // the start moved to b00, the first name shown, amp_00 could not come back below when the box
    // is cleared.
    EXPECT_EQ(filled(pages.refill()), numbered(QStringLiteral("b"), 18));
    pages.setHiding({false, false});
    EXPECT_EQ(filled(pages.refill()).front(), QStringLiteral("amp_00"));
}

TEST(BrowserPages, PreviousAtTheStartFillsTheFirstScreenForwards)
{
    // The amp_ names at the very start are hidden: walking back from c00 runs out at the start
    // of the list after ten templates. The first screen is shown full instead of with eight
    // blank slots before b00.
    TemplateCatalogue c;
    const QStringList b = numbered(QStringLiteral("b"), 10), cs = numbered(QStringLiteral("c"), 40);
    c.setNames(numbered(QStringLiteral("amp_"), 5) + b + cs);
    BrowserPages pages(c);
    pages.setHiding({true, false});
    EXPECT_EQ(filled(pages.jumpTo(QLatin1Char('C'))).front(), QStringLiteral("c00"));
    EXPECT_TRUE(pages.previousEnabled());
    // Ten b names and c00 to c07 make eighteen. The screen overlaps the one before it, so Next
    // then has to go on from c08, after the last name shown, and not from c00 again.
    EXPECT_EQ(filled(pages.previous()), b + cs.mid(0, 8));
    EXPECT_FALSE(pages.previousEnabled());
    EXPECT_TRUE(pages.nextEnabled());
    EXPECT_EQ(filled(pages.next()).front(), QStringLiteral("c08"));

    // Without hidden names, Previous from a screen that began early in the list shows the
    // first eighteen.
    pages.setHiding({false, false});
    pages.jumpTo(QLatin1Char('B'));
    // The five amp_ names are visible again and take positions 0 to 4, so b00 is at 5. Only five
    // names precede it, too few for a screen going back.
    EXPECT_EQ(pages.firstShownIndex(), 5);
    EXPECT_EQ(filled(pages.previous()), c.names().mid(0, 18));
}

TEST(BrowserPages, PreviousSkipsHiddenTemplatesGoingBack)
{
    QStringList names;
    // Every third name built here is a qrs_ one, which leaves 40 of the 60 visible: enough for two
    // full screens and a rest of four.
    for (int i = 0; i < 60; ++i)
        names << (i % 3 == 0 ? QStringLiteral("qrs_%1").arg(i, 2, 10, QLatin1Char('0'))
                             : QStringLiteral("r%1").arg(i, 2, 10, QLatin1Char('0')));
    TemplateCatalogue c;
    c.setNames(names);
    BrowserPages pages(c);
    pages.setHiding({false, true});
    const QStringList one = filled(pages.next());
    const QStringList two = filled(pages.next());
    EXPECT_EQ(one.size(), 18);
    EXPECT_EQ(two.size(), 18);
    // Going back has to count visible names just as going forward does, so that the very same
    // eighteen return.
    EXPECT_EQ(filled(pages.previous()), one);
}

TEST(BrowserPages, LetterButtons)
{
    QString captions;
    for (int i = 0; i < letterButtonCount; ++i)
        captions += letterButtonCaption(i);
    // 24 buttons: the underscore and the letters A to W.
    EXPECT_EQ(captions, QStringLiteral("_ABCDEFGHIJKLMNOPQRSTUVW"));

    TemplateCatalogue c;
    c.setNames({QStringLiteral("_generic2"), QStringLiteral("aeolian"), QStringLiteral("pianola_1"),
                QStringLiteral("qrs_100"), QStringLiteral("rythmodik")});
    // Capital letters on the buttons find names in lower case.
    EXPECT_EQ(letterJumpPosition(c, QLatin1Char('Q')), 3);
    // A letter without names goes on to the next initial.
    EXPECT_EQ(letterJumpPosition(c, QLatin1Char('B')), 2);
    // No name starts with W or a later letter, so there is no position to give.
    EXPECT_EQ(letterJumpPosition(c, QLatin1Char('W')), -1);
    EXPECT_EQ(letterJumpPosition(c, QLatin1Char('_')), -1);

    BrowserPages pages(c);
    EXPECT_EQ(filled(pages.jumpTo(QLatin1Char('Q'))).front(), QStringLiteral("qrs_100"));
    // The position for the underscore is -1 as well, yet the jump shows the list from its very
    // first name.
    EXPECT_EQ(filled(pages.jumpTo(QLatin1Char('_'))).front(), QStringLiteral("_generic2"));
}

TEST(BrowserPages, ADeletedTemplateDoesNotMakeTheNextScreenSkipOne)
{
    TemplateCatalogue c;
    const QStringList all = numbered(QStringLiteral("t"), 40);
    c.setNames(all);
    BrowserPages pages(c);
    pages.next();
    // The position has to be looked up before the removal, as the name can no longer be found
    // afterwards.
    const int position = c.indexOf(QStringLiteral("t05"));
    c.remove(QStringLiteral("t05"));
    // Removing t05 moves t18 from position 18 to 17. The pages have to be told so that their own
    // position moves along; otherwise the next screen would start with t19.
    pages.entryRemoved(position);
    EXPECT_EQ(filled(pages.next()).front(), QStringLiteral("t18"));
    // Only 17 names are left before t18, so this screen too is filled forwards from the start.
    EXPECT_EQ(filled(pages.previous()).front(), QStringLiteral("t00"));
}

} // namespace
} // namespace tw
