/*
 * Runs a template loader against a temporary folder, a scripted platform and a view that only
 * records, then checks the result code, the label session, the files on disk and the order of the
 * view's calls. A typical test writes template files, queues the answers and expected messages,
 * and calls the fixture's load, which rebuilds the catalogue and hands the request to the loader.
 * Answers must be queued beforehand, because a load runs through its questions to the end before
 * it returns. Session, settings store and view live as long as one test, so a second load in the
 * same test starts from what the first one left.
 */
#include "document/configuration.h"
#include "document/template_loader.h"

#include "document/template_catalogue.h"
#include "document/template_files.h"
#include "document/value_forms.h"
#include "document/settings_store.h"
#include "support/fake_platform.h"
#include "support/qt_printers.h"
#include "support/template_fixture.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using test::FakePlatform;
using test::TempFolder;
using A = MessageBoxes::Answer;

// Records what the loader asked of the windows.
class FakeView : public LoaderView
{
public:
    QString text;
    // One log in call order, so tests can compare the sequence as well as the content. The two
    // marker setters leave no entry here; their effect is read from plainMarker and authorMarker.
    QStringList calls;
    LoaderGeometry geometry;
    QString sizeText, classText;
    bool plainMarker = false;
    QString authorMarker;

    void setListText(const QString &t) override
    {
        text = t;
        calls << QStringLiteral("list ") + t;
    }
    void showBusy(const QString &t) override { calls << QStringLiteral("busy ") + t; }
    void abandonBusy() override { calls << QStringLiteral("abandon"); }
    void applyGeometry(const LoaderGeometry &g, const QString &s, const QString &c) override
    {
        // A later load overwrites these three, so they describe the last geometry applied.
        geometry = g;
        sizeText = s;
        classText = c;
        calls << QStringLiteral("geometry");
    }
    int frameExtraHeight() const override { return 0; }
    void setPlainPictureMarker(bool shown) override { plainMarker = shown; }
    void labelLoaded() override { calls << QStringLiteral("loaded"); }
    void showLoadedLabel() override { calls << QStringLiteral("shown"); }
    void setAuthorMarker(const QString &c) override { authorMarker = c; }
    void focusResize() override { calls << QStringLiteral("focus resize"); }
    void focusTextBox() override { calls << QStringLiteral("focus text"); }
};

// Members are built in the order they are declared: folder comes first because workingFolder takes
// its path, and loader comes last because it is given the session, store, catalogue, platform and
// view. Moving loader up would hand it objects that are not constructed yet.
class LoaderTest : public ::testing::Test
{
protected:
    LoaderTest()
    {
        // The settings file has to be on disk before the store reads it. This body runs after all
        // members exist, so the loader is already built when the settings arrive.
        folder.write(QStringLiteral("twl.ini"), test::settingsFile(3));
        EXPECT_EQ(store.readSettings().status, SettingsReadStatus::Ok);
    }

    // The text always replaces request.name, so a request can be reused with another name. The
    // catalogue is rebuilt from the thumbnails on each call, which makes templates written since
    // the last load known to the loader.
    TemplateLoader::Result load(const QString &text, LoadRequest request = {})
    {
        catalogue.buildFromThumbnails(WorkingFolder(folder.path()).templates());
        request.name = text;
        return loader.load(request);
    }

    // Gives the raw bytes of the layout, so tests can check padding and line ends that a parsed
    // document would hide.
    QByteArray layoutOnDisk(const QString &name) const { return folder.read(QStringLiteral("templates/") + name + QStringLiteral(".txc")); }

    TempFolder folder;
    FakePlatform platform;
    LabelSession session;
    WorkingFolder workingFolder{folder.path()};
    SettingsStore store{workingFolder};
    TemplateCatalogue catalogue;
    FakeView view;
    Configuration configuration;
    TemplateLoader loader{session, store, catalogue,
                          TemplateLoader::Seams{platform.messages, platform.inputs, platform.clock, platform.screen,
                                                platform.printing},
                          view, workingFolder, configuration};
};

TEST_F(LoaderTest, LoadsALabelWithFieldZeroSelectedAndNothingChanged)
{
    test::writeTemplate(folder, QStringLiteral("qrs_100"));
    ASSERT_EQ(load(QStringLiteral("qrs_100")), TemplateLoader::Result::Loaded);

    EXPECT_EQ(session.editor.currentTemplate, QStringLiteral("qrs_100"));
    EXPECT_EQ(session.editor.selectedField, 0);
    EXPECT_TRUE(session.editor.highlightShown);
    EXPECT_FALSE(session.layoutChanged());
    EXPECT_EQ(session.document().textColor, 255);
    EXPECT_EQ(session.document().fields[1].text, QStringLiteral("Maple Leaf Rag"));
    // The path of the picture file is also the key under which the session holds the decoded
    // picture, as the next check uses it.
    EXPECT_EQ(session.document().pictureFile, folder.file(QStringLiteral("templates/qrs_100.twl")));
    EXPECT_FALSE(session.pictures().picture(session.document().pictureFile).isNull());
    // The busy text comes before anything else reaches the view, and the move of the focus to the
    // text box is the very last step.
    EXPECT_EQ(view.calls.first(), QStringLiteral("busy Loading qrs_100"));
    EXPECT_EQ(view.calls.last(), QStringLiteral("focus text"));
    EXPECT_LT(view.calls.indexOf(QStringLiteral("loaded")), view.calls.indexOf(QStringLiteral("shown")));
    // The settings file remembers the template for the next start.
    Settings back;
    // Read into a fresh Settings from the disk rather than from the store, so this proves that the
    // file was written.
    readSettings(WorkingFolder(folder.path()).settingsFile(), back);
    EXPECT_EQ(back.lastTemplate, QStringLiteral("qrs_100"));
    // Reserved lines of the settings file have to survive the rewrite that stores the template
    // name.
    EXPECT_EQ(back.reservedHead[0], QByteArray("reserved 1"));
}

