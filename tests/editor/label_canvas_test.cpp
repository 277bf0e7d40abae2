#include "editor/ui/label_canvas.h"

#include "document/label_document.h"

#include <QCoreApplication>
#include <QImage>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace tw {
namespace {

// The widget point of a place on the label, in twips from the picture's corner.
QPoint at(double leftTwips, double topTwips)
{
    // The caption strip takes the top of the widget, so only the vertical coordinate is shifted by
    // its height.
    return QPoint(pixelsFromTwips(leftTwips), LabelCanvas::captionHeight() + pixelsFromTwips(topTwips));
}

class LabelCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.edit(EditMarks::none(), [&](LabelDocument &d) { d.pictureWidthTwips = 3000; });
        session.edit(EditMarks::none(), [&](LabelDocument &d) { d.pictureHeightTwips = 1500; });
        for (int i = 0; i < fieldCount; ++i)
            session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[i].visible = false; });
        place(1, 300, 150, 900, 300);
        place(2, 900, 300, 900, 300); // overlaps field 1 from (900, 300) to (1200, 450)
        place(6, 1500, 900, 600, 300);
        session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[6].visible = false; });
        canvas.resize(pixelsFromTwips(3000), LabelCanvas::captionHeight() + pixelsFromTwips(1500));
        canvas.show();
    }

    void place(int i, double left, double top, double width, double height)
    {
        session.edit(EditMarks::none(), [&](LabelDocument &d) {
            TextField &f = d.fields[i];
            f.left = left;
            f.top = top;
            f.width = width;
            f.height = height;
            f.visible = true;
        });
    }

    LabelSession session;
    // Members are built in the order they are declared: the canvas needs the session, and the
    // spies need the canvas.
    LabelCanvas canvas {session};
    QSignalSpy fields {&canvas, &LabelCanvas::fieldClicked};
    QSignalSpy signature {&canvas, &LabelCanvas::signatureClicked};
};

TEST_F(LabelCanvasTest, AClickOnAShownFieldChoosesIt)
{
    struct Case
    {
        const char *what;
        QPoint point;
        int field; // -1: no field
    };
    // Field 1 spans (300, 150) to (1200, 450), field 2 (900, 300) to (1800, 600) and hidden field
    // 6 (1500, 900) to (2100, 1200). So (1000, 400) lies in both 1 and 2, and the higher number
    // wins.
    const Case cases[] = {
        {"inside field 1", at(450, 225), 1},
        {"where 1 and 2 overlap: the one drawn on top", at(1000, 400), 2},
        {"a hidden field", at(1800, 1000), -1},
        {"the bare picture", at(2700, 1300), -1},
        {"the caption strip above the picture", QPoint(30, 5), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The spy is shared by the cases, so clicks counted earlier must go before the next one.
        fields.clear();
        EXPECT_EQ(canvas.fieldAt(c.point), c.field);
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, c.point);
        if (c.field < 0) {
            EXPECT_TRUE(fields.isEmpty());
        } else {
            ASSERT_EQ(fields.size(), 1);
            EXPECT_EQ(fields.first().first().toInt(), c.field);
        }
    }
    EXPECT_TRUE(signature.isEmpty());
}

TEST_F(LabelCanvasTest, APressAloneOrDraggedAwayChoosesNothing)
{
    QTest::mousePress(&canvas, Qt::LeftButton, {}, at(450, 225));
    EXPECT_TRUE(fields.isEmpty()); // mouse-down does nothing
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at(2700, 1300));
    EXPECT_TRUE(fields.isEmpty());

    QTest::mousePress(&canvas, Qt::LeftButton, {}, at(2700, 1300));
    // The release is on field 1 but the press was not, so both ends of a click have to agree.
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at(450, 225)); // dragged onto a field
    EXPECT_TRUE(fields.isEmpty());

    QTest::mouseClick(&canvas, Qt::RightButton, {}, at(450, 225));
    EXPECT_TRUE(fields.isEmpty());
}

// Over a field, and over the signature once it is selected, the pointer says it can be moved.
TEST_F(LabelCanvasTest, TheMoveCursorShowsOverWhatADragMoves)
{
    session.edit(EditMarks::none(), [](LabelDocument &d) {
        d.signatureBox = SignatureBox {2000, 1000, 450, 300};
        d.signatureFile = QStringLiteral("sigs/signature.gif");
    });
    const auto cursorAt = [this](QPoint p) {
        QTest::mouseMove(&canvas, p);
        return canvas.cursor().shape();
    };
    EXPECT_EQ(cursorAt(at(450, 225)), Qt::SizeAllCursor);
    EXPECT_EQ(cursorAt(at(2100, 1100)), Qt::ArrowCursor);
    EXPECT_EQ(cursorAt(at(2700, 100)), Qt::ArrowCursor);
    session.selectSignature();
    EXPECT_EQ(cursorAt(at(2100, 1100)), Qt::SizeAllCursor);
}

