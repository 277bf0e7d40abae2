// The sample library as the build drew it: every template must load the way the program
// loads it, and the names, sizes and pictures the program relies on must be there.

#include "document/label_document.h"
#include "document/template_files.h"
#include "document/value_forms.h"
#include "printing/saved_label_file.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace tw;

namespace {

// Both paths are string literals set by the build, so the tests look at the library of that build
// and not at an installed one.
const QString medium = QStringLiteral(TARNWICK_SAMPLE_MEDIUM);
const QString workfiles = QStringLiteral(TARNWICK_SAMPLE_WORKFILES);

// An unreadable file gives an empty array, which then fails the signature and content checks
// below.
QByteArray bytesOf(const QString &path) { return readWholeFile(path).value_or(QByteArray()); }

// Counts only pixels with an alpha of exactly 0. Partly transparent ones count as opaque, and a
// null image gives 0.
int transparentPixels(const QImage &image)
{
    // After the conversion an image without transparency has alpha 255 throughout, so it counts 0.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            n += qAlpha(argb.pixel(x, y)) == 0;
    return n;
}

struct Sample
{
    QByteArray stored;  // the .twl as it lies on the medium
    QImage picture;     // decoded as the loader decodes it
    // Empty when readLayout() could not make a record of the file's bytes.
    std::optional<LayoutRecord> layout;
    // Kept beside the decoded image because the GIF signature can only be checked on the raw
    // bytes.
    QByteArray thumbnailBytes;
    QImage thumbnail;
};

// Read once: every test looks at the same library.
const std::map<QString, Sample> &library()
{
    // A function-local static: the lambda runs on the first call, and later calls return the same
    // map.
    static const std::map<QString, Sample> samples = [] {
        std::map<QString, Sample> out;
        const QDir templates(medium + QStringLiteral("/templates"));
        // The .txc layout decides what counts as a template. A .twl or .gif with no layout beside
        // it is not seen here.
        for (const QString &file : templates.entryList({QStringLiteral("*.txc")}, QDir::Files)) {
            // Cuts off the four characters of ".txc": qrs_100.txc becomes qrs_100, the name its
            // picture and thumbnail share.
            const QString name = file.chopped(4);
            Sample s;
            s.stored = bytesOf(templates.filePath(name + QStringLiteral(".twl")));
            // If unscrambling fails the picture stays null and the template is still listed, so
            // the test that loads them all can report it by name.
            if (const auto decoded = unscramble(s.stored))
                s.picture = imageFromPictureBytes(*decoded);
            s.layout = readLayout(bytesOf(templates.filePath(file)));
            s.thumbnailBytes = bytesOf(templates.filePath(name + QStringLiteral(".gif")));
            s.thumbnail = QImage::fromData(s.thumbnailBytes);
            out.emplace(name, s);
        }
        return out;
    }();
    return samples;
}

TEST(SampleLibrary, EveryTemplateLoadsAsTheProgramLoadsIt)
{
    // Without this an empty folder would let the loop below pass with nothing checked.
    ASSERT_FALSE(library().empty()) << "nothing in " << qPrintable(medium);
    for (const auto &[name, s] : library()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(s.stored.startsWith("TWK"));
        // Has to stop the test here, because the shape below divides by the picture's height.
        ASSERT_FALSE(s.picture.isNull());
        ASSERT_TRUE(s.layout.has_value());
        EXPECT_EQ(splitLines(bytesOf(WorkingFolder(medium).layout(name))).size(), layoutLineCount);
        // The picture is stretched to the label, so it must have the label's shape.
        const double pictureShape = double(s.picture.width()) / s.picture.height();
        const double labelShape = s.layout->widthMm / s.layout->heightMm;
        // The tolerance is 2% of the label's own ratio. For a label of 70 by 45 mm the ratio is
        // 1.556, so a picture 350 pixels wide may be 221 to 229 pixels high.
        EXPECT_NEAR(pictureShape, labelShape, labelShape * 0.02);
        // Between 4 and 8 pixels per millimetre: 280 to 560 pixels for a label 70 mm wide.
        EXPECT_GE(s.picture.width(), s.layout->widthMm * 4);
        EXPECT_LE(s.picture.width(), s.layout->widthMm * 8);
        // The thumbnail is a plain, small GIF.
        EXPECT_TRUE(s.thumbnailBytes.startsWith("GIF8"));
        ASSERT_FALSE(s.thumbnail.isNull());
        EXPECT_GE(s.thumbnail.width(), 100);
        EXPECT_LE(s.thumbnail.width(), 150);
    }
}

// Names are looked up whole and with their case, so "Aeolian_88" is not satisfied by a file in
// other capitals.
TEST(SampleLibrary, HoldsTheNamesTheProgramReliesOn)
{
    const char *required[] = {
        // the fallback and the templates Uninstall keeps
        "_generic2", "88-note", "capitol", "melodee", "aguila", "amp_s1_321",
        // the wizard's examples and generic labels
        "amp_s3_12111101", "amp_s3_02000000", "amp_s3_03000000", "amp_s4_0200", "amp_s4_0300", "amp_s4_0400",
        "amp_s4_blue", "amp_s4_1201", "ampico_givens_lg", "ampico_klavier_jumbo", "ampico_artigraphic_lg_red",
        "ampico_aeo-amer_sm",
        // other makers
        "qrs_100", "Aeolian_88", "pianola_1", "rythmodik"};
    for (const char *name : required)
        EXPECT_TRUE(library().count(QString::fromLatin1(name))) << name;
    EXPECT_GE(library().size(), 60u);
}

// Whole names are compared here too, so "aeolian" on this list does not clash with the required
// "Aeolian_88".
TEST(SampleLibrary, HoldsNoNameTheStartDeletes)
{
    // Start-up deletes these from the templates folder; shipping one would lose it at once.
    for (const char *name : {"arista", "arista_italian", "apollo4", "qrs_gold", "qrs_large", "standard_65note2lg",
                             "amp_s3_32211108", "eighty-eight note", "imperial", "solo_apollo", "solo_apollo_2",
                             "qrs_solo_apollo", "aeolian"})
        EXPECT_FALSE(library().count(QString::fromLatin1(name))) << name;
}

// The first loops build all 18 Style 1 names from size, colour and company: amp_s1_321 is size 3,
// colour 2, company 1. The second part goes the other way and checks that the names found in the
// library fit their labels' measurements.
TEST(SampleLibrary, AmpicoNamesFollowTheWizardsScheme)
{
    // Every Style 1 answer finds a template.
    for (int size = 1; size <= 3; ++size)
        for (int colour = 1; colour <= 3; ++colour)
            for (int company = 1; company <= 2; ++company)
                EXPECT_TRUE(library().count(QStringLiteral("amp_s1_%1%2%3").arg(size).arg(colour).arg(company)))
                    << size << colour << company;

    // Counted so that the checks inside the branches cannot pass just because no name reached
    // them.
    int style2 = 0, style3 = 0, ampicoB = 0;
    for (const auto &[name, s] : library()) {
        SCOPED_TRACE(name.toStdString());
        const double height = s.layout->heightMm, width = s.layout->widthMm;
        if (name.startsWith(QLatin1String("amp_s2_"))) {
            ++style2;
            // The seven characters of the prefix and three more.
            EXPECT_EQ(name.size(), 10);
        } else if (name.startsWith(QLatin1String("amp_s3_"))) {
            ++style3;
            // The prefix and eight more characters, with an optional g at the end. The length is
            // asserted because name[8] is read next.
            ASSERT_TRUE(name.size() == 15 || (name.size() == 16 && name.endsWith(QLatin1Char('g'))));
            // The wizard sizes its preview by the 9th character: 2 square, 3 tall.
            if (name[8] == QLatin1Char('2')) {
                // In amp_s3_12111101 the character at index 8 is 2, so height and width may differ
                // by 5 mm at most.
                EXPECT_NEAR(height, width, 5);
            }
            if (name[8] == QLatin1Char('3')) {
                EXPECT_GT(height, width + 10);
            }
            if (name.size() == 16) { // only the Favorite Fifty comes on gold
                EXPECT_TRUE(name.endsWith(QLatin1String("08g")));
            }
        } else if (name.startsWith(QLatin1String("amp_s4_")) && name != QLatin1String("amp_s4_blue")) {
            // amp_s4_blue is left out because it has the right length but letters where the others
            // carry their digits.
            ++ampicoB;
            ASSERT_EQ(name.size(), 11);
            // The same place means something else here than in Style 3: a 3 stands for a small
            // label, so amp_s4_0300 may be at most 50 mm high, while amp_s3_03000000 must be tall.
            if (name[8] == QLatin1Char('3')) {
                EXPECT_LE(height, 50); // "Small"
            }
            if (name[8] == QLatin1Char('4')) {
                EXPECT_GT(height, width + 10); // "Tall"
            }
        } else if (name.startsWith(QLatin1String("amp_s1_"))) {
            EXPECT_EQ(name.size(), 10);
            // An equality, so it works both ways: size 1 must be at most 50 mm high, and sizes 2
            // and 3 must be higher than that.
            EXPECT_EQ(name[7] == QLatin1Char('1'), height <= 50) << "size 1 is the small Style 1 label";
        }
    }
    EXPECT_GE(style2, 4);
    EXPECT_GE(style3, 4);
    EXPECT_GE(ampicoB, 4);
}

// By height a label falls into exactly one of small, large and fullSheet. The other two counts
// overlap them: a label 50 mm high and 90 mm wide adds to small, exactly50 and wide.
TEST(SampleLibrary, SizesReachEveryKindOfSheet)
{
    int small = 0, large = 0, fullSheet = 0, exactly50 = 0, wide = 0;
    for (const auto &[name, s] : library()) {
        const double h = s.layout->heightMm;
        small += h <= 50;
        large += h > 50 && h <= 87;
        fullSheet += h > 87;
        exactly50 += h == 50;
        wide += s.layout->widthMm > 85;
    }
    EXPECT_GE(small, 5);
    EXPECT_GE(large, 5);
    EXPECT_GE(fullSheet, 1);
    EXPECT_GE(exactly50, 1) << "a label at the boundary, which still counts as small";
    EXPECT_GE(wide, 1);
}

// Measures each field against the label in twips, and each pair of visible fields against each
// other.
TEST(SampleLibrary, FieldsLieInsideTheLabelInTheStoredFonts)
{
    const std::set<QString> fonts = {QStringLiteral("Times New Roman"), QStringLiteral("Arial"),
                                     QStringLiteral("Courier New")};
    int centred = 0;
    for (const auto &[name, s] : library()) {
        SCOPED_TRACE(name.toStdString());
        const LayoutRecord &r = *s.layout;
        EXPECT_FALSE(r.field8Missing);
        // Fields are stored in twips and the label in millimetres. A millimetre is about 56.7
        // twips, so a 70 mm label is about 3969 wide.
        const double pictureW = twipsFromMm(r.widthMm), pictureH = twipsFromMm(r.heightMm);
        for (int i = 0; i < fieldCount; ++i) {
            SCOPED_TRACE(i);
            const TextField &f = r.fields[i].field;
            EXPECT_TRUE(r.fields[i].hasTop);
            // Fields from firstAddedField on must be there but hidden, so the overlap check
            // further down leaves them out.
            EXPECT_EQ(f.visible, i < firstAddedField);
            EXPECT_TRUE(fonts.count(f.fontName)) << f.fontName.toStdString();
            EXPECT_GE(f.fontSize, 7);
            EXPECT_LE(f.fontSize, 14);
            EXPECT_GE(f.top, 0);
            EXPECT_GE(f.left, 0);
            EXPECT_LE(f.top + f.height, pictureH);
            EXPECT_LE(f.left + f.width, pictureW);
            if (r.centred[i]) {
                ++centred;
                // Compared exactly, without a tolerance: a stored position even slightly off the
                // centre would differ from the one worked out here.
                EXPECT_EQ(f.left, centredLeft(pictureW, f.width)) << "the loader would move it";
            }
        }
        // The visible fields do not stand on each other.
        for (int a = 0; a < firstAddedField; ++a)
            for (int b = a + 1; b < firstAddedField; ++b) {
                const TextField &fa = r.fields[a].field, &fb = r.fields[b].field;
                // Two boxes are apart when one ends before the other starts, downwards or across.
                // Touching is allowed: a field at top 100 and 260 high ends at 360, so one
                // starting at 360 is clear of it, while one at 359 must be clear sideways.
                const bool apart = fa.top + fa.height <= fb.top || fb.top + fb.height <= fa.top
                    || fa.left + fa.width <= fb.left || fb.left + fb.width <= fa.left;
                EXPECT_TRUE(apart) << a << " and " << b;
            }
    }
    // Shows that the centring check above ran for at least one field.
    EXPECT_GT(centred, 0);
}

// A background colour of 0 marks a fixed label. The first check compares two yes-or-no answers, so
// it fails both for a fixed label with a see-through pixel and for a recolourable one without any.
TEST(SampleLibrary, BackgroundsShowWhereThePictureIsTransparent)
{
    int fixed = 0, textured = 0;
    for (const auto &[name, s] : library()) {
        SCOPED_TRACE(name.toStdString());
        const LayoutRecord &r = *s.layout;
        // A recolourable label must let its background colour through somewhere; a fixed one
        // has nothing to let through.
        EXPECT_EQ(transparentPixels(s.picture) > 0, r.backgroundColor != 0);
        EXPECT_LE(r.backgroundColor, 0xFFFFFF);
        fixed += r.backgroundColor == 0;
        if (r.textureName != QLatin1String("none")) {
            ++textured;
            // A texture lies behind the picture too, so it needs a label that lets its background
            // through.
            EXPECT_NE(r.backgroundColor, 0);
            // The texture files belong to the working files, not to the medium the layouts are
            // read from.
            EXPECT_TRUE(QFileInfo::exists(workfiles + QStringLiteral("/bg/") + r.textureName))
                << r.textureName.toStdString();
        }
    }
    EXPECT_GE(fixed, 3);
    EXPECT_GE(textured, 3);
}

TEST(SampleLibrary, SomePicturesEndInOtherBytesThanTheTrailerAndStillShow)
{
    // Looks at the stored bytes, before unscrambling. The two-byte ending is given with its length
    // because it starts with a zero byte; read as a plain C string it would be empty, and
    // everything ends with an empty string.
    int odd = 0;
    for (const auto &[name, s] : library())
        if (!s.stored.endsWith(QByteArray("\0;", 2))) {
            ++odd;
            EXPECT_FALSE(s.picture.isNull()) << name.toStdString();
        }
    EXPECT_GE(odd, 1);
}

TEST(SampleLibrary, SignaturesAreTransparentStrokes)
{
    const QDir sigs(medium + QStringLiteral("/sigs"));
    const QStringList files = sigs.entryList(QDir::Files);
    EXPECT_GE(files.size(), 3);
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const QImage image(sigs.filePath(file));
        ASSERT_FALSE(image.isNull());
        // Ink is whatever is not fully transparent. In an image of 200 by 60 pixels, 12000 in all,
        // it must come to between 201 and 2999 pixels.
        const int ink = image.width() * image.height() - transparentPixels(image);
        EXPECT_GT(ink, 200);
        EXPECT_LT(ink, image.width() * image.height() / 4) << "mostly transparent ground";
    }
}