TEST_F(LoaderTest, FieldsTakeTheirNaturalSizeAndCentredFieldsAreCentred)
{
    LabelDocument doc = test::sampleDocument(35, 70);
    doc.fieldCentred[1] = true;
    doc.fields[1].left = 5; // not used for a centred field
    doc.fields[2].width = 1; // replaced by the text's width
    test::writeTemplate(folder, QStringLiteral("t"), doc);
    ASSERT_EQ(load(QStringLiteral("t")), TemplateLoader::Result::Loaded);

    const LabelDocument &d = session.document();
    EXPECT_EQ(d.pictureWidthTwips, 3969);
    EXPECT_EQ(d.pictureHeightTwips, 1984);
    // The layout said 1, so a width over 500 can only come from measuring the text.
    EXPECT_GT(d.fields[2].width, 500);
    // Centring uses the measured width, so the width has to be settled before the left edge is
    // worked out. The 5 from the layout has no influence.
    EXPECT_EQ(d.fields[1].left, centredLeft(3969, d.fields[1].width));
    EXPECT_EQ(d.fields[2].left, 200);
}

TEST_F(LoaderTest, GeometryFollowsTheLabelSize)
{
    // 35 x 70 mm: floor(56.7 * 70) by floor(56.7 * 35), the editor panel at 56.7 * 70 + 100.
    const LoaderGeometry g = loaderGeometry(35, 70, 300);
    // 56.7 * 70 is 3969 and 56.7 * 35 is 1984.5, which is cut to 1984 and not rounded up.
    EXPECT_EQ(g.pictureWidth, 3969);
    EXPECT_EQ(g.pictureHeight, 1984);
    EXPECT_DOUBLE_EQ(g.editorLeft, 4069);
    EXPECT_EQ(g.canvasWidth, 4069);
    // The third argument, 300, goes into the canvas height: 1984 + 400 + 300 - 20 = 2664, which
    // puts the size bar at 2674.
    EXPECT_EQ(g.canvasHeight, 1984 + 400 + 300 - 20);
    EXPECT_EQ(g.sizeBarTop, g.canvasHeight + 10);
    EXPECT_EQ(g.sizeBarHeight, 800);
    EXPECT_EQ(g.mainWidth, 4069 + 6700 + 200);
    // The least height already applies here: 2664 + 800 + 800 = 4264 is below 4400, so the result
    // is 4400 + 300 = 4700. The third argument is added after the limit, not before it.
    EXPECT_EQ(g.mainHeight, std::max(g.canvasHeight + 800 + 800, 4400) + 300);
    // A small label still gets the least main window height.
    EXPECT_EQ(loaderGeometry(10, 20, 0).mainHeight, 4400);
    // A saved label brings its picture size in twips.
    EXPECT_DOUBLE_EQ(loaderGeometryForPicture(4000, 2000, 0).editorLeft, 4100);
}

TEST_F(LoaderTest, SizeBarTexts)
{
    // Height comes first in the text, as in the argument order, although labels are asked for by
    // width first.
    EXPECT_EQ(sizeBarText(35, 70), QStringLiteral(" {HxW}  35x70mm"));
    // A value below one loses its leading zero, so 0.5 is shown as .5, while 70.5 keeps its
    // digits.
    EXPECT_EQ(sizeBarText(70.5, 0.5), QStringLiteral(" {HxW}  70.5x.5mm"));
    // The limit belongs to the small class: exactly 50 is small, and 50.5 is already large.
    EXPECT_EQ(labelClassText(50), QStringLiteral("(small label)"));
    EXPECT_EQ(labelClassText(50.5), QStringLiteral("(large label)"));
}

TEST_F(LoaderTest, ListTextRules)
{
    test::writeTemplate(folder, QStringLiteral("Aeolian_88"));
    test::writeTemplate(folder, QStringLiteral("_generic2"));

    // The prompt text and an empty text both count as no choice. The list goes back to the prompt
    // and no template becomes current.
    EXPECT_EQ(load(listPrompt), TemplateLoader::Result::NothingToLoad);
    EXPECT_EQ(load(QString()), TemplateLoader::Result::NothingToLoad);
    EXPECT_EQ(view.text, listPrompt);
    EXPECT_TRUE(session.editor.currentTemplate.isEmpty());

    // The match is case-sensitive: a name only equal without regard to case is not there.
    EXPECT_EQ(load(QStringLiteral("aeolian_88")), TemplateLoader::Result::Loaded);
    // An unknown name still gives Loaded when the fallback exists, so a caller must look at
    // currentTemplate to learn which template it got. The list text follows the fallback too.
    EXPECT_EQ(session.editor.currentTemplate, fallbackTemplateName);
    EXPECT_EQ(view.text, fallbackTemplateName);
}

