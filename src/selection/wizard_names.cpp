/*
 * Turns the wizard's choices into a template name and decides what to offer when no such template
 * exists. Each style function builds a family's frame, a prefix with groups of numbered options,
 * and wizardName joins the prefix and the chosen digits in group order. searchLabel tests that
 * name through the function it is given, then falls back to a generic label or reports none. Digit
 * positions tie these parts together, since the size and the gold question are later read back out
 * of the name. The rest names other producers' labels, finds catalogue entries and writes a mail
 * target for a missing label.
 */
#include "selection/wizard_names.h"

#include "document/template_catalogue.h"
#include "document/template_files.h"

#include <QFile>

#include <QUrl>

#include <initializer_list>

namespace tw {

namespace {

// A group whose options stand on screen in the order of their digits.
WizardGroup group(const char *caption, std::initializer_list<const char *> options, bool twoDigits = false)
{
    WizardGroup g;
    g.caption = QString::fromUtf8(caption);
    g.twoDigits = twoDigits;
    // Digits start at 1, which leaves 0 to mean that nothing has been chosen in the group.
    int digit = 0;
    for (const char *o : options)
        g.options.push_back({QString::fromUtf8(o), ++digit, OptionState::Shown});
    return g;
}

WizardFrame style1Frame()
{
    WizardFrame f;
    f.caption = QStringLiteral("Ampico Style 1");
    f.prefix = QStringLiteral("amp_s1_");
    f.groups = {
        group("Size", {"Small     (48 x 52mm)", "Med      (63 x 59mm)", "Large    (69 x 66mm)"}),
        group("Color", {"Red", "Green", "Plum  (These faded to brown over time)"}),
        group("Company", {"American Piano Company", "Rythmodik Music Corporation"}),
    };
    // The size is the first digit after the seven-character prefix, and sizeDigitOf reads it
    // there. Moving the group means changing both.
    f.sizeGroup = 0;
    return f;
}

WizardFrame style2Frame()
{
    WizardFrame f;
    f.caption = QStringLiteral("Ampico Style 2");
    f.prefix = QStringLiteral("amp_s2_");
    f.groups = {
        group("Color", {"Black", "Red"}),
        group("Size", {"Large", "Medium", "Tall"}),
        group("Company", {"American Piano Company NY   (one line)", "American Piano Company NY U.S.A.  (two lines)",
                          "Rythmodik Music Corporation"}),
    };
    f.sizeGroup = 1;
    return f;
}

WizardFrame style3Frame()
{
    WizardFrame f;
    f.caption = QStringLiteral("Ampico Style 3");
    f.prefix = QStringLiteral("amp_s3_");
    WizardGroup size = group("Size", {"Jumbo", "Square", "Tall"});
    // No Style 3 Jumbo label is known; the digit stays taken so that the names keep theirs.
    size.options[0].state = OptionState::Hidden;
    // Eleven options need two digits in the name, from 01 to 11.
    WizardGroup wording = group("Special Wording",
                                {"No special wording", "Recording With Words", "Recording With Words for Singing",
                                 "Recording With Words for Singing and Dancing", "Recording WITHOUT words for Dancing",
                                 "Instrumental Novelty", "Descriptive Story Recording", "The Favorite Fifty Collection",
                                 "Accompaniment Recording", "Window Display Recording",
                                 "The Favorite Twenty Five Collection"},
                                true);
    // The two collections stand together on screen, the smaller first.
    WizardOption twentyFive = wording.options.back();
    // Each option carries the digit it was given before the move, so only the order on screen
    // changes: the Twenty Five collection still writes 11 and the Fifty, now after it, still
    // writes 08.
    wording.options.pop_back();
    wording.options.insert(wording.options.begin() + 7, twentyFive);
    f.groups = {
        group("Company", {"American Piano Company", "Ampico Corp NY,  U.S. A.", "Ampico Corp NY-London", "Ampico Company"}),
        size,
        group("Inner Border Color", {"Black", "Red", "Blue", "Green", "Orange"}),
        group("Stars?", {"No Stars", "Black Stars", "Red Stars"}),
        group("Recording", {"Recording", "Selected Recordings Service", "Red Label Recording"}),
        group("Logo ", {"With Logo", "No Logo"}),
        wording,
    };
    f.sizeGroup = 1;
    return f;
}

WizardFrame ampicoBFrame()
{
    WizardFrame f;
    f.caption = QStringLiteral("Ampico B");
    f.prefix = QStringLiteral("amp_s4_");
    WizardGroup size = group("Size", {"Jumbo", "Medium", "Small", "Tall"});
    // Jumbo keeps digit 1 although it cannot be picked, so Medium, Small and Tall stay 2, 3 and 4,
    // the range genericLabel accepts.
    size.options[0].state = OptionState::Disabled;
    f.groups = {
        group("Middle Border Color", {"Black", "Red"}),
        size,
        group("Special Wording",
              {"None", "Recording With Words for Singing and Dancing", "Recording Withoug Words for Dancing",
               "Recording For Dancing"},
              true),
    };
    f.sizeGroup = 1;
    return f;
}

} // namespace

const WizardFrame &wizardFrame(AmpicoFamily family)
{
    // The family's numeric value is the index, so the order here has to follow the enum. The
    // frames are built on the first call and live as long as the program, so the returned
    // reference stays valid.
    static const WizardFrame frames[] = {style1Frame(), style2Frame(), style3Frame(), ampicoBFrame()};
    return frames[int(family)];
}

// A group without a choice is written as zero, and choices beyond the last group are ignored. For
// Style 3 the choices 1, 2, 1, 1, 1, 1, 8 give "amp_s3_12111108", the last group being padded to
// two digits.
QString wizardName(AmpicoFamily family, const WizardChoices &choices)
{
    const WizardFrame &frame = wizardFrame(family);
    QString name = frame.prefix;
    for (size_t g = 0; g < frame.groups.size(); ++g) {
        const int digit = g < choices.size() ? choices[g] : 0;
        name += QStringLiteral("%1").arg(digit, frame.groups[g].twoDigits ? 2 : 1, 10, QLatin1Char('0'));
    }
    return name;
}

// An empty list counts as not chosen. The frame is not consulted, so the list needs an entry for
// each group, with 0 for the open ones.
bool everyGroupChosen(const WizardChoices &choices)
{
    for (int digit : choices)
        if (digit <= 0)
            return false;
    return !choices.empty();
}

// The prefixes are seven characters long. Style 1 has its size group first, at index 7; the other
// families have a one-digit group before it, so theirs is at index 8. In "amp_s3_12111108" that is
// the 2, Square. A name that is too short or has no digit there gives 0.
int sizeDigitOf(AmpicoFamily family, const QString &name)
{
    const int at = family == AmpicoFamily::Style1 ? 7 : 8;
    if (name.size() <= at || !name[at].isDigit())
        return 0;
    return name[at].digitValue();
}

// The last two digits of a Style 3 name are the special wording, and 08 is "The Favorite Fifty
// Collection".
bool asksGoldBackground(const QString &style3Name)
{
    return style3Name.endsWith(QLatin1String("08"));
}

bool isGoldName(const QString &style3Name)
{
    return style3Name.endsWith(QLatin1Char('g'));
}

// Style 3 offers a generic label for Square (2) and Tall (3) only. Styles 1 and 2 have none, so a
// search there ends as found or not found.
std::optional<QString> genericLabel(AmpicoFamily family, int sizeDigit)
{
    switch (family) {
    case AmpicoFamily::Style3:
        if (sizeDigit == 2)
            return genericSquareLabel;
        if (sizeDigit == 3)
            return genericTallLabel;
        return std::nullopt;
    case AmpicoFamily::AmpicoB:
        // The result has the same shape as a wizard name with only the size chosen: digit 3 gives
        // "amp_s4_0300", with zeros for the border colour and the wording.
        if (sizeDigit >= 2 && sizeDigit <= 4)
            return QStringLiteral("amp_s4_0") + QString::number(sizeDigit) + QStringLiteral("00");
        return std::nullopt;
    case AmpicoFamily::Style1:
    case AmpicoFamily::Style2:
        break;
    }
    return std::nullopt;
}

// The test for existence is passed in, so the search itself does not touch the disk. requested
// keeps the name that was asked for even when result is a generic label or stays empty.
WizardSearch searchLabel(AmpicoFamily family, const WizardChoices &choices, bool gold,
                         const std::function<bool(const QString &)> &exists)
{
    WizardSearch s;
    // Style 3 and Ampico B are searched only once each group has a choice; otherwise the search
    // comes back with requested still empty. Styles 1 and 2 go ahead with zeros for the open
    // groups.
    const bool numberedOnly = family == AmpicoFamily::Style3 || family == AmpicoFamily::AmpicoB;
    if (numberedOnly && !everyGroupChosen(choices))
        return s;
    s.requested = wizardName(family, choices);
    // The gold variant replaces the name before the test, so the plain one is not tried in its
    // place.
    if (family == AmpicoFamily::Style3 && gold && asksGoldBackground(s.requested))
        s.requested = goldName(s.requested);
    s.sizeDigit = sizeDigitOf(family, s.requested);
    if (exists(s.requested)) {
        s.outcome = WizardSearch::Outcome::Found;
        s.result = s.requested;
        return s;
    }
    // Only the requested name is put to exists; the generic name is returned as it stands.
    if (const auto generic = genericLabel(family, s.sizeDigit)) {
        s.outcome = WizardSearch::Outcome::Generic;
        s.result = *generic;
        return s;
    }
    s.outcome = WizardSearch::Outcome::NotFound;
    return s;
}

// A template exists here if its picture can be opened for reading, so a file that is present but
// unreadable counts as missing. The file is closed again when the object goes out of scope.
bool wizardTemplateExists(const WorkingFolder &folder, const QString &name)
{
    QFile file(folder.picture(name));
    return file.open(QIODevice::ReadOnly);
}

// Starts from the current box and changes only what the family and size decide, so the untouched
// measures carry over from whatever was shown before.
PreviewBox previewBoxFor(AmpicoFamily family, int sizeDigit, PreviewBox current)
{
    PreviewBox out = current;
    switch (family) {
    case AmpicoFamily::Style1: {
        // Style 1 is square, and its backing matches. With an unknown size the current width is
        // used for both sides, so 2500 by 3615 becomes 2500 by 2500.
        const int side = sizeDigit == 1 ? 1800 : sizeDigit == 2 ? 2400 : sizeDigit == 3 ? 3615 : current.box.width();
        out.box = QSize(side, side);
        out.backing = out.box;
        break;
    }
    case AmpicoFamily::Style2:
        // Only the width of the box changes, and a digit outside 1 to 3 leaves even that as it
        // was.
        if (sizeDigit >= 1 && sizeDigit <= 3)
            out.box.setWidth(sizeDigit == 1 ? 3615 : sizeDigit == 2 ? 3200 : 2500);
        break;
    case AmpicoFamily::Style3:
        // A size other than Tall gets the wide box, including 0 for an unknown one. Unlike Style 2
        // and Ampico B, the backing follows the width.
        out.box.setWidth(sizeDigit == 3 ? 2500 : 3615);
        out.backing.setWidth(out.box.width());
        break;
    case AmpicoFamily::AmpicoB:
        out.box.setWidth(sizeDigit == 4 ? 2400 : 3615);
        break;
    }
    return out;
}

// The family is checked as well as the ending, so a name ending in g from another family keeps the
// light yellow.
qint64 backingColour(AmpicoFamily family, const QString &name)
{
    return family == AmpicoFamily::Style3 && isGoldName(name) ? goldBacking : lightYellowBacking;
}

// The two Artigraphic entries share one name part, and only the red flag keeps their template
// names apart. The size flags are listed for the caller; otherProducerName does not check them.
const std::vector<OtherProducer> &otherProducers()
{
    // Sizes offered: Jumbo, Large, Small.
    static const std::vector<OtherProducer> producers = {
        {QStringLiteral("\u00C6olian American Corporation"), QStringLiteral("aeo-amer"), false, {false, false, true}},
        {QStringLiteral("(Amer. Piano Co.)   Ampico-Artigraphic"), QStringLiteral("artigraphic"), false, {false, true, true}},
        {QStringLiteral(" (Amer. Piano Co.)   Ampico-Artigraphic [red background]"), QStringLiteral("artigraphic"), true,
         {false, true, true}},
        {QStringLiteral("(Amer. Piano Co.)  Stoddard Ampico"), QStringLiteral("stoddard-ampico"), false, {false, true, true}},
        {QStringLiteral("Givens"), QStringLiteral("givens"), false, {false, true, false}},
        {QStringLiteral("Keystone"), QStringLiteral("keystone"), false, {false, true, false}},
        {QStringLiteral("Klavier"), QStringLiteral("klavier"), false, {true, true, true}},
        {QStringLiteral("Klavier - Powell"), QStringLiteral("klavier_powell"), false, {false, true, false}},
        {QStringLiteral("Powell"), QStringLiteral("powell"), false, {true, true, true}},
        {QStringLiteral("Powell (Art Deco style)"), QStringLiteral("powell_artdeco"), false, {true, false, true}},
        {QStringLiteral("Powell - Malone"), QStringLiteral("powell_malone"), false, {true, false, false}},
        {QStringLiteral("Playrite"), QStringLiteral("playrite"), false, {false, true, true}},
        {QStringLiteral("Precision"), QStringLiteral("precision"), false, {false, false, true}},
        {QStringLiteral("QRS"), QStringLiteral("qrs"), false, {false, true, true}},
        {QStringLiteral("Very 'Generic'"), QStringLiteral("mod_gen"), false, {true, true, true}},
    };
    return producers;
}

QString otherSizeCaption(OtherSize size)
{
    switch (size) {
    case OtherSize::Jumbo:
        return QStringLiteral("Jumbo");
    case OtherSize::Large:
        return QStringLiteral("Large");
    case OtherSize::Small:
        return QStringLiteral("Small");
    }
    return {};
}

// Klavier in Jumbo gives "ampico_klavier_jumbo", and the red Artigraphic in Large gives
// "ampico_artigraphic_lg_red". A size that is neither Jumbo nor Large is written as "sm".
QString otherProducerName(const OtherProducer &producer, OtherSize size)
{
    const QString sizePart = size == OtherSize::Jumbo ? QStringLiteral("jumbo")
                           : size == OtherSize::Large ? QStringLiteral("lg")
                                                      : QStringLiteral("sm");
    QString name = (QStringLiteral("ampico_") + producer.namePart + QLatin1Char('_') + sizePart).toLower();
    if (producer.redBackground)
        name += QStringLiteral("_red");
    return name;
}

// The underscore matters: it matches the wizard's own prefixes, such as "amp_s1_", but not the
// other producers' names, which begin with "ampico_".
bool hasAmpicoTemplates(const TemplateCatalogue &catalogue)
{
    for (const QString &name : catalogue.names())
        if (name.startsWith(QLatin1String("amp_")))
            return true;
    return false;
}

// The search uses the lower-case form, but the name returned is the catalogue's own entry. An
// empty string means there was nothing to look for or nothing was found.
QString catalogueEntryFor(const TemplateCatalogue &catalogue, const QString &result)
{
    if (result.isEmpty())
        return {};
    const int i = catalogue.indexOf(result.toLower());
    return i >= 0 ? catalogue.at(i) : QString();
}

// An empty result means no mail can be offered. Spaces around the address are trimmed first, so
// only a space inside it leads to refusal.
QString newLabelMailTarget(const QString &supportAddress, const QString &requestedName)
{
    const QString address = supportAddress.trimmed();
    if (address.isEmpty())
        return {};
    // The address comes from the configuration; one that would add headers of its own
    // ("?cc=", "&body=") or break the target apart is not used.
    for (QChar c : address)
        if (c.isSpace() || c == QLatin1Char('?') || c == QLatin1Char('&') || c == QLatin1Char('#')
            || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return {};
    // Percent-encoding keeps a character such as & in the requested name from starting a new
    // header field. Spaces become %20, while the brackets are left readable. The encoded text is
    // plain ASCII, so fromLatin1 loses nothing.
    const QString subject = QStringLiteral("New Ampico Label Needed. (") + requestedName + QLatin1Char(')');
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=")
         + QString::fromLatin1(QUrl::toPercentEncoding(subject, "()"));
}

} // namespace tw
