// Editing in the running program with the real keys and the mouse: typing, a field dragged on
// the canvas, a colour, the undo and redo keys wherever the focus is, and "Save Template"
// writing what the label shows after them; the quick keys of the fields.

#include "app_fixture.h"

#include "document/label_document.h"
#include "document/template_files.h"
#include "editor/ui/field_editor.h"
#include "editor/ui/field_text_entry.h"
#include "editor/ui/label_canvas.h"
#include "editor/ui/label_look_buttons.h"
#include "editor/ui/label_look_controller.h"
#include "editor/ui/resize_window.h"
#include "editor/ui/size_bar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <cmath>

namespace tw::test {
namespace {

class Editing : public AppTest
{
protected:
    Application &run()
    {
        installed();
        Application &a = start();
        EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
        main().activateWindow();
        platform.messages.clear();
        return a;
    }

    // The widget point of a place on the label, in twips from the picture's corner.
    QPoint onCanvas(double leftTwips, double topTwips)
    {
        const double perPixel = twipsPerPixel / main().canvas().zoom();
        return QPoint(int(leftTwips / perPixel), LabelCanvas::captionHeight() + int(topTwips / perPixel));
    }

    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        LabelCanvas &canvas = main().canvas();
        QTest::mousePress(&canvas, Qt::LeftButton, modifiers, from);
        // In a few moves, as a hand does, with the keys held as they are held.
        for (int i = 1; i <= 4; ++i) {
            const QPointF at = from + (to - from) * i / 4;
            QMouseEvent move(QEvent::MouseMove, at, canvas.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, modifiers);
            QApplication::sendEvent(&canvas, &move);
        }
        QTest::mouseRelease(&canvas, Qt::LeftButton, modifiers, to);
    }

    void keys(QKeyCombination combination)
    {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &main(), combination.key(), combination.keyboardModifiers());
    }

    QPlainTextEdit &textBox() { return *panel().fieldEditor().textEntry().textBox(); }

    LayoutRecord layoutOnDisk()
    {
        const std::optional<LayoutRecord> record = readLayout(folder.read(QStringLiteral("templates/qrs_100.txc")));
        EXPECT_TRUE(record);
        return record.value_or(LayoutRecord{});
    }
};