TEST_F(LoaderTest, StopsWithAMessageWhenTheFallbackIsMissingToo)
{
    // One other template is present, so the catalogue is not empty and only the asked name and the
    // fallback are missing.
    test::writeTemplate(folder, QStringLiteral("qrs_100"));
    platform.messages.expect(QStringLiteral("The template no such is not in the list, and the standard template _generic2 "
                                            "is missing from the templates folder.\n\nPlease choose a template from the list."));
    EXPECT_EQ(load(QStringLiteral("no such")), TemplateLoader::Result::NoFallback);
    ASSERT_EQ(platform.messages.texts().size(), 1);
    EXPECT_TRUE(platform.messages.texts()[0].contains(QStringLiteral("_generic2")));
    // The search for the template ends before the busy window opens, so there is nothing to
    // abandon on this path.
    EXPECT_FALSE(view.calls.contains(QStringLiteral("busy Loading no such")));
}

// One row of the table below: a screen width, a label width, and whether the question has to
// appear for that pair.
struct LargeCase
{
    int screenWidthPixels;
    double widthMm;
    bool asks;
};

class LargeTemplateQuestion : public LoaderTest, public ::testing::WithParamInterface<LargeCase>
{
};

TEST_P(LargeTemplateQuestion, AskedOnlyForWideTemplatesOnSmallScreens)
{
    const LargeCase c = GetParam();
    // The height follows as three quarters of the width, so 800 gives 800 x 600 and 1024 gives
    // 1024 x 768.
    platform.screen.setSizePixels(QSize(c.screenWidthPixels, c.screenWidthPixels * 3 / 4));
    test::writeTemplate(folder, QStringLiteral("wide"), test::sampleDocument(60, c.widthMm));
    // The answer is queued in all cases. Where no question is due it stays unused, and the count
    // of asked boxes tells the two apart.
    platform.messages.script({A::Ok});
    EXPECT_EQ(load(QStringLiteral("wide")), TemplateLoader::Result::Loaded);
    EXPECT_EQ(platform.messages.asked().size(), c.asks ? 1 : 0);
    if (c.asks) {
        EXPECT_EQ(platform.messages.asked()[0].buttons, MessageBoxes::Buttons::OkCancel);
        EXPECT_EQ(platform.messages.texts()[0], largeTemplateQuestion());
    }
}

// 85 and 86 mm on an 800 pixel screen stand on either side of the width limit. The same 86 mm on
// 1024 pixels shows that the screen width matters as well.
INSTANTIATE_TEST_SUITE_P(Screens, LargeTemplateQuestion,
                         ::testing::Values(LargeCase{800, 86, true}, LargeCase{800, 85, false},
                                           LargeCase{1024, 86, false}, LargeCase{640, 120, true}));

TEST_F(LoaderTest, CancellingTheLargeTemplateQuestionKeepsThePreviousLabel)
{
    test::writeTemplate(folder, QStringLiteral("small"));
    test::writeTemplate(folder, QStringLiteral("wide"), test::sampleDocument(60, 100));
    ASSERT_EQ(load(QStringLiteral("small")), TemplateLoader::Result::Loaded);
    // The text is changed without a change mark, and the next line sets both marks without an
    // edit. Together they give a label with unsaved work that a cancelled load must not lose.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].text = QStringLiteral("edited"); });
    session.edit(EditMarks::both(), nullptr);

    // The screen shrinks only after the first load, so the question can belong only to the wide
    // template.
    platform.screen.setSizePixels(QSize(800, 600));
    platform.messages.script({A::Cancel});
    view.calls.clear();
    EXPECT_EQ(load(QStringLiteral("wide")), TemplateLoader::Result::Cancelled);
    // The whole log is compared: the busy window opens, the question is cancelled and the window
    // is abandoned. No geometry or list text may reach the view in between.
    EXPECT_EQ(view.calls, (QStringList{QStringLiteral("busy Loading wide"), QStringLiteral("abandon")}));
    EXPECT_EQ(session.editor.currentTemplate, QStringLiteral("small"));
    EXPECT_EQ(session.document().fields[0].text, QStringLiteral("edited"));
    EXPECT_TRUE(session.layoutChanged());
    EXPECT_FALSE(session.document().textureShown);
}

