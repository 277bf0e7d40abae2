#pragma once

// How the Ampico wizard turns answers into template names. The Ampico labels of the library
// differ only in colour, size, border, stars, company line and wording, and their names
// encode each of these as a digit, so the wizard only has to put the chosen digits together.
// Everything here is plain data and rules; the wizard window shows it and asks.

#include "document/working_folder.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tw {

class TemplateCatalogue;

// The four families with numbered names. The producers outside the company have names of
// their own (OtherProducer below).
enum class AmpicoFamily { Style1, Style2, Style3, AmpicoB };

enum class OptionState { Shown, Disabled, Hidden };

struct WizardOption
{
    QString caption;
    int digit = 0; // the position of the option in its group, counted from 1
    OptionState state = OptionState::Shown;
};

struct WizardGroup
{
    QString caption;
    bool twoDigits = false;             // the wording, written "01" to "11"
    std::vector<WizardOption> options;  // in the order they stand on screen
};

struct WizardFrame
{
    QString caption;
    QString prefix;                  // "amp_s1_" ...
    std::vector<WizardGroup> groups; // in the order their digits stand in the name
    int sizeGroup = 0;               // which of the groups is the size
};

const WizardFrame &wizardFrame(AmpicoFamily family);

// One digit per group of the frame, in name order; 0 where nothing is chosen.
using WizardChoices = std::vector<int>;

// The name of the chosen options. A group without a choice gives "0" ("00" for a wording),
// which names no template: Styles 1 and 2 then find nothing, Style 3 and Ampico B ask for
// every group before they build a name at all.
QString wizardName(AmpicoFamily family, const WizardChoices &choices);
bool everyGroupChosen(const WizardChoices &choices);

// The size digit of a wizard name: the 9th character, the 8th in Style 1. 0 when the name is
// too short or holds no digit there.
int sizeDigitOf(AmpicoFamily family, const QString &name);

// Style 3 labels of "The Favorite Fifty Collection" were printed on white and on gold paper;
// the gold ones carry a "g" after the wording.
bool asksGoldBackground(const QString &style3Name);
inline QString goldName(const QString &style3Name) { return style3Name + QLatin1Char('g'); }
bool isGoldName(const QString &style3Name);

// The stand-in of the same shape shown when the requested label is not in the library;
// none for a size without one.
std::optional<QString> genericLabel(AmpicoFamily family, int sizeDigit);

inline const QString genericTallLabel = QStringLiteral("amp_s3_03000000");
inline const QString genericSquareLabel = QStringLiteral("amp_s3_02000000");
inline const QString melodiesInBluesLabel = QStringLiteral("amp_s4_blue");

// What "Find Label" comes to in the four numbered families.
struct WizardSearch
{
    enum class Outcome {
        Incomplete, // Style 3 and Ampico B: a group without a choice; nothing is searched
        Found,      // the requested template is in the library
        Generic,    // it is not; a stand-in of the same shape is shown and offered instead
        NotFound,   // it is not and there is no stand-in: Styles 1 and 2
    };
    Outcome outcome = Outcome::Incomplete;
    QString requested; // the name built from the answers, shown after "code:" when missing
    QString result;    // what "Use This Label" hands back: the found name or the stand-in
    int sizeDigit = 0;
};

// `gold` is the answer to "With 'Gold' Background?", asked only for a Style 3 name ending in
// "08". `exists` tells whether the templates folder has the picture of a name.
WizardSearch searchLabel(AmpicoFamily family, const WizardChoices &choices, bool gold,
                         const std::function<bool(const QString &)> &exists);

// A template exists for the wizard when its picture file can be opened for reading.
bool wizardTemplateExists(const WorkingFolder &folder, const QString &name);

// ---- The preview --------------------------------------------------------------------------

// Preview box and the square behind it, in twips.
struct PreviewBox
{
    QSize box;
    QSize backing;

    bool operator==(const PreviewBox &) const = default;
};

inline constexpr int previewBoxOpening = 3615;
inline PreviewBox openingPreviewBox() { return {{previewBoxOpening, previewBoxOpening}, {previewBoxOpening, previewBoxOpening}}; }

// The box shaped for the size just searched for; what the family does not change stays.
PreviewBox previewBoxFor(AmpicoFamily family, int sizeDigit, PreviewBox current);

// Light yellow behind most labels, gold behind a Style 3 name ending in "g"; colours as the
// program stores them (red in the low byte).
qint64 backingColour(AmpicoFamily family, const QString &name);
inline constexpr qint64 lightYellowBacking = 255 | (250 << 8) | (qint64(220) << 16);
inline constexpr qint64 goldBacking = 194 | (159 << 8) | (qint64(37) << 16);

// ---- The other producers ------------------------------------------------------------------

enum class OtherSize { Jumbo = 0, Large = 1, Small = 2 };
inline constexpr int otherSizeCount = 3;

struct OtherProducer
{
    QString caption;
    QString namePart;
    bool redBackground = false;
    bool offers[otherSizeCount] = {false, false, false}; // by OtherSize

    bool offersSize(OtherSize size) const { return offers[int(size)]; }
};

// The companies in the order they stand on screen.
const std::vector<OtherProducer> &otherProducers();
// "Jumbo", "Large", "Small".
QString otherSizeCaption(OtherSize size);
// "ampico_" + name part + "_" + size part, lower case, "_red" for the red Artigraphic.
QString otherProducerName(const OtherProducer &producer, OtherSize size);

// ---- Opening and handing back -------------------------------------------------------------

// Whether any template name begins with "amp_": without one the wizard has nothing to find.
bool hasAmpicoTemplates(const TemplateCatalogue &catalogue);
// The catalogue entry the wizard's result names (the result in lower case, matched exactly);
// empty when there is none.
QString catalogueEntryFor(const TemplateCatalogue &catalogue, const QString &result);

// The "mailto:" target that asks the maker for a missing template; empty without a support
// address. The subject is percent-encoded so that the requested name and the sentence around
// it reach the mail program as one subject, whatever the desktop does with spaces.
QString newLabelMailTarget(const QString &supportAddress, const QString &requestedName);

} // namespace tw