TEST_F(Editing, TypeDragAndColourThenUndoThreeTimesRedoAndSave)
{
    Application &a = run();
    const LabelSession &s = a.session();
    const LabelDocument loaded = s.document();
    const QAction &undo = *main().menus().undo;
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_EQ(undo.text(), QStringLiteral("Undo"));

    // Field 0 is selected and its text box has the focus, its text all selected.
    ASSERT_EQ(QApplication::focusWidget(), &textBox());
    QTest::keyClicks(&textBox(), QStringLiteral("4321"));
    EXPECT_EQ(s.document().fields[0].text, QStringLiteral("4321"));
    EXPECT_EQ(undo.text(), QStringLiteral("Undo Typing"));

    // Field 1 dragged 300 twips right and 150 down.
    const TextField &title = loaded.fields[1];
    const QPoint grip = onCanvas(title.left + title.width / 2, title.top + title.height / 2);
    drag(grip, grip + QPoint(20, 10));
    EXPECT_EQ(s.editor.selectedField, 1);
    EXPECT_DOUBLE_EQ(s.document().fields[1].left, title.left + 300);
    EXPECT_DOUBLE_EQ(s.document().fields[1].top, title.top + 150);
    EXPECT_EQ(undo.text(), QStringLiteral("Undo Move Field"));

    platform.colors.answer(0x00FF00);
    QTest::mouseClick(&panel().lookButtons().textColorButton(), Qt::LeftButton);
    EXPECT_EQ(s.document().textColor, 0x00FF00);
    EXPECT_EQ(undo.text(), QStringLiteral("Undo Text Color"));
    EXPECT_TRUE(s.layoutChanged());

    // The first from the text box, which keeps no undo of its own.
    textBox().setFocus();
    keys(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(s.document().textColor, loaded.textColor);
    keys(Qt::CTRL | Qt::Key_Z);
    keys(Qt::CTRL | Qt::Key_Z);
    EXPECT_TRUE(s.document() == loaded);
    EXPECT_FALSE(s.layoutChanged());
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_EQ(main().menus().redo->text(), QStringLiteral("Redo Typing"));

    keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    keys(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(s.document().fields[0].text, QStringLiteral("4321"));
    EXPECT_DOUBLE_EQ(s.document().fields[1].left, title.left + 300);
    EXPECT_EQ(s.document().textColor, loaded.textColor);
    EXPECT_EQ(main().menus().redo->text(), QStringLiteral("Redo Text Color"));
    EXPECT_TRUE(s.layoutChanged());

    keys(Qt::CTRL | Qt::Key_S);
    EXPECT_FALSE(s.layoutChanged());
    const LayoutRecord saved = layoutOnDisk();
    EXPECT_EQ(saved.fields[0].field.text, QStringLiteral("4321"));
    EXPECT_DOUBLE_EQ(saved.fields[1].field.left, title.left + 300);
    EXPECT_DOUBLE_EQ(saved.fields[1].field.top, title.top + 150);
    EXPECT_EQ(saved.textColor, loaded.textColor);
    EXPECT_TRUE(platform.messages.texts().isEmpty());
}

TEST_F(Editing, TheTextBoxShowsTheUndoneTextAndTheLastUndoClearsTheMark)
{
    Application &a = run();
    const LabelSession &s = a.session();
    const QString before = s.document().fields[0].text;
    QTest::keyClicks(&textBox(), QStringLiteral("78"));
    keys(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(textBox().toPlainText(), before);
    EXPECT_EQ(s.document().fields[0].text, before);
    EXPECT_FALSE(s.layoutChanged());
    // Typing on after the undo is a step of its own, and the box's text is the field's.
    QTest::keyClick(&textBox(), Qt::Key_End);
    QTest::keyClicks(&textBox(), QStringLiteral("9"));
    EXPECT_EQ(s.document().fields[0].text, before + QStringLiteral("9"));
    EXPECT_FALSE(main().menus().redo->isEnabled());
}

TEST_F(Editing, AFieldTypedPastTheLabelsEdgeIsNamedInTheHintLineUntilItFitsAgain)
{
    run();
    const FieldTextEntry &entry = panel().fieldEditor().textEntry();
    const QString moveHint = entry.hintText();
    const QString pastEdge =
        QStringLiteral("The text of \"Catalog #\" runs past the label's edge: the part outside is not printed.");
    QTest::keyClicks(&textBox(), QStringLiteral("QRS 1234 WITH A CATALOGUE TEXT FAR LONGER THAN ANY ROLL BOX LABEL"));
    EXPECT_EQ(entry.hintText(), pastEdge);
    // The warning is read to its last word in the room the panel gives it.
    const auto *hint = entry.findChild<QLabel *>(QStringLiteral("hintLine"));
    ASSERT_NE(hint, nullptr);
    QApplication::processEvents();
    const QRect room = hint->contentsRect();
    const QRect needed = hint->fontMetrics().boundingRect(room, hint->wordWrap() ? int(Qt::TextWordWrap) : 0, hint->text());
    EXPECT_GE(room.width(), needed.width()) << hint->width();
    EXPECT_GE(room.height(), needed.height()) << hint->height();
    // Another field chosen and back: the warning stays while the text still runs past.
    keys(Qt::CTRL | Qt::Key_Tab);
    EXPECT_EQ(entry.hintText(), pastEdge);
    keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab);
    // Undone, the text fits again and the hint line is the move hint once more.
    keys(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(entry.hintText(), moveHint);
}

TEST_F(Editing, ADragWithShiftKeepsOneDirectionAndStopsAtTheEdge)
{
    Application &a = run();
    LabelSession &s = a.session();
    const TextField title = s.document().fields[1];
    const QPoint grip = onCanvas(title.left + 10, title.top + 10);
    drag(grip, grip + QPoint(30, 8), Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(s.document().fields[1].left, title.left + 450);
    EXPECT_DOUBLE_EQ(s.document().fields[1].top, title.top);

    // Far past the right and the bottom edge: the field ends inside the label.
    const TextField moved = s.document().fields[1];
    const QPoint again = onCanvas(moved.left + 10, moved.top + 10);
    drag(again, again + QPoint(2000, 2000));
    const LabelDocument &doc = s.document();
    EXPECT_DOUBLE_EQ(doc.fields[1].left, std::floor(doc.pictureWidthTwips - doc.fields[1].width));
    EXPECT_DOUBLE_EQ(doc.fields[1].top, std::floor(doc.pictureHeightTwips - doc.fields[1].height));
    // Two drags, two steps.
    s.undo();
    EXPECT_DOUBLE_EQ(doc.fields[1].left, title.left + 450);
    EXPECT_EQ(main().menus().undo->text(), QStringLiteral("Undo Move Field"));
}

TEST_F(Editing, AltWithADigitAndCtrlTabChooseTheFields)
{
    Application &a = run();
    const LabelSession &s = a.session();
    keys(Qt::ALT | Qt::Key_4);
    EXPECT_EQ(s.editor.selectedField, 3);
    EXPECT_EQ(QApplication::focusWidget(), &textBox());
    // Field 6 is hidden: its key does nothing.
    keys(Qt::ALT | Qt::Key_7);
    EXPECT_EQ(s.editor.selectedField, 3);
    keys(Qt::CTRL | Qt::Key_Tab);
    EXPECT_EQ(s.editor.selectedField, 4);
    // Round the end, past the hidden extra fields.
    keys(Qt::CTRL | Qt::Key_Tab);
    EXPECT_EQ(s.editor.selectedField, 0);
    keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab);
    EXPECT_EQ(s.editor.selectedField, 4);
    EXPECT_TRUE(platform.messages.texts().isEmpty());
}

// "Revert" is a step: its undo brings the edits back, marked changed. Another template loaded
// starts the history afresh.
TEST_F(Editing, RevertCanBeUndoneAndAnotherLoadClearsTheSteps)
{
    Application &a = run();
    const LabelSession &s = a.session();
    const LabelDocument loaded = s.document();
    QTest::keyClicks(&textBox(), QStringLiteral("4321"));
    platform.messages.expect(QStringLiteral("Verify you wish to revert to the last saved copy of this label"),
                             MessageBoxes::Answer::Yes);
    main().menus().revert->trigger();
    EXPECT_EQ(s.document().fields[0].text, loaded.fields[0].text);
    EXPECT_FALSE(s.layoutChanged());
    EXPECT_EQ(main().menus().undo->text(), QStringLiteral("Undo Revert"));

    main().menus().undo->trigger();
    EXPECT_EQ(s.document().fields[0].text, QStringLiteral("4321"));
    EXPECT_TRUE(s.layoutChanged());
    EXPECT_EQ(textBox().toPlainText(), QStringLiteral("4321"));
    main().menus().redo->trigger();
    EXPECT_FALSE(s.layoutChanged());

    QTest::keyClicks(&textBox(), QStringLiteral("55"));
    QLineEdit *line = panel().templateList().lineEdit();
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("Aeolian_88"));
    platform.messages.script({MessageBoxes::Answer::No}); // the changes are not saved
    QTest::keyClick(line, Qt::Key_Return);
    ASSERT_EQ(s.editor.currentTemplate, QStringLiteral("Aeolian_88"));
    EXPECT_FALSE(main().menus().undo->isEnabled());
    EXPECT_EQ(main().menus().undo->text(), QStringLiteral("Undo"));
    EXPECT_FALSE(main().menus().redo->isEnabled());
}

// A resize with its reload is one step: undone, the label is back at its size, the canvas and
// the size bar with it, and unchanged against its layout.
TEST_F(Editing, AResizeIsUndoneWithTheCanvasAndTheSizeBar)
{
    Application &a = run();
    const LabelSession &s = a.session();
    const LabelDocument loaded = s.document();
    const QString sizeText = main().sizeBar().sizeText();
    const QSize canvasSize = main().canvas().size();
    QTest::mouseClick(&main().sizeBar().resizeButton(), Qt::LeftButton);
    ResizeWindow *w = a.look().resizeWindow();
    ASSERT_TRUE(w);
    EXPECT_FALSE(main().menus().edit->menuAction()->isEnabled());
    w->aspectBox().setChecked(false);
    for (QLineEdit *box : {&w->heightBox(), &w->widthBox()}) {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, box == &w->heightBox() ? QStringLiteral("30") : QStringLiteral("60"));
        QTest::keyClick(box, Qt::Key_Tab);
    }
    QTest::mouseClick(&w->applyButton(), Qt::LeftButton);
    ASSERT_EQ(s.document().width.mm, 60);
    EXPECT_TRUE(main().menus().edit->menuAction()->isEnabled());
    EXPECT_EQ(main().menus().undo->text(), QStringLiteral("Undo Resize Label"));

    main().menus().undo->trigger();
    EXPECT_TRUE(s.document() == loaded);
    EXPECT_FALSE(s.layoutChanged());
    EXPECT_EQ(main().sizeBar().sizeText(), sizeText);
    EXPECT_EQ(main().canvas().size(), canvasSize);
    main().menus().redo->trigger();
    EXPECT_EQ(s.document().width.mm, 60);
    EXPECT_EQ(main().sizeBar().sizeText(), sizeBarText(30, 60));
    EXPECT_TRUE(s.layoutChanged());
    EXPECT_TRUE(platform.messages.texts().isEmpty());
}

class Zooming : public Editing
{
protected:
    // A label 120 mm wide loaded at the start.
    Application &runWide(const QByteArray &choices = {})
    {
        installed(5, -1, QStringLiteral("wide_120"));
        writeTemplate(folder, QStringLiteral("wide_120"), sampleDocument(35, 120));
        if (!choices.isEmpty())
            folder.write(QStringLiteral("choices.ini"), choices);
        Application &a = start();
        EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("wide_120"));
        main().activateWindow();
        return a;
    }

    QScrollArea &area() { return main().labelArea(); }
    bool scrolls() { return area().horizontalScrollBar()->maximum() > 0 || area().verticalScrollBar()->maximum() > 0; }
};