TEST_F(LoaderTest, MissingLayoutAsksForTheSizeAndWritesANewLayout)
{
    test::writeTemplate(folder, QStringLiteral("bare"), test::Picture | test::Thumbnail);
    platform.inputs.script({QStringLiteral("70.5"), QStringLiteral("40")});
    ASSERT_EQ(load(QStringLiteral("bare")), TemplateLoader::Result::Loaded);

    EXPECT_EQ(platform.inputs.prompts(), (QStringList{QStringLiteral("Enter Width in mm"), QStringLiteral("Enter Height in mm")}));
    const QList<QByteArray> lines = splitLines(layoutOnDisk(QStringLiteral("bare")));
    ASSERT_EQ(lines.size(), layoutLineCount);
    // The typed characters are kept as they were typed.
    EXPECT_EQ(lines[0], QByteArray("40"));
    EXPECT_EQ(lines[1], QByteArray("70.5"));
    // The colour is written with a blank on both sides, unlike the two typed sizes above it.
    EXPECT_EQ(lines[3], QByteArray(" 54354 "));
    EXPECT_EQ(lines[4 + 12 * 0 + 9], QByteArray("Catalog #"));
    EXPECT_EQ(lines[4 + 12 * 4 + 9], QByteArray("Played by"));
    EXPECT_EQ(lines[4 + 12 * 5 + 9], QByteArray("bare"));
    EXPECT_EQ(lines[101], QByteArray("False,False,False,False,False,False,False,False"));

    EXPECT_EQ(session.document().width.mm, 70.5);
    EXPECT_EQ(session.document().height.mm, 40);
    EXPECT_EQ(session.document().backgroundColor, 54354);
    // The new layout is already on disk when the load returns, so no change is left to save.
    EXPECT_FALSE(session.layoutChanged());
}

TEST_F(LoaderTest, LayoutsThatAreShortGarbageOrAbsurdCountAsMissing)
{
    // A valid layout to spoil. The last three entries replace only its first line, the height: the
    // cut starts two characters after the first line end, at the width.
    const QByteArray whole = composeLayout(test::sampleDocument());
    const QList<QByteArray> bad = {
        QByteArray(),
        whole.left(whole.indexOf("Arial")),           // ends inside field 0
        QByteArray("\x01\xff garbage\r\n\r\n#"),
        QByteArray(" 5000 \r\n") + whole.mid(whole.indexOf("\r\n") + 2), // 5 m high
        QByteArray(" 0 \r\n") + whole.mid(whole.indexOf("\r\n") + 2),
        QByteArray("-40 \r\n") + whole.mid(whole.indexOf("\r\n") + 2),
    };
    for (const QByteArray &bytes : bad) {
        SCOPED_TRACE(bytes.left(40).toStdString());
        test::writeTemplate(folder, QStringLiteral("odd"), test::Picture | test::Thumbnail);
        // This has to be written in each round, because the round before left a repaired layout
        // under the same name.
        folder.write(QStringLiteral("templates/odd.txc"), bytes);
        platform.inputs.script({QStringLiteral("60"), QStringLiteral("30")});
        ASSERT_EQ(load(QStringLiteral("odd")), TemplateLoader::Result::Loaded);
        EXPECT_EQ(session.document().width.mm, 60);
        EXPECT_EQ(session.document().height.mm, 30);
        // No answer left over means that both size boxes were shown, so the bytes were not
        // accepted as a layout.
        EXPECT_EQ(platform.inputs.unusedAnswers(), 0);
    }
}

TEST_F(LoaderTest, AnUnusableSizeIsReplacedAndTheFileKeepsItsOwnFieldsFontsAndColours)
{
    LabelDocument own = test::sampleDocument(35, 70);
    own.fields[1].text = QStringLiteral("Its own title");
    own.fields[1].fontName = QStringLiteral("Arial");
    own.textColor = 4242;
    own.backgroundColor = 777;
    const QByteArray whole = composeLayout(own);
    // The inner search finds the end of the height line and the outer one the end of the width
    // line. What remains starts at the third line and must come through the load unchanged.
    const QByteArray body = whole.mid(whole.indexOf("\r\n", whole.indexOf("\r\n") + 2) + 2);
    // The label loaded before has other fields; none of them may reach the file.
    test::writeTemplate(folder, QStringLiteral("before"), test::sampleDocument(45, 80));
    ASSERT_EQ(load(QStringLiteral("before")), TemplateLoader::Result::Loaded);
    // Only the session is changed, not a file. If the repair filled the layout from the label on
    // screen, this title would turn up in it.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[1].text = QStringLiteral("the previous label's title"); });
    const struct
    {
        const char *height;
        const char *width;
    } sizes[] = {{"", ""}, {" 0 ", " 0 "}, {"-40 ", " 70 "}, {" 35 ", " 99999 "}, {"x", " 70 "}};
    // One bad size is enough to have both asked again: with "-40" and "70" the usable 70 is
    // replaced by the typed 60 as well.
    for (const auto &size : sizes) {
        SCOPED_TRACE(std::string(size.height) + "|" + size.width);
        test::writeTemplate(folder, QStringLiteral("odd"), test::Picture | test::Thumbnail);
        folder.write(QStringLiteral("templates/odd.txc"), QByteArray(size.height) + "\r\n" + size.width + "\r\n" + body);
        platform.inputs.script({QStringLiteral("60"), QStringLiteral("30")});
        ASSERT_EQ(load(QStringLiteral("odd")), TemplateLoader::Result::Loaded);
        // Compared byte for byte: the two size lines are replaced by the typed characters, without
        // blanks around them, and everything after them stays as it was.
        EXPECT_EQ(layoutOnDisk(QStringLiteral("odd")), QByteArray("30\r\n60\r\n") + body);
        EXPECT_EQ(session.document().fields[1].text, QStringLiteral("Its own title"));
        EXPECT_EQ(session.document().textColor, 4242);
        EXPECT_EQ(session.document().backgroundColor, 777);
        EXPECT_EQ(session.document().height.mm, 30);
        EXPECT_EQ(session.document().width.mm, 60);
    }
}

