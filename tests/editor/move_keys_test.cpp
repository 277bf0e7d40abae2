// The keys that move fields, on the real editor panel: they work while the focus is in the
// field editor and leave every other text entry of the window to its typing.

#include "editor/ui/editor_panel.h"
#include "editor/ui/field_editor.h"

#include "document/label_document.h"
#include "document/label_painter.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tw {
namespace {

class MoveKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LabelDocument doc = session.document();
        doc.pictureWidthTwips = 4000;
        doc.pictureHeightTwips = 2000;
        for (int i = 0; i < fieldCount; ++i) {
            TextField &f = doc.fields[i];
            f.text = i == 0 ? QStringLiteral("213") : fieldRoleCaption(i);
            f.top = 100 + 200 * i;
            f.left = 300;
            f.visible = !isAddedField(i);
            fitFieldToText(f);
        }
        session.replace(doc);
        auto *layout = new QVBoxLayout(&window);
        panel = new EditorPanel(session, fake.messages, WorkingFolder(folder.path()), &window);
        // Stands for the text entries of the window that come later (the resize and offset boxes).
        otherEntry = new QLineEdit(&window);
        otherEntry->setAccessibleName(QStringLiteral("offset box"));
        layout->addWidget(panel);
        layout->addWidget(otherEntry);
        panel->templateList().setNames({QStringLiteral("_generic2"), QStringLiteral("Ampico_B_blue"),
                                        QStringLiteral("qrs_100")});
        QObject::connect(panel, &EditorPanel::loadRequested, [this] { loads << panel->templateList().text(); });

        FieldEditor &fields = panel->fieldEditor();
        fields.refreshFromDocument();
        fields.setLabelLoaded(true);
        session.selectField(0);
        session.setLayoutUnchanged();
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        fields.focusTextBox();
        before = session.document();
    }

    QTimer *focusReturn() const { return panel->findChild<QTimer *>(QStringLiteral("focusReturn")); }

    // A moment of a human's typing: long enough for the focus to come back after a move.
    void pause()
    {
        QTimer *timer = focusReturn();
        ASSERT_NE(timer, nullptr);
        if (timer->isActive()) {
            timer->stop();
            QMetaObject::invokeMethod(timer, "timeout");
        }
    }

    // Keys go where the focus is, as the keyboard's do.
    static QWidget *focus() { return QApplication::focusWidget(); }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyPress(focus(), key, mods); }
    void release(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyRelease(focus(), key, mods); }

    // Ctrl+A as fingers make it: Ctrl down, A, Ctrl up.
    void selectAllWithCtrl()
    {
        press(Qt::Key_Control, Qt::ControlModifier);
        pause();
        QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
        pause();
        release(Qt::Key_Control);
        pause();
    }

    // A name typed a key at a time, Shift held for capitals and "_".
    void typeName(const QString &name)
    {
        for (const QChar c : name) {
            const bool shifted = c.isUpper() || c == QLatin1Char('_');
            if (shifted) {
                press(Qt::Key_Shift, Qt::ShiftModifier);
                pause();
            }
            QTest::keyClick(focus(), c.toLatin1(), shifted ? Qt::ShiftModifier : Qt::NoModifier);
            pause();
            if (shifted) {
                release(Qt::Key_Shift);
                pause();
            }
        }
    }

    test::TempFolder folder;
    test::FakePlatform fake;
    LabelSession session;
    QWidget window;
    EditorPanel *panel = nullptr;
    QLineEdit *otherEntry = nullptr;
    QStringList loads;
    LabelDocument before;
};

TEST_F(MoveKeysTest, ANameTypedIntoTheTemplateListStaysThereAndEnterLoadsIt)
{
    // The list's line edit hands its focus to the list, which hands it the keys.
    TemplateList &list = panel->templateList();
    list.setFocus();
    list.setText(QStringLiteral("qrs_100"));
    selectAllWithCtrl();
    EXPECT_EQ(focus(), &list);
    typeName(QStringLiteral("Ampico_B_blue"));
    EXPECT_EQ(focus(), &list);
    QTest::keyClick(focus(), Qt::Key_Return);

    EXPECT_EQ(loads, QStringList{QStringLiteral("Ampico_B_blue")});
    EXPECT_EQ(session.document(), before);
    EXPECT_FALSE(session.layoutChanged());
}

TEST_F(MoveKeysTest, ShiftAndCtrlArrowsInAnotherTextEntryAreItsOwn)
{
    for (QWidget *entry : {static_cast<QWidget *>(otherEntry), static_cast<QWidget *>(&panel->templateList())}) {
        SCOPED_TRACE(entry->accessibleName().toStdString());
        entry->setFocus();
        press(Qt::Key_Control, Qt::ControlModifier);
        QTest::keyClick(focus(), Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(focus(), Qt::Key_Right, Qt::ShiftModifier);
        release(Qt::Key_Control);
        pause();
        EXPECT_EQ(focus(), entry);
        EXPECT_EQ(session.document(), before);
        EXPECT_FALSE(session.layoutChanged());
    }
}

TEST_F(MoveKeysTest, TheKeysMoveTheFieldFromTheSelectorsAndTheMoveControls)
{
    for (const char *name : {"selector0", "upButton"}) {
        SCOPED_TRACE(name);
        QWidget *control = panel->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr);
        control->setFocus();
        const double top = session.document().fields[0].top;
        QTest::keyClick(focus(), Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(session.document().fields[0].top, top + 20);
        release(Qt::Key_Control);
        pause();
    }
}

} // namespace
} // namespace tw