TEST_F(Zooming, AHundredAndTwentyMillimetreLabelAtThreeHundredPercentScrolls)
{
    runWide();
    const QByteArray settings = folder.read(QStringLiteral("twl.ini"));
    LabelCanvas &canvas = main().canvas();
    // At 100 % and the first size the label area is the canvas as it always was.
    EXPECT_DOUBLE_EQ(canvas.zoom(), 1.0);
    EXPECT_EQ(canvas.size(), area().size());
    EXPECT_FALSE(scrolls());

    for (int i = 0; i < 3; ++i)
        keys(Qt::CTRL | Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(canvas.zoom(), 3.0);
    EXPECT_EQ(main().sizeBar().zoomBox().currentText(), QStringLiteral("300 %"));
    EXPECT_GE(canvas.width(), 3 * pixelsFromTwips(twipsFromMm(120)));
    EXPECT_TRUE(scrolls());
    keys(Qt::CTRL | Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(canvas.zoom(), 3.0);

    // Remembered in choices.ini; the settings file stays as it was.
    EXPECT_TRUE(folder.read(QStringLiteral("choices.ini")).contains("zoom=300"));
    EXPECT_EQ(folder.read(QStringLiteral("twl.ini")), settings);

    keys(Qt::CTRL | Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(canvas.zoom(), 2.0);
    keys(Qt::CTRL | Qt::Key_0);
    EXPECT_DOUBLE_EQ(canvas.zoom(), 1.0);
    EXPECT_FALSE(scrolls());
    EXPECT_TRUE(folder.read(QStringLiteral("choices.ini")).contains("zoom=100"));

    // Ctrl with the wheel over the label.
    const QPointF over(40, 40);
    QWheelEvent wheel(over, canvas.mapToGlobal(over), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&canvas, &wheel);
    EXPECT_DOUBLE_EQ(canvas.zoom(), 1.5);
}

TEST_F(Zooming, FitAndTheRoomOfAnEnlargedWindow)
{
    runWide();
    LabelCanvas &canvas = main().canvas();
    const QRect areaBefore = area().geometry();
    const int panelBefore = panel().x();
    main().resize(main().size() + QSize(300, 200));
    QCoreApplication::processEvents();
    EXPECT_EQ(area().width(), areaBefore.width() + 300);
    EXPECT_EQ(area().height(), areaBefore.height() + 200);
    EXPECT_EQ(panel().x(), panelBefore + 300);
    EXPECT_GT(main().sizeBar().y(), area().geometry().bottom());

    QComboBox &box = main().sizeBar().zoomBox();
    box.setCurrentIndex(4);
    Q_EMIT box.activated(4);
    EXPECT_EQ(box.currentText(), QStringLiteral("Fit"));
    EXPECT_GT(canvas.zoom(), 1.0);
    EXPECT_FALSE(scrolls());
    // The whole label fits, and only just: a little larger would not.
    const QSize shown = canvas.labelSizePixels();
    EXPECT_LE(shown.width(), area().width());
    EXPECT_LE(shown.height(), area().height());
    EXPECT_TRUE(shown.width() >= area().width() - 2 || shown.height() >= area().height() - 2);
    EXPECT_TRUE(folder.read(QStringLiteral("choices.ini")).contains("zoom=fit"));
}

TEST_F(Zooming, TheNextStartShowsTheZoomChosenLast)
{
    runWide("zoom=200\r\n");
    EXPECT_DOUBLE_EQ(main().canvas().zoom(), 2.0);
    EXPECT_EQ(main().sizeBar().zoomBox().currentText(), QStringLiteral("200 %"));
}

} // namespace
} // namespace tw::test
