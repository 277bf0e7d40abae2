/*
 * Pins down how a label's look is chosen: background colour, textures and pictures read from disk,
 * and the size and place of the signature box. The colour and signature tests work on plain
 * values. A SignatureBox is changed in place, so a later call starts from what the earlier one
 * left. The file tests each build their own temporary folder and hand it over as a WorkingFolder
 * or a full path, so no test depends on another.
 */
#include "editor/label_look_rules.h"
#include "editor/signature_rules.h"

#include "support/template_fixture.h"
#include "support/temp_folder.h"

#include <QDir>

#include <cmath>

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(LookCommands, ColorAndTextureFollowTheBackgroundColour)
{
    LabelDocument doc;
    doc.backgroundColor = 0;
    // Colour 0 (black) leaves just the third flag set, while 1, the smallest non-black value, sets
    // all three.
    EXPECT_EQ(lookCommandsAfterLoad(doc), (LookCommands {false, false, true}));
    doc.backgroundColor = 1;
    EXPECT_EQ(lookCommandsAfterLoad(doc), (LookCommands {true, true, true}));
    EXPECT_EQ(LookCommands {}, (LookCommands {false, false, false}));
}

TEST(LookCommands, BlackIsRefusedAsBackgroundOutsideAuthorMode)
{
    EXPECT_TRUE(backgroundColorRefused(0, false));
    EXPECT_FALSE(backgroundColorRefused(0, true));
    EXPECT_FALSE(backgroundColorRefused(1, false));
    // 16777215 is 0xFFFFFF, white, the top of the 24-bit range; with 1 above it shows that 0 alone
    // is turned down.
    EXPECT_FALSE(backgroundColorRefused(16777215, false));
    EXPECT_EQ(blackBackgroundMessage, QStringLiteral("You cannot use black as a background color."));
}

TEST(Textures, TheGifFilesOfBgAreOffered)
{
    test::TempFolder folder;
    // No bg folder exists yet, and that must give an empty list, not a failure.
    EXPECT_TRUE(textureNames(WorkingFolder(folder.path())).isEmpty());
    folder.write(QStringLiteral("bg/texture02.gif"), test::solidGif(2, 2));
    // The upper-case extension must match too, and the name comes back with its case as on disk.
    folder.write(QStringLiteral("bg/Texture01.GIF"), test::solidGif(2, 2));
    folder.write(QStringLiteral("bg/notes.txt"), "not a texture");
    // A directory whose name ends in .gif must not be listed as a texture.
    QDir(folder.path()).mkpath(QStringLiteral("bg/folder.gif"));
    EXPECT_EQ(textureNames(WorkingFolder(folder.path())),
              (QStringList{QStringLiteral("Texture01.GIF"), QStringLiteral("texture02.gif")}));
}

TEST(LabelPictures, OnlyAReadablePictureIsLaidOnTheLabel)
{
    test::TempFolder folder;
    folder.write(QStringLiteral("good.gif"), test::solidGif(4, 2));
    // Starts with a GIF signature but holds no image data, so looking at the first bytes alone
    // would wrongly accept it.
    folder.write(QStringLiteral("broken.gif"), "GIF89a and then nothing a picture needs");
    folder.write(QStringLiteral("run.sh"), "#!/bin/sh\necho hello\n");

    const PictureRead good = readLabelPicture(folder.file(QStringLiteral("good.gif")), QStringLiteral("texture"));
    EXPECT_TRUE(good.ok());
    EXPECT_EQ(good.image.size(), QSize(4, 2));

    // Three ways to fail: undecodable data, a file that is no picture, and missing.gif, which is
    // never written. Each message must name both the file and the kind of picture asked for.
    for (const char *name : {"broken.gif", "run.sh", "missing.gif"}) {
        SCOPED_TRACE(name);
        const PictureRead bad = readLabelPicture(folder.file(QString::fromLatin1(name)), QStringLiteral("signature"));
        EXPECT_FALSE(bad.ok());
        EXPECT_TRUE(bad.message.contains(QString::fromLatin1(name))) << bad.message.toStdString();
        EXPECT_TRUE(bad.message.contains(QStringLiteral("signature")));
    }
    EXPECT_FALSE(readLabelPicture(folder.path(), QStringLiteral("texture")).ok());

    EXPECT_TRUE(isPlainPictureName(QStringLiteral("texture01.gif")));
    // Separators of either style, a drive colon, ".." and the empty name are all refused, so an
    // accepted name can't lead out of its folder.
    for (const char *name : {"", "..", "../twl.ini", "bg/x.gif", "c:x.gif", "a\\b.gif"})
        EXPECT_FALSE(isPlainPictureName(QString::fromLatin1(name))) << name;
}