TEST(WorkingFolderFiles, PicturesAndPagesAreThere)
{
    struct Expected
    {
        const char *path;
        // A 0 here switches off the check of the height as well, since the two are compared
        // together.
        int width; // 0: any size
        int height;
    };
    const Expected expected[] = {
        {"blank.gif", 0, 0},
        {"blank_white.gif", 0, 0},
        {"bg3.gif", 0, 0},
        {"pictures/swatch_sheet.gif", 657, 862},
        {"pictures/repair_templates.gif", 357, 153},
        {"pictures/splash_logo.gif", 0, 0},
        {"pictures/wizard_logo.gif", 0, 0},
        {"pictures/wizard_style1.gif", 0, 0},
        {"pictures/wizard_style2.gif", 0, 0},
        {"pictures/wizard_style3.gif", 0, 0},
        {"pictures/wizard_ampico_b.gif", 0, 0},
    };
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.path);
        const QString path = workfiles + QLatin1Char('/') + QLatin1String(e.path);
        // Matches both GIF87a and GIF89a.
        EXPECT_TRUE(bytesOf(path).startsWith("GIF8"));
        const QImage image(path);
        ASSERT_FALSE(image.isNull());
        if (e.width) {
            EXPECT_EQ(image.size(), QSize(e.width, e.height));
        }
    }
    for (int n = 1; n <= 10; ++n) {
        // The number is padded to two digits, giving texture01.gif up to texture10.gif.
        const QString path = workfiles + QStringLiteral("/bg/texture%1.gif").arg(n, 2, 10, QLatin1Char('0'));
        EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
    }
    for (const char *page : {"main_instructions.html", "inst3.html", "inst4.html", "inst5.html", "inst8.html",
                             "inst9.html", "inst10.html", "inst11.html"}) {
        // A page that cannot be read gives empty bytes and fails on the missing title.
        const QByteArray html = bytesOf(workfiles + QStringLiteral("/instructions/") + QLatin1String(page));
        EXPECT_TRUE(html.contains("<title>") && html.contains("Tarnwick")) << page;
    }
}