TEST_F(LoaderTest, EmptyOrNonNumericSizesAreRefusedAndAskedAgain)
{
    test::writeTemplate(folder, QStringLiteral("bare"), test::Picture | test::Thumbnail);
    // The first three answers are refused for the width (empty, not a number, over 1000) and 80 is
    // taken. For the height, blanks are refused and 45 is taken. That makes three plus one, four
    // messages.
    platform.inputs.script({QString(), QStringLiteral("wide"), QStringLiteral("2000"), QStringLiteral("80"),
                            QStringLiteral("  "), QStringLiteral("45")});
    for (int i = 0; i < 4; ++i)
        platform.messages.expect(QStringLiteral("Please enter the size as a number of millimetres, more than 0 and at most 1000."));
    ASSERT_EQ(load(QStringLiteral("bare")), TemplateLoader::Result::Loaded);
    // A refusal repeats only the box it belongs to. The width is not asked for again once it has
    // been accepted, even when the height is refused.
    EXPECT_EQ(platform.inputs.prompts(),
              (QStringList{QStringLiteral("Enter Width in mm"), QStringLiteral("Enter Width in mm"),
                           QStringLiteral("Enter Width in mm"), QStringLiteral("Enter Width in mm"),
                           QStringLiteral("Enter Height in mm"), QStringLiteral("Enter Height in mm")}));
    EXPECT_EQ(platform.messages.asked().size(), 4);
    EXPECT_EQ(session.document().width.mm, 80);
    EXPECT_EQ(session.document().height.mm, 45);
}

TEST_F(LoaderTest, CancellingASizeBoxWritesNothingAndKeepsThePreviousLabel)
{
    test::writeTemplate(folder, QStringLiteral("small"));
    test::writeTemplate(folder, QStringLiteral("bare"), test::Picture | test::Thumbnail);
    ASSERT_EQ(load(QStringLiteral("small")), TemplateLoader::Result::Loaded);
    // The missing value stands for Cancel in the height box. It differs from an empty text, which
    // is refused and asked again.
    platform.inputs.script({QStringLiteral("60"), std::nullopt});
    EXPECT_EQ(load(QStringLiteral("bare")), TemplateLoader::Result::Cancelled);
    // A width had already been typed, so this shows that the layout is written only after both
    // answers are in.
    EXPECT_FALSE(folder.exists(QStringLiteral("templates/bare.txc")));
    EXPECT_EQ(session.editor.currentTemplate, QStringLiteral("small"));
    EXPECT_EQ(view.calls.last(), QStringLiteral("abandon"));
}

TEST_F(LoaderTest, MissingFontBecomesTimesNewRomanAndTheLayoutIsSavedAtOnce)
{
    LabelDocument doc = test::sampleDocument();
    doc.fields[3].fontName = QStringLiteral("Nonesuch Script");
    doc.fields[3].text = QStringLiteral("A & B");
    test::writeTemplate(folder, QStringLiteral("t"), doc);
    ASSERT_EQ(load(QStringLiteral("t")), TemplateLoader::Result::Loaded);

    EXPECT_EQ(session.document().fields[3].fontName, QStringLiteral("Times New Roman"));
    // Only the field with the missing font is changed; the others keep theirs.
    EXPECT_EQ(session.document().fields[2].fontName, QStringLiteral("Arial"));
    const QList<QByteArray> lines = splitLines(layoutOnDisk(QStringLiteral("t")));
    EXPECT_EQ(lines[4 + 12 * 3 + 8], QByteArray("Times New Roman"));
    // The ampersand must reach the file as a single character, just as it was in the layout.
    EXPECT_EQ(lines[4 + 12 * 3 + 9], QByteArray("A & B"));
    // The substitution is saved during the load, so it does not leave the label marked as changed.
    EXPECT_FALSE(session.layoutChanged());
}

TEST_F(LoaderTest, NoSubstitutionLeavesTheLayoutUntouched)
{
    test::writeTemplate(folder, QStringLiteral("t"));
    // The bytes are kept before the load, so even a rewrite with equal values but other spacing
    // would be noticed.
    const QByteArray before = layoutOnDisk(QStringLiteral("t"));
    ASSERT_EQ(load(QStringLiteral("t")), TemplateLoader::Result::Loaded);
    EXPECT_EQ(layoutOnDisk(QStringLiteral("t")), before);
}

