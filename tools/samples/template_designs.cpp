/*
 * Builds the list of template designs, one function for each family of labels. Each design starts
 * from base, which sets the common defaults, and is then changed by digits of a code or by a row
 * of a table. sampleTemplates joins the families and afterwards adjusts single designs, which it
 * looks up by name with find. wizardSampleDesigns picks its few from that finished list, so it
 * sees the adjustments too.
 */
#include "samples/template_designs.h"

#include <QStringList>

namespace tw::samples {

namespace {

// Height comes first, then width, both in millimetres: {48, 52} is 48 high and 52 wide. The tables
// below rely on this order.
struct Size
{
    double height;
    double width;
};

QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

// These may be filled in only at program start, so the constructor of a static object in another
// source file must not call sampleTemplates.
const QColor cream = rgb(250, 244, 221);
const QColor ivory = rgb(255, 249, 234);
const QColor pearl = rgb(238, 235, 227);
const QColor buff = rgb(224, 217, 201);
const QColor sage = rgb(226, 233, 228);
const QColor mist = rgb(240, 239, 236);
const QColor straw = rgb(255, 236, 191);
const QColor gold = rgb(214, 182, 96);
const QColor black = rgb(28, 28, 28);

// Gives a design the values its family may overwrite. What is not set here keeps the default of
// TemplateDesign.
TemplateDesign base(const QString &name, Size size, const QString &maker)
{
    TemplateDesign d;
    d.name = name;
    d.heightMm = size.height;
    d.widthMm = size.width;
    d.maker = maker;
    d.paper = cream;
    d.ink = black;
    d.accent = black;
    // A height of exactly 50 still counts as small, as for "88-note". The saved sample labels are
    // chosen by the same limit.
    d.plan = size.height <= 50 ? FieldPlan::Compact : FieldPlan::Classic;
    return d;
}

// Style 1: size, colour, company. Every combination exists.
void ampicoStyle1(std::vector<TemplateDesign> &out)
{
    const Size sizes[] = {{48, 52}, {59, 63}, {66, 69}};
    const QColor colours[] = {rgb(165, 28, 36), rgb(28, 105, 58), rgb(112, 48, 88)};
    const char *companies[] = {"AMERICAN PIANO COMPANY", "RYTHMODIK MUSIC CORPORATION"};
    for (int size = 1; size <= 3; ++size)
        for (int colour = 1; colour <= 3; ++colour)
            for (int company = 1; company <= 2; ++company) {
                // The digits in the name count from 1, the arrays from 0. "amp_s1_321" is size 3
                // (66 high, 69 wide), colour 2 (green) and company 1.
                TemplateDesign d = base(QStringLiteral("amp_s1_%1%2%3").arg(size).arg(colour).arg(company),
                                        sizes[size - 1], QStringLiteral("AMPICO"));
                d.ink = d.accent = colours[colour - 1];
                d.topLines = {QStringLiteral("REPRODUCING ROLL")};
                d.bottomLines = {QString::fromLatin1(companies[company - 1]), QStringLiteral("NEW YORK")};
                d.border = BorderStyle::Double;
                d.sprigs = true;
                d.paper = colour == 3 ? pearl : cream;
                // The smallest size is Compact in all colours; only in the larger ones does the
                // colour decide, with Bold for colour 2.
                d.plan = size == 1 ? FieldPlan::Compact : (colour == 2 ? FieldPlan::Bold : FieldPlan::Classic);
                out.push_back(d);
            }
}

// Style 2: colour, size, company; a selection, the wizard says when one is missing.
void ampicoStyle2(std::vector<TemplateDesign> &out)
{
    const Size sizes[] = {{64, 70}, {64, 60}, {80, 56}};
    const QColor colours[] = {black, rgb(170, 30, 30)};
    // Each entry is a list of lines, so company 2 prints two lines at the bottom and the others
    // one.
    const QStringList companies[] = {
        {QStringLiteral("AMERICAN PIANO COMPANY NEW YORK")},
        {QStringLiteral("AMERICAN PIANO COMPANY"), QStringLiteral("NEW YORK U.S.A.")},
        {QStringLiteral("RYTHMODIK MUSIC CORPORATION")},
    };
    // Here the colour comes before the size, unlike in style 1. "133" is black, 80 high and 56
    // wide, with the third company. A new code must keep to colours 1 to 2, sizes 1 to 3 and
    // companies 1 to 3, as nothing checks the digits before they become indexes.
    for (const char *code : {"111", "112", "121", "133", "211", "213", "222", "231"}) {
        const int colour = code[0] - '0', size = code[1] - '0', company = code[2] - '0';
        TemplateDesign d = base(QStringLiteral("amp_s2_") + QLatin1String(code), sizes[size - 1], QStringLiteral("AMPICO"));
        d.ink = d.accent = colours[colour - 1];
        d.band = BandShape::Ribbon;
        d.border = BorderStyle::ThickThin;
        d.paper = ivory;
        d.topLines = {QStringLiteral("RECORDING")};
        d.bottomLines = companies[company - 1];
        d.plan = size == 3 ? FieldPlan::Bold : FieldPlan::Typewriter;
        // Compared as strings, because == on two char pointers would compare addresses and not the
        // text.
        d.fixedBackground = QLatin1String(code) == QLatin1String("111");
        out.push_back(d);
    }
}

// Reads eight digits: company, size, border, stars, recording, logo and a wording of two digits.
// "43121211" gives THE AMPICO COMPANY, 84 high and 58 wide, a black border, five black stars,
// RECORDING, no emblem and wording 11, THE FAVORITE TWENTY FIVE COLLECTION. The size must be 1 to
// 3, as 0 would index before the array.
TemplateDesign ampicoStyle3(const QString &digits, bool goldPaper)
{
    const Size sizes[] = {{92, 90}, {66, 66}, {84, 58}};
    const QColor borders[] = {black, rgb(175, 30, 30), rgb(30, 60, 150), rgb(28, 105, 58), rgb(215, 120, 30)};
    // The company digit indexes this directly, and 0 is the empty list for labels without a
    // company. Sizes, borders, recordings and wordings count from 1 instead.
    const QStringList companies[] = {
        {},
        {QStringLiteral("AMERICAN PIANO COMPANY")},
        {QStringLiteral("AMPICO CORPORATION"), QStringLiteral("NEW YORK U.S.A.")},
        {QStringLiteral("AMPICO CORPORATION"), QStringLiteral("NEW YORK - LONDON")},
        {QStringLiteral("THE AMPICO COMPANY")},
    };
    const char *recordings[] = {"RECORDING", "SELECTED RECORDINGS SERVICE", "RED LABEL RECORDING"};
    // Wording 1 is the empty string, so codes ending in 01 carry no wording text, just like those
    // ending in 00.
    const char *wordings[] = {"",
                              "RECORDING WITH WORDS",
                              "WITH WORDS FOR SINGING",
                              "WITH WORDS FOR SINGING AND DANCING",
                              "WITHOUT WORDS FOR DANCING",
                              "INSTRUMENTAL NOVELTY",
                              "DESCRIPTIVE STORY RECORDING",
                              "THE FAVORITE FIFTY COLLECTION",
                              "ACCOMPANIMENT RECORDING",
                              "WINDOW DISPLAY RECORDING",
                              "THE FAVORITE TWENTY FIVE COLLECTION"};
    auto digit = [&](int i) { return digits[i].digitValue(); };
    // toInt reads decimal by default, so a leading zero does no harm: "08" is 8 and selects the
    // eighth wording.
    const int company = digit(0), size = digit(1), border = digit(2), stars = digit(3), recording = digit(4),
              logo = digit(5), wording = digits.mid(6, 2).toInt();
    // The "g" keeps the gold label apart from the one with the same digits on ordinary paper; both
    // are in the library, and the name also becomes the file name.
    TemplateDesign d = base(QStringLiteral("amp_s3_") + digits + (goldPaper ? QStringLiteral("g") : QString()),
                            sizes[size - 1], QStringLiteral("AMPICO"));
    d.band = BandShape::Arch;
    d.border = BorderStyle::Single;
    // Border 0 and border 1 both come out black.
    d.accent = border ? borders[border - 1] : black;
    d.innerBorder = d.accent;
    d.bottomLines = companies[company];
    if (recording)
        d.topLines = {QString::fromLatin1(recordings[recording - 1])};
    // Stars 0 and 1 mean no stars. 2 gives five black ones and anything higher five red ones.
    if (stars >= 2) {
        d.stars = 5;
        d.starColour = stars == 2 ? black : rgb(175, 30, 30);
    }
    d.emblem = logo == 1;
    if (wording >= 1 && wording <= 11)
        d.wording = QString::fromLatin1(wordings[wording - 1]);
    // Gold paper wins over the straw paper of the red label recording.
    d.paper = goldPaper ? gold : (recording == 3 ? straw : cream);
    d.plan = size == 3 ? FieldPlan::Bold : FieldPlan::Classic;
    return d;
}

// Reads four digits: border, size and a wording of two digits. "2304" gives red ink, 46 high and
// 60 wide, and the fourth wording, RECORDING FOR DANCING. The size must be 1 to 4.
TemplateDesign ampicoB(const QString &code)
{
    // Sizes by digit: 1 jumbo (never offered), 2 medium, 3 small, 4 tall; 0 marks a generic.
    const Size sizes[] = {{92, 90}, {64, 66}, {46, 60}, {87, 56}};
    const char *wordings[] = {"", "RECORDING WITH WORDS FOR SINGING AND DANCING", "RECORDING WITHOUT WORDS FOR DANCING",
                              "RECORDING FOR DANCING"};
    const int border = code[0].digitValue(), size = code[1].digitValue(), wording = code.mid(2, 2).toInt();
    TemplateDesign d = base(QStringLiteral("amp_s4_") + code, sizes[size - 1], QStringLiteral("AMPICO"));
    d.band = BandShape::Oval;
    d.border = BorderStyle::Beaded;
    // The border digit changes the ink alone; accent and inner border stay black even on a label
    // with red ink.
    d.ink = border == 2 ? rgb(175, 30, 30) : black;
    d.accent = black;
    d.innerBorder = black;
    d.topLines = {QStringLiteral("MODEL B RECORDING")};
    // 0 is out of range and leaves the wording unset, which the generic codes such as "0200" use;
    // 1 selects the empty string.
    if (wording >= 1 && wording <= 4)
        d.wording = QString::fromLatin1(wordings[wording - 1]);
    d.bottomLines = {QStringLiteral("THE AMPICO CORPORATION NEW YORK")};
    d.paper = mist;
    d.plan = size == 3 ? FieldPlan::Compact : (size == 4 ? FieldPlan::Bold : FieldPlan::Classic);
    return d;
}

void ampicoOthers(std::vector<TemplateDesign> &out)
{
    const Size jumbo {94, 90}, large {66, 70}, small {45, 55};
    struct Other
    {
        const char *name;
        Size size;
        const char *maker;
        BorderStyle border;
        BandShape band;
    };
    // The position of a row matters as well as its content, since the loop below takes ink and
    // paper from it. A row put in the middle changes the colours of those after it, so new ones
    // are best added at the end.
    const Other others[] = {
        {"ampico_aeo-amer_sm", small, "AEOLIAN-AMERICAN", BorderStyle::Double, BandShape::Bar},
        {"ampico_artigraphic_lg", large, "ARTIGRAPHIC", BorderStyle::Rounded, BandShape::Ribbon},
        {"ampico_artigraphic_sm", small, "ARTIGRAPHIC", BorderStyle::Rounded, BandShape::Ribbon},
        {"ampico_artigraphic_lg_red", large, "ARTIGRAPHIC", BorderStyle::Rounded, BandShape::Ribbon},
        {"ampico_stoddard-ampico_lg", large, "STODDARD-AMPICO", BorderStyle::ThickThin, BandShape::Bar},
        {"ampico_givens_lg", large, "GIVENS", BorderStyle::Scalloped, BandShape::Oval},
        {"ampico_keystone_lg", large, "KEYSTONE", BorderStyle::NotchedCorners, BandShape::Arch},
        {"ampico_klavier_jumbo", jumbo, "KLAVIER", BorderStyle::Double, BandShape::Bar},
        {"ampico_klavier_sm", small, "KLAVIER", BorderStyle::Double, BandShape::Bar},
        {"ampico_klavier_powell_lg", large, "KLAVIER - POWELL", BorderStyle::Double, BandShape::Ribbon},
        {"ampico_powell_jumbo", {92, 88}, "POWELL", BorderStyle::Beaded, BandShape::Arch},
        {"ampico_powell_artdeco_sm", small, "POWELL", BorderStyle::NotchedCorners, BandShape::Bar},
        {"ampico_playrite_sm", small, "PLAYRITE", BorderStyle::Single, BandShape::Oval},
        {"ampico_qrs_lg", large, "QRS", BorderStyle::ThickThin, BandShape::Bar},
        {"ampico_mod_gen_lg", large, "AMPICO", BorderStyle::Single, BandShape::None},
        {"ampico_mod_gen_sm", small, "AMPICO", BorderStyle::Single, BandShape::None},
    };
    int i = 0;
    for (const Other &o : others) {
        TemplateDesign d = base(QString::fromLatin1(o.name), o.size, QString::fromLatin1(o.maker));
        d.border = o.border;
        d.band = o.band;
        d.topLines = {QStringLiteral("AMPICO RECORDING")};
        // Ink goes round blue, black and brown while the paper alternates between sage and ivory,
        // so the pairs repeat after six rows. Row 0 is blue on sage, row 1 black on ivory, row 2
        // brown on sage.
        d.ink = d.accent = i % 3 == 0 ? rgb(30, 60, 150) : (i % 3 == 1 ? black : rgb(95, 60, 30));
        d.paper = i % 2 ? ivory : sage;
        // Has to come after the colours by position, which it replaces: this row would otherwise
        // be blue on ivory.
        if (d.name.endsWith(QLatin1String("_red"))) {
            d.paper = rgb(178, 36, 40);
            d.ink = d.accent = rgb(250, 240, 220);
            d.textColor = 16777215; // white
        }
        if (d.name == QLatin1String("ampico_powell_jumbo"))
            d.fixedBackground = true;
        if (d.name == QLatin1String("ampico_powell_artdeco_sm")) {
            d.stars = 3;
            // Takes the ink chosen above, which is brown for this row (11 % 3 = 2).
            d.starColour = d.ink;
        }
        out.push_back(d);
        ++i;
    }
}

void otherMakers(std::vector<TemplateDesign> &out)
{
    // The rows below are filled in by position, so a new member in the middle would shift the
    // values of every row.
    struct Maker
    {
        const char *name;
        Size size;
        const char *maker;
        const char *top;
        const char *bottom;
        BorderStyle border;
        BandShape band;
        QColor ink;
        QColor paper;
    };
    const QColor navy = rgb(30, 45, 110), maroon = rgb(120, 25, 35), brown = rgb(95, 60, 30), green = rgb(28, 95, 58);
    // An empty top or bottom means no such line. Most inks are dark on light paper; "welte_red" is
    // the reverse, and its text colour is set to match in sampleTemplates.
    const Maker makers[] = {
        {"_generic2", {48, 68}, "", "MUSIC ROLL", "", BorderStyle::Double, BandShape::None, black, cream},
        {"88-note", {50, 60}, "88 NOTE", "PLAYER PIANO ROLL", "", BorderStyle::ThickThin, BandShape::Bar, navy, ivory},
        {"capitol", {55, 70}, "CAPITOL", "WORD ROLL", "CAPITOL MUSIC ROLL CO.", BorderStyle::Double, BandShape::Arch, maroon, straw},
        {"melodee", {45, 64}, "MELODEE", "HAND PLAYED", "", BorderStyle::Rounded, BandShape::Ribbon, green, cream},
        {"aguila", {60, 62}, "AGUILA", "ROLLO PARA PIANOLA", "MEXICO", BorderStyle::Scalloped, BandShape::Oval, brown, pearl},
        {"qrs_100", {45, 70}, "QRS", "PLAYER ROLL", "MADE IN U.S.A.", BorderStyle::ThickThin, BandShape::Bar, maroon, straw},
        {"qrs_200", {42, 66}, "QRS", "WORD ROLL", "", BorderStyle::Double, BandShape::Ribbon, maroon, ivory},
        {"qrs_celebrity", {60, 72}, "QRS", "CELEBRITY SERIES", "MADE IN U.S.A.", BorderStyle::Beaded, BandShape::Bar, navy, cream},
        {"qrs_word_roll", {48, 70}, "QRS", "WORD ROLL", "WORDS PRINTED ON THE ROLL", BorderStyle::Single, BandShape::Arch, black, sage},
        {"Aeolian_88", {40, 95}, "AEOLIAN", "88 NOTE", "NEW YORK", BorderStyle::Double, BandShape::Bar, brown, buff},
        {"pianola_1", {38, 62}, "PIANOLA", "", "", BorderStyle::Scalloped, BandShape::Bar, navy, cream},
        {"pianola_2", {56, 66}, "PIANOLA", "THEMODIST", "", BorderStyle::Double, BandShape::Oval, navy, mist},
        {"rythmodik", {44, 58}, "RYTHMODIK", "RECORD ROLL", "", BorderStyle::Rounded, BandShape::Bar, maroon, ivory},
        {"meliora", {62, 72}, "MELIORA", "PLAYER ROLL", "", BorderStyle::NotchedCorners, BandShape::Ribbon, green, cream},
        {"artempo", {58, 70}, "ARTEMPO", "HAND PLAYED RECORD", "", BorderStyle::ThickThin, BandShape::Arch, black, pearl},
        {"connorized", {64, 68}, "CONNORIZED", "MUSIC ROLL", "NEW YORK", BorderStyle::Double, BandShape::Bar, maroon, straw},
        {"universal_88", {52, 66}, "UNIVERSAL", "88 NOTE", "", BorderStyle::Single, BandShape::Bar, navy, ivory},
        {"vocalstyle", {55, 70}, "VOCALSTYLE", "SONG ROLL", "CINCINNATI", BorderStyle::Beaded, BandShape::Ribbon, brown, cream},
        {"welte_red", {70, 75}, "WELTE", "REPRODUCING ROLL", "", BorderStyle::Double, BandShape::Arch, rgb(250, 236, 200), rgb(160, 30, 34)},
        {"supertone", {47, 60}, "SUPERTONE", "", "", BorderStyle::NotchedCorners, BandShape::Bar, green, sage},
        {"recordo", {60, 64}, "RECORDO", "EXPRESSION ROLL", "", BorderStyle::NotchedCorners, BandShape::Oval, maroon, ivory},
        {"standard_88", {53, 62}, "STANDARD", "88 NOTE ROLL", "", BorderStyle::Double, BandShape::Bar, black, mist},
        {"duo-art_1", {68, 72}, "DUO-ART", "REPRODUCING ROLL", "", BorderStyle::Rounded, BandShape::Oval, navy, cream},
    };
    for (const Maker &m : makers) {
        TemplateDesign d = base(QString::fromLatin1(m.name), m.size, QString::fromLatin1(m.maker));
        // Tests the first character, so an empty text leaves the list empty instead of adding a
        // blank line. The pointers themselves must not be null.
        if (*m.top)
            d.topLines = {QString::fromLatin1(m.top)};
        if (*m.bottom)
            d.bottomLines = {QString::fromLatin1(m.bottom)};
        d.border = m.border;
        d.band = m.band;
        d.ink = d.accent = m.ink;
        d.paper = m.paper;
        out.push_back(d);
    }
}

// The name has to be in the list, as running past the loop is undefined behaviour; whoever renames
// or drops a design must also change the lookups. The reference points into the vector and is lost
// when the vector grows.
TemplateDesign &find(std::vector<TemplateDesign> &designs, const char *name)
{
    for (TemplateDesign &d : designs)
        if (d.name == QLatin1String(name))
            return d;
    Q_UNREACHABLE();
}

} // namespace

std::vector<TemplateDesign> sampleTemplates()
{
    std::vector<TemplateDesign> out;
    // The order of the families is the order of the result, and it decides which designs get a
    // saved sample label: the first six not over 50 high. Those are "_generic2", "88-note",
    // "melodee", "qrs_100", "qrs_200" and "qrs_word_roll", all from this first family.
    otherMakers(out);
    ampicoStyle1(out);
    ampicoStyle2(out);
    for (const char *digits : {"12111101", "13111101", "22211201", "23312102", "32421103", "42531105", "12111108",
                               "43121211", "13333106", "22511209", "33121107", "41211210"})
        out.push_back(ampicoStyle3(QString::fromLatin1(digits), false));
    // The same digits as one of the codes above, now on gold paper and with "g" at the end of the
    // name.
    out.push_back(ampicoStyle3(QStringLiteral("12111108"), true));
    // The generics the wizard falls back to: a square and a tall label without company,
    // stars or wording.
    out.push_back(ampicoStyle3(QStringLiteral("02000000"), false));
    out.push_back(ampicoStyle3(QStringLiteral("03000000"), false));
    for (const char *code : {"1201", "1202", "2201", "1301", "2304", "1401", "2403", "0200", "0300", "0400"})
        out.push_back(ampicoB(QString::fromLatin1(code)));
    TemplateDesign blue = ampicoB(QStringLiteral("1201"));
    // Needs a name of its own: with the one from ampicoB it would share its files with the plain
    // "1201", and find would only ever return the first of the two.
    blue.name = QStringLiteral("amp_s4_blue");
    blue.topLines = {QStringLiteral("MELODIES IN BLUES")};
    blue.paper = rgb(210, 222, 240);
    // The inner border is left as ampicoB set it, black.
    blue.ink = blue.accent = rgb(25, 45, 120);
    blue.textColor = 8388608; // dark blue
    out.push_back(blue);
    ampicoOthers(out);

    // Labels whose paper is printed into the picture, a few with textures, and the odd
    // picture endings the loader has to cope with.
    for (const char *name : {"capitol", "qrs_100", "qrs_celebrity", "Aeolian_88", "welte_red", "meliora"})
        find(out, name).fixedBackground = true;
    find(out, "welte_red").textColor = 16777215;
    // The texture names must equal the paths that textures() gives its pictures, or the lookup in
    // writeSampleLibrary finds nothing.
    find(out, "aguila").texture = QStringLiteral("texture03.gif");
    find(out, "universal_88").texture = QStringLiteral("texture01.gif");
    find(out, "vocalstyle").texture = QStringLiteral("texture05.gif");
    find(out, "pianola_2").texture = QStringLiteral("texture09.gif");
    find(out, "amp_s3_43121211").texture = QStringLiteral("texture07.gif");
    find(out, "melodee").tail = PictureTail::ExtraBytes;
    find(out, "qrs_200").tail = PictureTail::ExtraBytes;
    find(out, "aguila").tail = PictureTail::ReplacedTrailer;
    // Text colours are numbers with red in the lowest byte and blue in the third: 128 is a red of
    // 128, and 128 * 65536 = 8388608 is a blue of 128.
    find(out, "capitol").textColor = 128;         // dark red
    find(out, "qrs_word_roll").textColor = 8388608; // dark blue
    // These three replace the plan that base chose by height; at 40, 45 and 48 high they would all
    // be Compact.
    find(out, "Aeolian_88").plan = FieldPlan::Typewriter;
    find(out, "melodee").plan = FieldPlan::Typewriter;
    find(out, "_generic2").plan = FieldPlan::Classic;
    return out;
}

std::vector<TemplateDesign> wizardSampleDesigns()
{
    // Builds the whole list anew at each call. The picks are copied into a second vector, so the
    // references from find stay valid while that one grows.
    std::vector<TemplateDesign> all = sampleTemplates();
    std::vector<TemplateDesign> out;
    // One design from each of the four numbered styles. The names must be among the codes listed
    // in the functions above.
    for (const char *name : {"amp_s1_321", "amp_s2_121", "amp_s3_12111101", "amp_s4_1201"})
        out.push_back(find(all, name));
    return out;
}

} // namespace tw::samples
