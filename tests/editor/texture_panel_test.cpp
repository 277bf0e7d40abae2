// The texture panel's list with the keyboard alone: what each key shows from the moment the
// list takes the focus.

#include "editor/ui/texture_panel.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace tw::test {
namespace {

// The list takes the focus with its first entry highlighted but not chosen; the first arrow
// shows the entry under the highlight, and from then on the arrows move as usual. A click
// chooses an entry, so the arrows after it move at once.
TEST(TexturePanelKeys, TheFirstArrowShowsTheHighlightedEntry)
{
    struct Case
    {
        const char *name;
        const char *clicked; // an entry clicked before the keys, or none
        std::vector<int> keys;
        QStringList shown;
    };
    const Case cases[] = {
        {"down", nullptr, {Qt::Key_Down}, {"texture01.gif"}},
        {"up", nullptr, {Qt::Key_Up}, {"texture01.gif"}},
        {"down twice", nullptr, {Qt::Key_Down, Qt::Key_Down}, {"texture01.gif", "texture02.gif"}},
        {"down, down, up", nullptr, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up},
         {"texture01.gif", "texture02.gif", "texture01.gif"}},
        {"end moves as it always did", nullptr, {Qt::Key_End}, {"texture03.gif"}},
        {"end, then up", nullptr, {Qt::Key_End, Qt::Key_Up}, {"texture03.gif", "texture02.gif"}},
        {"down after a click", "texture02.gif", {Qt::Key_Down}, {"texture02.gif", "texture03.gif"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TexturePanel panel;
        QSignalSpy chosen(&panel, &TexturePanel::textureChosen);
        // As the panel is opened: filled, then shown.
        panel.present({QStringLiteral("texture01.gif"), QStringLiteral("texture02.gif"), QStringLiteral("texture03.gif")},
                      false, false);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
        QListWidget &list = panel.list();
        ASSERT_TRUE(list.hasFocus());
        if (c.clicked) {
            const QListWidgetItem *item = list.findItems(QLatin1String(c.clicked), Qt::MatchExactly).value(0);
            ASSERT_NE(item, nullptr);
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
        }
        for (const int key : c.keys)
            QTest::keyClick(&list, Qt::Key(key));
        QStringList shown;
        for (const QList<QVariant> &signal : chosen)
            shown << signal.at(0).toString();
        EXPECT_EQ(shown, c.shown);
        // What was shown last is what the highlight stands on.
        ASSERT_NE(list.currentItem(), nullptr);
        EXPECT_EQ(list.currentItem()->text(), c.shown.last());
        EXPECT_TRUE(list.currentItem()->isSelected());
    }
}

} // namespace
} // namespace tw::test