TEST_F(LoaderTest, PendingResizeWinsOverTheLayoutAndIsUsedOnce)
{
    test::writeTemplate(folder, QStringLiteral("t"), test::sampleDocument(35, 70));
    session.editor.pendingResizeWidthMm = 80;
    session.editor.pendingResizeHeightMm = 40;
    // Set beforehand so that the check below can show the load taking the mark away.
    session.setSavedForLaterMark(true);
    LoadRequest resize;
    resize.kind = LoadRequest::Kind::Resize;
    resize.heightMm = 40;
    resize.widthMm = 80;
    ASSERT_EQ(load(QStringLiteral("t"), resize), TemplateLoader::Result::Loaded);
    EXPECT_EQ(session.document().height.mm, 40);
    EXPECT_EQ(session.document().width.mm, 80);
    EXPECT_EQ(view.geometry.pictureWidth, twipsFromMm(80));
    EXPECT_EQ(view.sizeText, QStringLiteral(" {HxW}  40x80mm"));
    // Zero means that no resize is waiting. If the value stayed, the next ordinary load would use
    // it again.
    EXPECT_EQ(session.editor.pendingResizeWidthMm, 0);
    EXPECT_FALSE(session.savedForLaterMark());

    ASSERT_EQ(load(QStringLiteral("t")), TemplateLoader::Result::Loaded);
    // The resize did not touch the layout file, so an ordinary load goes back to its 70 mm.
    EXPECT_EQ(session.document().width.mm, 70);
}

TEST_F(LoaderTest, ResizeRequestsOfTheResizeWindow)
{
    test::writeTemplate(folder, QStringLiteral("t"), test::sampleDocument(35, 70));
    LoadRequest resize;
    resize.kind = LoadRequest::Kind::Resize;
    resize.heightMm = 20;
    resize.widthMm = 40;

    // "2/3": the focus is not moved to "Resize".
    resize.twoThirds = true;
    ASSERT_EQ(load(QStringLiteral("t"), resize), TemplateLoader::Result::Loaded);
    EXPECT_FALSE(view.calls.contains(QStringLiteral("focus resize")));
    EXPECT_EQ(session.document().width.mm, 40);
    EXPECT_EQ(view.text, QStringLiteral("t"));
    // The log is emptied so that an entry found below comes from the second load alone.
    view.calls.clear();
    resize.twoThirds = false;
    ASSERT_EQ(load(QStringLiteral("t"), resize), TemplateLoader::Result::Loaded);
    EXPECT_TRUE(view.calls.contains(QStringLiteral("focus resize")));

    // A saved label resized: its picture takes the new size (56.7 twips a millimetre, whole
    // twips), its fields stay, and the settings are not rewritten.
    const QByteArray settingsBefore = folder.read(QStringLiteral("twl.ini"));
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].text = QStringLiteral("from the saved label"); });
    resize.savedLabelResize = true;
    resize.heightMm = 30;
    resize.widthMm = 61;
    ASSERT_EQ(load(QStringLiteral("t"), resize), TemplateLoader::Result::Loaded);
    // 56.7 * 61 is 3458.7, cut to 3458, and 56.7 * 30 is 1701. An ordinary reading of the layout
    // would give 3969 by 1984.
    EXPECT_EQ(view.geometry.pictureWidth, 3458);
    EXPECT_EQ(view.geometry.pictureHeight, 1701);
    EXPECT_EQ(session.document().fields[0].text, QStringLiteral("from the saved label"));
    EXPECT_EQ(folder.read(QStringLiteral("twl.ini")), settingsBefore);
}

TEST_F(LoaderTest, SavedLabelLoadLeavesFieldsAndSettingsAlone)
{
    test::writeTemplate(folder, QStringLiteral("t"), test::sampleDocument(35, 70));
    const QByteArray settingsBefore = folder.read(QStringLiteral("twl.ini"));
    // A saved label holds its picture size in twips with the width first, while a layout holds
    // millimetres with the height first.
    folder.write(QStringLiteral("small/one.txt"), QByteArray(" 4200 \r\n 2100 \r\n 0 \r\n"));
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].text = QStringLiteral("from the saved label"); });
    session.editor.editingSavedLabel = true;
    session.editor.savedLabelPath = folder.file(QStringLiteral("small/one.txt"));
    session.editor.savedLabelLoadPending = true;
    // A pending size is set on purpose: this kind of load must neither use it nor clear it.
    session.editor.pendingResizeWidthMm = 90;
    session.editor.pendingResizeHeightMm = 45;

    LoadRequest saved;
    saved.kind = LoadRequest::Kind::SavedLabel;
    saved.savedLabelPath = session.editor.savedLabelPath;
    ASSERT_EQ(load(QStringLiteral("t"), saved), TemplateLoader::Result::Loaded);
    EXPECT_EQ(session.document().fields[0].text, QStringLiteral("from the saved label"));
    EXPECT_EQ(session.document().textColor, 255);
    // The size comes from the saved label's file, not from the 70 mm of the layout (3969) or the
    // pending 90 mm.
    EXPECT_EQ(view.geometry.pictureWidth, 4200);
    EXPECT_EQ(view.geometry.pictureHeight, 2100);
    EXPECT_DOUBLE_EQ(view.geometry.editorLeft, 4300);
    EXPECT_EQ(folder.read(QStringLiteral("twl.ini")), settingsBefore);
    // The load itself clears this flag, so the request counts as dealt with once it returns.
    EXPECT_FALSE(session.editor.savedLabelLoadPending);
    // The waiting saved-label editor goes on: no focus move, the pending size stays.
    EXPECT_EQ(session.editor.pendingResizeWidthMm, 90);
    EXPECT_FALSE(view.calls.contains(QStringLiteral("focus text")));
}