TEST(WorkingFolderFiles, SwatchSheetShowsEachColourInItsPlace)
{
    // Red, green and blue, indexed by row and then by column as the swatches stand on the sheet.
    const int colours[11][4][3] = {
        {{255, 236, 191}, {238, 237, 232}, {233, 230, 224}, {233, 233, 233}},
        {{255, 240, 204}, {234, 233, 227}, {226, 233, 228}, {237, 241, 239}},
        {{255, 244, 221}, {240, 239, 236}, {233, 232, 240}, {237, 232, 228}},
        {{255, 249, 234}, {244, 243, 240}, {222, 217, 225}, {236, 234, 230}},
        {{250, 236, 191}, {209, 215, 204}, {240, 236, 239}, {233, 230, 224}},
        {{250, 240, 204}, {224, 228, 220}, {202, 189, 166}, {232, 228, 219}},
        {{250, 244, 221}, {235, 237, 233}, {219, 206, 187}, {238, 234, 227}},
        {{250, 249, 234}, {242, 243, 241}, {216, 209, 194}, {240, 238, 232}},
        {{224, 217, 201}, {226, 232, 221}, {222, 210, 197}, {241, 238, 231}},
        {{238, 235, 227}, {238, 243, 237}, {239, 239, 239}, {238, 232, 227}},
        {{241, 241, 235}, {235, 232, 231}, {233, 231, 226}, {255, 233, 220}},
    };
    // The gaps between swatches are uneven, 163, 162 and 165 pixels across, so the corners are
    // listed and not worked out from a step.
    const int lefts[4] = {8, 171, 333, 498};
    const int tops[11] = {33, 105, 181, 258, 333, 410, 483, 556, 627, 701, 775};
    // RGB32 makes the pixels opaque, so they can be compared directly with qRgb(), which also
    // gives full alpha.
    const QImage sheet = QImage(workfiles + QStringLiteral("/pictures/swatch_sheet.gif")).convertToFormat(QImage::Format_RGB32);
    // Asserted first so that the probes stay inside the image. The lowest row is read down to 775
    // + 55 = 830 and the last column across to 498 + 152 = 650.
    ASSERT_EQ(sheet.size(), QSize(657, 862));
    for (int row = 0; row < 11; ++row)
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row + 1 << " column " << column + 1);
            const int left = lefts[column], top = tops[row];
            const int *c = colours[row][column];
            // Inside, above the digits in the lower left, the colour exactly.
            EXPECT_EQ(sheet.pixel(left + 76, top + 15), qRgb(c[0], c[1], c[2]));
            EXPECT_EQ(sheet.pixel(left + 140, top + 45), qRgb(c[0], c[1], c[2]));
            // The one-pixel black border on all four sides, white just outside it.
            EXPECT_EQ(sheet.pixel(left, top + 27), qRgb(0, 0, 0));
            // With its border a swatch is 152 pixels wide and 55 high, so its last column is left
            // + 151 and its last row top + 54.
            EXPECT_EQ(sheet.pixel(left + 151, top + 27), qRgb(0, 0, 0));
            EXPECT_EQ(sheet.pixel(left + 76, top), qRgb(0, 0, 0));
            EXPECT_EQ(sheet.pixel(left + 76, top + 54), qRgb(0, 0, 0));
            EXPECT_EQ(sheet.pixel(left + 76, top + 55), qRgb(255, 255, 255));
            EXPECT_EQ(sheet.pixel(left + 152, top + 27), qRgb(255, 255, 255));
            // One pixel in from the corner must not be black, or the border would be thicker than
            // one pixel.
            EXPECT_NE(sheet.pixel(left + 1, top + 1), qRgb(0, 0, 0));
        }
}

} // namespace