// One drag is one signal run with one number; the next drag has the next.
TEST_F(LabelCanvasTest, ADragSelectsTheFieldAndMovesItByThePointersWay)
{
    QSignalSpy dragged(&canvas, &LabelCanvas::fieldDragged);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, at(450, 225));
    QTest::mouseMove(&canvas, at(450, 225) + QPoint(4, 0)); // within the drag distance: nothing yet
    EXPECT_TRUE(dragged.isEmpty());
    QTest::mouseMove(&canvas, at(450, 225) + QPoint(20, 10));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at(450, 225) + QPoint(20, 10));
    ASSERT_EQ(fields.size(), 1); // selected once, at the drag's start, not again by the release
    EXPECT_EQ(fields.first().first().toInt(), 1);
    ASSERT_EQ(dragged.size(), 1);
    EXPECT_EQ(dragged.first().at(0).toInt(), 1);
    EXPECT_EQ(dragged.first().at(1).toPointF(), QPointF(300 + 300, 150 + 150));
    const int first = dragged.first().at(2).toInt();

    QTest::mousePress(&canvas, Qt::LeftButton, {}, at(450, 225));
    QTest::mouseMove(&canvas, at(450, 225) + QPoint(0, 30));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at(450, 225) + QPoint(0, 30));
    ASSERT_EQ(dragged.size(), 2);
    EXPECT_EQ(dragged.last().at(2).toInt(), first + 1);
}

// The same painter at 200 %: what a place of the label shows at 100 % it shows at twice the
// distance from the corner, the picture smoothly scaled, the highlight and the text colour alike.
TEST_F(LabelCanvasTest, AtTwoHundredPercentThePixelProbesAreTheHundredPercentOnesScaled)
{
    QImage picture(4, 2, QImage::Format_RGB32);
    const QColor quarters[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            picture.setPixelColor(x, y, quarters[x / 2 + 2 * y]);
    session.pictures().insert(QStringLiteral("working.gif"), picture);
    session.edit(EditMarks::none(), [](LabelDocument &d) { d.pictureFile = QStringLiteral("working.gif"); });
    session.selectField(1);

    const auto shot = [this](double zoom) {
        canvas.setZoom(zoom);
        canvas.resize(canvas.labelSizePixels());
        return canvas.grab().toImage();
    };
    const QImage at100 = shot(1.0);
    const QImage at200 = shot(2.0);
    EXPECT_EQ(at200.width() - 1, 2 * (at100.width() - 1));
    const auto probe = [](const QImage &image, double zoom, QPointF twips) {
        return image.pixelColor(int(twips.x() / twipsPerPixel * zoom),
                                LabelCanvas::captionHeight() + int(twips.y() / twipsPerPixel * zoom));
    };
    const QPointF places[] = {
        {375, 1125},  // the blue quarter, left of the bottom half
        {2250, 375},  // the green quarter
        {750, 1350},  // blue again
        {2250, 1125}, // yellow
        {150, 650},   // the red quarter, clear of the fields
        {2900, 100},  // green near the corner
        {1150, 280},  // inside field 1's highlight, away from its text
    };
    // Within the rounding of a scaled picture.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
               && std::abs(a.blue() - b.blue()) <= 2;
    };
    for (const QPointF &place : places) {
        SCOPED_TRACE(testing::Message() << place.x() << ", " << place.y());
        EXPECT_TRUE(near(probe(at200, 2.0, place), probe(at100, 1.0, place)))
            << probe(at200, 2.0, place).name().toStdString() << " " << probe(at100, 1.0, place).name().toStdString();
    }
    EXPECT_TRUE(near(probe(at200, 2.0, {2250, 375}), QColor(Qt::green)));
    EXPECT_EQ(probe(at200, 2.0, {1150, 280}), QColor::fromRgb(0, 255, 255));
    // A drag at 200 % moves by the pointer's way in twips, half the pixels of 100 %.
    QSignalSpy dragged(&canvas, &LabelCanvas::fieldDragged);
    const QPoint grip(int(450 / 7.5), LabelCanvas::captionHeight() + int(225 / 7.5));
    QTest::mousePress(&canvas, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&canvas, grip + QPoint(40, 0));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, grip + QPoint(40, 0));
    ASSERT_EQ(dragged.size(), 1);
    EXPECT_EQ(dragged.first().at(1).toPointF(), QPointF(300 + 300, 150));
}

TEST_F(LabelCanvasTest, TheSignatureTakesAClickOnlyWhileItIsShown)
{
    session.edit(EditMarks::none(), [](LabelDocument &d) { d.signatureBox = SignatureBox {300, 150, 450, 300}; }); // over field 1
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, at(450, 225));
    EXPECT_TRUE(signature.isEmpty());
    ASSERT_EQ(fields.size(), 1);

    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.signatureFile = QStringLiteral("sigs/signature.gif"); });
    fields.clear();
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, at(450, 225));
    EXPECT_EQ(signature.size(), 1);
    EXPECT_TRUE(fields.isEmpty());
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, at(1100, 225)); // field 1 beside the signature
    EXPECT_EQ(fields.size(), 1);
}

// The pointer resting on the signature says what a click does there; on a field, the field's hint.
TEST_F(LabelCanvasTest, TheSignatureAndTheFieldsTellWhatAClickDoes)
{
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.signatureBox = SignatureBox {300, 150, 450, 300}; });
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.signatureFile = QStringLiteral("sigs/signature.gif"); });
    canvas.show();
    const auto tipAt = [this](QPoint point) {
        QHelpEvent help(QEvent::ToolTip, point, canvas.mapToGlobal(point));
        QCoreApplication::sendEvent(&canvas, &help);
        return QToolTip::text();
    };
    EXPECT_EQ(tipAt(at(450, 225)), QStringLiteral("Click here to select the Signature"));
    EXPECT_EQ(tipAt(at(1100, 225)), QStringLiteral("Click to EDIT this field."));
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.signatureFile.clear(); });
    EXPECT_EQ(tipAt(at(450, 225)), QStringLiteral("Click to EDIT this field."));
    QToolTip::hideText();
}

} // namespace
} // namespace tw