TEST_F(LoaderTest, MissingPictureKeepsThePreviousLabel)
{
    test::writeTemplate(folder, QStringLiteral("small"));
    test::writeTemplate(folder, QStringLiteral("nopic"), test::Layout | test::Thumbnail);
    ASSERT_EQ(load(QStringLiteral("small")), TemplateLoader::Result::Loaded);
    // Taken after the first load, so it is the working copy that belongs to the label on screen. A
    // failed load must leave it alone.
    const QByteArray working = folder.read(QStringLiteral("working.gif"));

    platform.messages.expect(QStringLiteral("The picture file of the template nopic is missing or cannot be read.\n\n"
                                            "The template cannot be loaded."));
    EXPECT_EQ(load(QStringLiteral("nopic")), TemplateLoader::Result::Failed);
    ASSERT_EQ(platform.messages.texts().size(), 1);
    EXPECT_TRUE(platform.messages.texts()[0].contains(QStringLiteral("nopic")));
    EXPECT_EQ(session.editor.currentTemplate, QStringLiteral("small"));
    EXPECT_EQ(folder.read(QStringLiteral("working.gif")), working);
    // The layout is complete, so the missing picture must not lead to questions about the size.
    EXPECT_TRUE(platform.inputs.asked().isEmpty());
    EXPECT_FALSE(view.calls.contains(QStringLiteral("end")));
}

// A picture the strict decoder refuses (an unscrambled GIF, a web server's error page saved
// under the picture's name) is told with the decoder's message; the label on screen stays,
// changes and all, and the program goes on.
TEST_F(LoaderTest, APictureTheStrictDecoderRefusesKeepsThePreviousLabel)
{
    test::writeTemplate(folder, QStringLiteral("small"));
    for (const auto &[name, bytes] : {std::pair{QStringLiteral("plain"), test::solidGif(4, 4)},
                                      std::pair{QStringLiteral("page"), QByteArray("<html><body>404</body></html>")}}) {
        // The template is written without a picture, and the next line puts the bytes under the
        // picture's name. The layout and thumbnail are good, so only the decoder can refuse it.
        test::writeTemplate(folder, name, test::Layout | test::Thumbnail);
        folder.write(QStringLiteral("templates/%1.twl").arg(name), bytes);
    }
    ASSERT_EQ(load(QStringLiteral("small")), TemplateLoader::Result::Loaded);
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].text = QStringLiteral("kept"); });
    session.edit(EditMarks::both(), nullptr);
    // A full copy, so the comparison below covers the whole document and not just the edited text.
    const LabelDocument before = session.document();
    const QByteArray working = folder.read(QStringLiteral("working.gif"));

    for (const QString &name : {QStringLiteral("plain"), QStringLiteral("page")}) {
        // Texts from the round before would otherwise be counted in the exact comparison below.
        platform.messages.clear();
        platform.messages.expect(QStringLiteral("Incompatible Picture Format"));
        EXPECT_EQ(load(name), TemplateLoader::Result::Failed) << name.toStdString();
        EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("Incompatible Picture Format")});
        EXPECT_EQ(session.editor.currentTemplate, QStringLiteral("small"));
        EXPECT_EQ(session.document(), before);
        EXPECT_TRUE(session.layoutChanged());
        EXPECT_EQ(folder.read(QStringLiteral("working.gif")), working);
        EXPECT_EQ(view.calls.last(), QStringLiteral("abandon"));
    }
}

TEST_F(LoaderTest, AuthorModeShowsPlainPicturesAndTheSetAsideMarker)
{
    configuration.authorMode = true;
    test::writeTemplate(folder, QStringLiteral("plain"), test::Layout | test::Thumbnail);
    test::writeTemplate(folder, QStringLiteral("kept"));
    // The same kind of picture is refused outside author mode, as the test above shows. Here it
    // loads and sets the marker.
    folder.write(QStringLiteral("templates/plain.twl"), test::solidGif(4, 4));
    // One template name to a line. The wanted name is in the second line, so looking at the first
    // alone would not find it.
    folder.write(QStringLiteral("setaside"), QByteArray("other\r\nplain\r\n"));

    ASSERT_EQ(load(QStringLiteral("plain")), TemplateLoader::Result::Loaded);
    EXPECT_TRUE(view.plainMarker);
    EXPECT_EQ(view.authorMarker, QStringLiteral("Y"));
    ASSERT_EQ(load(QStringLiteral("kept")), TemplateLoader::Result::Loaded);
    // The marker has to be set on each load, also to false, or it would stay on from the plain
    // picture before.
    EXPECT_FALSE(view.plainMarker);
    EXPECT_EQ(view.authorMarker, QStringLiteral("N"));
    folder.write(QStringLiteral("setaside"), QByteArray("kept"));
    // The file now holds a single name without a line end, which still counts. The name has to
    // match in case, so "Kept" gives N.
    EXPECT_EQ(setAsideMarker(WorkingFolder(folder.path()), QStringLiteral("kept")), QStringLiteral("Y"));
    EXPECT_EQ(setAsideMarker(WorkingFolder(folder.path()), QStringLiteral("Kept")), QStringLiteral("N"));
}