TEST(SignaturePlace, ANewSignatureStands50TwipsAboveTheBottomAndCentred)
{
    // A label 50 mm high and 62 mm wide.
    const int w = twipsFromMm(62), h = twipsFromMm(50);
    // ASSERT stops the test here, since the positions below are worked out from these two rounded
    // sizes.
    ASSERT_EQ(w, 3515);
    ASSERT_EQ(h, 2835);
    SignatureBox box;
    EXPECT_EQ(box.width, 2175);
    EXPECT_EQ(box.height, 525);
    placeNewSignature(box, w, h);
    // 2835 - 525 - 50 = 2260 for the top, and (3515 - 2175) / 2 = 670 for the left.
    EXPECT_EQ(box.top, 2260);
    EXPECT_EQ(box.left, 670);
    EXPECT_EQ(box.width, 2175);
    EXPECT_EQ(box.height, 525);

    // The next signature keeps the size the box has been given.
    scaleSignature(box, +1);
    // One step up gives 2392.5 x 577.5. Placing must keep that size and work out the position from
    // it, not from the default 2175 x 525.
    const double width = box.width, height = box.height;
    placeNewSignature(box, w, h);
    EXPECT_EQ(box.width, width);
    EXPECT_EQ(box.height, height);
    EXPECT_DOUBLE_EQ(box.top, h - height - 50);
    EXPECT_DOUBLE_EQ(box.left, (w - width) / 2);
}

TEST(SignatureSize, TwoStepsScaleBy121Or081AboutTheCentreLine)
{
    // Steps compound: 1.1 x 1.1 = 1.21 and 0.9 x 0.9 = 0.81, so a step up followed by a step down
    // does not restore the size.
    for (const auto &[direction, factor] : {std::pair {+1, 1.21}, std::pair {-1, 0.81}}) {
        SCOPED_TRACE(direction);
        SignatureBox box {670, 2260, 2175, 525};
        const double centre = box.left + box.width / 2;
        scaleSignature(box, direction);
        scaleSignature(box, direction);
        EXPECT_NEAR(box.width, 2175 * factor, 1e-6);
        EXPECT_NEAR(box.height, 525 * factor, 1e-6);
        // The centre may drift by up to 2 twips over the two steps, whereas the size must match
        // almost exactly.
        EXPECT_NEAR(box.left + box.width / 2, centre, 2);
        // The top stays fixed, so the height changes at the bottom edge.
        EXPECT_EQ(box.top, 2260);
    }
}

TEST(SignatureMoves, TheMoveTableOfTheFieldsAppliesToTheBox)
{
    // W x H = 3000 x 1500.
    struct Case
    {
        const char *what;
        SignatureBox start;
        MoveDirection direction;
        ClickKind kind;
        // Counts for single clicks up and down only; the sideways rows move by 20 although the
        // step is 10.
        int step;
        double left, top; // afterwards
    };
    // Boxes are left, top, width, height. Up and left need more room than the move itself: top 10
    // with step 10 stays, and left 20 stays while 25 goes to 5. Right tests the edge before
    // moving: 1995 + 1000 = 2995 is inside 3000, so the box goes to 2015 and its right edge ends
    // at 3015. At 2000 the edge is already reached and nothing moves.
    const Case cases[] = {
        {"up click by the step", {500, 100, 1000, 300}, MoveDirection::Up, ClickKind::Click, 10, 500, 90},
        {"up click stops short of the top", {500, 10, 1000, 300}, MoveDirection::Up, ClickKind::Click, 10, 500, 10},
        {"up double-click by 20", {500, 100, 1000, 300}, MoveDirection::Up, ClickKind::DoubleClick, 10, 500, 80},
        {"down click while inside", {500, 1100, 1000, 300}, MoveDirection::Down, ClickKind::Click, 10, 500, 1110},
        {"down click at the bottom", {500, 1200, 1000, 300}, MoveDirection::Down, ClickKind::Click, 10, 500, 1200},
        {"down double-click by 20", {500, 100, 1000, 300}, MoveDirection::Down, ClickKind::DoubleClick, 10, 500, 120},
        {"left by 20", {25, 100, 1000, 300}, MoveDirection::Left, ClickKind::Click, 10, 5, 100},
        {"left stops short of the edge", {20, 100, 1000, 300}, MoveDirection::Left, ClickKind::DoubleClick, 10, 20, 100},
        {"right by 20 while inside", {1995, 100, 1000, 300}, MoveDirection::Right, ClickKind::Click, 10, 2015, 100},
        {"right at the edge", {2000, 100, 1000, 300}, MoveDirection::Right, ClickKind::Click, 10, 2000, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Works on a copy, so c.start still holds the size that a move must leave alone.
        SignatureBox box = c.start;
        moveSignature(box, c.direction, c.kind, c.step, 3000, 1500);
        EXPECT_EQ(box.left, c.left);
        EXPECT_EQ(box.top, c.top);
        EXPECT_EQ(box.width, c.start.width);
        EXPECT_EQ(box.height, c.start.height);
    }
}

TEST(Signatures, EveryFileOfSigsIsOffered)
{
    test::TempFolder folder;
    EXPECT_TRUE(signatureNames(WorkingFolder(folder.path())).isEmpty());
    folder.write(QStringLiteral("sigs/joplin.gif"), test::solidGif(2, 2));
    // The content is no bitmap, yet the name is listed: unlike textures, signatures are not
    // limited to .gif, and listing does not check that the picture can be read.
    folder.write(QStringLiteral("sigs/Gershwin.bmp"), "x");
    EXPECT_EQ(signatureNames(WorkingFolder(folder.path())),
              (QStringList{QStringLiteral("Gershwin.bmp"), QStringLiteral("joplin.gif")}));
    EXPECT_EQ(signaturePath(WorkingFolder(folder.path()), QStringLiteral("joplin.gif")),
              folder.file(QStringLiteral("sigs/joplin.gif")));
}

} // namespace
} // namespace tw
