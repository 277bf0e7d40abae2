/*
 * Loads single saved labels as the batch print does and checks what comes back for a whole label,
 * one without a signature, one whose signature file is gone and some that cannot be used. One
 * BatchPictures serves the whole run, so the results also show that a signature does not leak into
 * the next label.
 */
#include "printing/batch_labels.h"

#include "document/template_files.h"

#include "support/temp_folder.h"
#include "support/template_fixture.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

// Separates the three parts of a saved label's file name; the first part names the template whose
// picture is loaded.
const QString S = QString::fromLatin1(" \x7f ");

SavedLabel plainLabel()
{
    SavedLabel label;
    label.boxWidthTwips = 3969;
    label.boxHeightTwips = 2551;
    return label;
}

} // namespace

TEST(BatchLabels, EachSlotGetsItsOwnPictureAndSignatureOrNone)
{
    test::TempFolder work;
    test::writeTemplate(work, QStringLiteral("T"));
    // A template whose picture file is a plain GIF is taken as it is.
    work.write("templates/P.twl", test::solidGif(3, 2, Qt::red));
    work.write("sigs/sig1.gif", test::solidGif(4, 1));

    SavedLabel signedLabel = plainLabel();
    // The folder in this path is not one the test makes: the file is found by its last part,
    // "sig1.gif", in the working folder's "sigs".
    signedLabel.signature = SavedSignature {QStringLiteral("C:\\Tarnwick\\sigs\\sig1.gif"), 10, 20, 900, 300};
    SavedLabel lostSignature = plainLabel();
    lostSignature.signature = SavedSignature {QStringLiteral("C:\\Tarnwick\\sigs\\gone.gif"), 10, 20, 900, 300};
    work.write("small/T" + S + "1" + S + "a", composeSavedLabel(signedLabel));
    work.write("small/T" + S + "2" + S + "b", composeSavedLabel(plainLabel()));
    work.write("small/P" + S + "3" + S + "c", composeSavedLabel(lostSignature));
    work.write("small/Gone" + S + "4" + S + "d", composeSavedLabel(plainLabel()));
    work.write("small/T" + S + "5" + S + "e", "cut off\r\n");

    BatchPictures pictures(WorkingFolder(work.path()));
    const BatchLabel first =
        loadBatchLabel(work.file("small/T" + S + "1" + S + "a"), WorkingFolder(work.path()), pictures);
    ASSERT_TRUE(first.label);
    EXPECT_FALSE(first.picture.isNull());
    EXPECT_EQ(first.signature.width(), 4);
    EXPECT_TRUE(first.problem.isEmpty());

    // The next label, in the same slot of the next sheet, has no signature of its own.
    const BatchLabel second =
        loadBatchLabel(work.file("small/T" + S + "2" + S + "b"), WorkingFolder(work.path()), pictures);
    ASSERT_TRUE(second.label);
    EXPECT_TRUE(second.signature.isNull());
    EXPECT_EQ(second.picture, first.picture);

    const BatchLabel plain =
        loadBatchLabel(work.file("small/P" + S + "3" + S + "c"), WorkingFolder(work.path()), pictures);
    ASSERT_TRUE(plain.label);
    EXPECT_EQ(plain.picture.size(), QSize(3, 2));
    EXPECT_TRUE(plain.signature.isNull());
    // A lost signature is reported but does not stop the label: label and picture are still there
    // to print.
    EXPECT_TRUE(plain.problem.contains(QStringLiteral("without its signature")));

    // Three ways to fail: no template for the name, a file that ends too early, and no file at
    // all. Each gives no picture and a reason.
    for (const QString &name : {"Gone" + S + "4" + S + "d", "T" + S + "5" + S + "e", QStringLiteral("missing")}) {
        const BatchLabel out = loadBatchLabel(work.file("small/" + name), WorkingFolder(work.path()), pictures);
        EXPECT_TRUE(out.picture.isNull()) << name.toStdString();
        EXPECT_FALSE(out.label.has_value() && !out.picture.isNull());
        EXPECT_FALSE(out.problem.isEmpty());
    }
    // The editor's working picture is not touched.
    EXPECT_FALSE(work.exists("working.gif"));
}