TEST_F(LoaderTest, TextureIsShownOnlyWhenItIsAPicture)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool shown;
    };
    // Three ways to get no texture: bytes that are no picture, a file that is not there, and a
    // name that leads out of the bg folder to the settings file.
    const QList<Case> cases = {
        {"texture01.gif", test::solidGif(2, 2), true},
        {"broken.gif", QByteArray("not a picture"), false},
        {"missing.gif", QByteArray(), false},
        {"../twl.ini", QByteArray(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Empty bytes mean that nothing is written. For the last case this also keeps the
        // fixture's settings file from being overwritten.
        if (!c.bytes.isEmpty())
            folder.write(QStringLiteral("bg/") + QLatin1String(c.name), c.bytes);
        LabelDocument doc = test::sampleDocument();
        doc.textureName = QLatin1String(c.name);
        test::writeTemplate(folder, QStringLiteral("t"), doc);
        ASSERT_EQ(load(QStringLiteral("t")), TemplateLoader::Result::Loaded);
        EXPECT_EQ(session.document().textureShown, c.shown);
        // The session holds textures under their bare name, and a null picture means that none was
        // taken in.
        EXPECT_EQ(!session.pictures().picture(c.name).isNull(), c.shown);
        // The name stays in the document even when the texture cannot be shown.
        EXPECT_EQ(session.document().textureName, QLatin1String(c.name));
    }
}

TEST_F(LoaderTest, FieldWithoutTopEndsTheSetUp)
{
    LabelDocument doc = test::sampleDocument();
    test::writeTemplate(folder, QStringLiteral("t"), doc);
    // Blank the top line of field 3.
    QList<QByteArray> lines = splitLines(layoutOnDisk(QStringLiteral("t")));
    lines[4 + 12 * 3] = QByteArray();
    folder.write(QStringLiteral("templates/t.txc"), lines.join("\r\n") + "\r\n");
    // The layout has its own text for field 4, so this one can survive only if the set-up stops
    // before that field.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[4].text = QStringLiteral("left over"); });
    ASSERT_EQ(load(QStringLiteral("t")), TemplateLoader::Result::Loaded);
    const LabelDocument &d = session.document();
    EXPECT_TRUE(d.fields[2].visible);
    EXPECT_FALSE(d.fields[3].visible);
    EXPECT_EQ(d.fields[4].text, QStringLiteral("left over"));
    // Field 8 gets its centring even though the set-up of the fields stopped at field 3.
    EXPECT_EQ(d.fields[8].alignment, int(Alignment::Centre));
    EXPECT_TRUE(d.fieldCentred[8]);
}

TEST_F(LoaderTest, AbsurdFieldPositionsAreBroughtBack)
{
    LabelDocument doc = test::sampleDocument();
    doc.fields[0].top = 1e12;
    doc.fields[1].left = -1e12;
    test::writeTemplate(folder, QStringLiteral("t"), doc);
    ASSERT_EQ(load(QStringLiteral("t")), TemplateLoader::Result::Loaded);
    // Both values are limited to the same distance and keep their sign, so a far negative left
    // ends at the negative limit and not at zero.
    EXPECT_EQ(session.document().fields[0].top, farthestFieldTwips);
    EXPECT_EQ(session.document().fields[1].left, -farthestFieldTwips);
}

TEST_F(LoaderTest, BusyWindowStaysUntilTheRoundedSecond)
{
    test::writeTemplate(folder, QStringLiteral("t"));
    platform.clock.setNowMs(7'400);
    ASSERT_EQ(load(QStringLiteral("t")), TemplateLoader::Result::Loaded);
    // A wait is recorded even when it has no length, which is why the end can be compared with the
    // start time here.
    ASSERT_FALSE(platform.clock.waits().isEmpty());
    EXPECT_EQ(platform.clock.waits().last().endMs, 7'400); // rounds down: no wait

    platform.clock.setNowMs(7'600);
    ASSERT_EQ(load(QStringLiteral("t")), TemplateLoader::Result::Loaded);
    EXPECT_EQ(platform.clock.waits().last().startMs, 7'600);
    // 7'600 rounds up to the full second 8'000, so the window stays for another 400 ms.
    EXPECT_EQ(platform.clock.waits().last().endMs, 8'000);
}

TEST_F(LoaderTest, ALoadAskedForDuringTheBusyWaitIsDropped)
{
    test::writeTemplate(folder, QStringLiteral("t"));
    // This time leaves a wait of 400 ms, during which the second request is made.
    platform.clock.setNowMs(7'600);
    // Starts as Loaded, so the last check would also fail if the callback never ran.
    TemplateLoader::Result inner = TemplateLoader::Result::Loaded;
    // Calls the loader directly, because the fixture's load would rebuild the catalogue in the
    // middle of the outer load.
    platform.clock.duringWait([&] { inner = loader.load(LoadRequest::templateNamed(QStringLiteral("t"))); });
    ASSERT_EQ(load(QStringLiteral("t")), TemplateLoader::Result::Loaded);
    EXPECT_EQ(inner, TemplateLoader::Result::Busy);
}

} // namespace
} // namespace tw