// The author's "qtm" copies these into "small": each must be a small saved label of a
// template the library has, named by the saved-label rule.
TEST(SampleLibrary, SampleSavedLabelsAreSmallLabelsOfItsTemplates)
{
    const QDir samples(workfiles + QStringLiteral("/sample_labels_2_send_w_prog"));
    const QStringList names = savedLabelNames(samples.path());
    // Also keeps the loop from passing on an empty or absent folder.
    ASSERT_GE(names.size(), 3);
    for (const QString &name : names) {
        QString error;
        const auto label = readSavedLabelFile(samples.filePath(name), &error);
        ASSERT_TRUE(label) << name.toStdString() << ": " << error.toStdString();
        // The template is taken from the file's name alone, so a badly named label fails at the
        // lookup below.
        const QString templateName = templateOfSavedLabel(name);
        ASSERT_TRUE(library().count(templateName)) << templateName.toStdString();
        const auto &layout = library().at(templateName).layout;
        ASSERT_TRUE(layout);
        EXPECT_LE(layout->heightMm, 50);
        // The box stored in the label must be the template's own height, converted to twips the
        // same way.
        EXPECT_EQ(label->boxHeightTwips, twipsFromMm(layout->heightMm));
        // Builds the name again from the template and the first two fields. It must come out
        // identical, so changing either text in a sample means renaming its file.
        EXPECT_EQ(name, savedLabelFileName(templateName, label->fields[0].text, label->fields[1].text));
        EXPECT_FALSE(label->fields[1].text.startsWith(QStringLiteral("Main Title")));
    }
}
