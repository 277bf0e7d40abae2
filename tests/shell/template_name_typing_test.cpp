// A template name typed into the list of the running program as a user types it: Ctrl+A,
// capitals and "_" with Shift, a pause after each key, then Enter.

#include "app_fixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace tw::test {
namespace {

class TemplateNameTyping : public AppTest
{
protected:
    // Long enough for the focus to come back to the text box after a move of the keys.
    void pause()
    {
        if (QTimer *timer = panel().findChild<QTimer *>(QStringLiteral("focusReturn")); timer && timer->isActive()) {
            timer->stop();
            QMetaObject::invokeMethod(timer, "timeout");
        }
    }

    static QWidget *focus() { return QApplication::focusWidget(); }

    void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(focus(), k, mods);
        pause();
    }

    void typeName(const QString &name)
    {
        for (const QChar c : name) {
            const bool shifted = c.isUpper() || c == QLatin1Char('_');
            if (shifted) {
                QTest::keyPress(focus(), Qt::Key_Shift, Qt::ShiftModifier);
                pause();
            }
            QTest::keyClick(focus(), c.toLatin1(), shifted ? Qt::ShiftModifier : Qt::NoModifier);
            pause();
            if (shifted) {
                QTest::keyRelease(focus(), Qt::Key_Shift);
                pause();
            }
        }
    }
};

TEST_F(TemplateNameTyping, CtrlAAndANameWithCapitalsAndUnderscoresLoadThatTemplate)
{
    installed();
    Application &a = start();
    ASSERT_FALSE(a.ended());
    ASSERT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
    platform.messages.clear();
    const QByteArray layoutBefore = folder.read(QStringLiteral("templates/qrs_100.txc"));

    panel().templateList().setFocus();
    QTest::keyPress(focus(), Qt::Key_Control, Qt::ControlModifier);
    pause();
    key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyRelease(focus(), Qt::Key_Control);
    pause();
    typeName(QStringLiteral("Aeolian_88"));
    key(Qt::Key_Return);

    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("Aeolian_88"));
    EXPECT_EQ(panel().templateList().text(), QStringLiteral("Aeolian_88"));
    EXPECT_TRUE(platform.messages.asked().isEmpty()); // no changes to ask about
    EXPECT_EQ(folder.read(QStringLiteral("templates/qrs_100.txc")), layoutBefore);
    EXPECT_FALSE(a.session().layoutChanged());
}

} // namespace
} // namespace tw::test
