/*
 * Leads the user from the look of an Ampico label to the name of a template. The constructor
 * stacks six pages, namely the first screen, a frame of questions for each of four families and
 * the frame of other producers, with a preview column beside them. find() turns the ticked options
 * into a search, shows the outcome and stores the name in result_, which the buttons of the
 * preview column pass to finish(). finish() hides the window and emits finished(), with an empty
 * name after an abort. reset() brings back the first screen and clears the preview.
 */
#include "selection/ui/ampico_wizard.h"

#include "document/label_document.h"
#include "document/template_files.h"
#include "platform/busy_pointer.h"
#include "platform/document_launcher.h"
#include "platform/message_boxes.h"
#include "selection/template_preview.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tw {

namespace {

const QColor lightCyan(192, 255, 255);

constexpr int previewPixels = 241; // 3615 twips, the largest the box gets

QColor colourOf(qint64 value)
{
    return QColor(colorRed(value), colorGreen(value), colorBlue(value));
}

QPushButton *button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    b->setAutoDefault(false);
    return b;
}

// A clickable line of text that reads as a link but works like a button, keyboard included.
QPushButton *linkButton(const QString &caption, QWidget *parent)
{
    QPushButton *b = button(caption, parent);
    b->setFlat(true);
    QFont f = b->font();
    f.setUnderline(true);
    b->setFont(f);
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, QColor(0, 0, 200));
    b->setPalette(p);
    b->setCursor(Qt::PointingHandCursor);
    // Maximum keeps the link as wide as its text, so that the blank space beside it is not
    // clickable.
    b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return b;
}

QLabel *text(const QString &t, QWidget *parent, bool wrap = true)
{
    auto *l = new QLabel(t, parent);
    // The default, Qt::AutoText, may take a string for rich text. The instruction line contains
    // "<Find Label>", which has to appear as written.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(wrap);
    return l;
}

// The order is that of AmpicoFamily: loadPictures() puts picture i on sample button i, and
// makeFirstScreen() makes that button open family i.
const char *samplePictures[] = {"wizard_style1.gif", "wizard_style2.gif", "wizard_style3.gif", "wizard_ampico_b.gif"};
const char *logoPicture = "wizard_logo.gif";

} // namespace

// The window flags ask for a title bar without a close button, in keeping with closeEvent(). The
// pages and the preview column are built first and filled by reset() afterwards.
AmpicoWizard::AmpicoWizard(MessageBoxes &messages, DocumentLauncher &launcher, const WorkingFolder &folder,
                           QString supportAddress, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , messages_(messages)
    , launcher_(launcher)
    , folder_(folder)
    , supportAddress_(std::move(supportAddress).trimmed())
{
    setWindowTitle(QStringLiteral("Ampico Wizard"));
    setAccessibleName(QStringLiteral("Ampico Wizard"));
    // The wizard is worked to its end before anything else: the browser and the editor wait.
    setWindowModality(Qt::ApplicationModal);

    instruction_ = text(QString(), this, false);
    // A QLabel paints no background of its own by default; without this the colours given to
    // setInstruction() would not show.
    instruction_->setAutoFillBackground(true);
    instruction_->setMargin(4);
    QFont big = instruction_->font();
    big.setBold(true);
    instruction_->setFont(big);
    instruction_->setAccessibleName(QStringLiteral("instruction line"));

    auto *left = new QWidget(this);
    pages_ = new QStackedLayout(left);
    // The order of the pages is a contract: 0 is the first screen, showFrame() opens the family's
    // value plus 1, and showOthers() opens 5. A page added in between would shift them.
    pages_->addWidget(makeFirstScreen());
    for (AmpicoFamily f : {AmpicoFamily::Style1, AmpicoFamily::Style2, AmpicoFamily::Style3, AmpicoFamily::AmpicoB})
        pages_->addWidget(makeFrame(f));
    pages_->addWidget(makeOthersFrame());

    auto *body = new QHBoxLayout;
    body->addWidget(left, 1);
    body->addSpacing(8);
    body->addWidget(makePreviewColumn(), 0);

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(instruction_);
    outer->addLayout(body, 1);

    // Must follow the making of all pages and of the preview column, since it sets widgets in
    // them. It may already open the message about missing pictures, before the window is shown.
    reset();
    // Fixed at the size the largest frame needs.
    outer->activate();
    // A QStackedLayout asks for the room of its largest page, not of the current one, so opening a
    // frame needs no resizing. The window gets at least 860 x 560.
    setFixedSize(outer->sizeHint().expandedTo(QSize(860, 560)));
}

QWidget *AmpicoWizard::makeFirstScreen()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    const QString captions[] = {QStringLiteral("Ampico Style 1"), QStringLiteral("Ampico Style 2"),
                                QStringLiteral("Ampico Style 3"), QStringLiteral("Ampico B")};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QToolButton(page);
        b->setAccessibleName(captions[i]);
        b->setToolTip(captions[i]);
        b->setText(captions[i]);
        b->setIconSize(QSize(150, 130));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::StrongFocus);
        samples_[size_t(i)] = b;
        // The index serves as caption, button and family at once, so the captions above must stay
        // in the order of the enumerators. The lambda keeps its own copy of the family, as i is
        // gone by the time of a click.
        const auto family = AmpicoFamily(i);
        connect(b, &QToolButton::clicked, this, [this, family] { showFrame(family); });
    }
    QLabel *preWar = text(QStringLiteral("These labels are all of the pre-war variety, in various colours and sizes, by "
                                         "American Piano Company, Ampico Corporation or The Ampico Company."),
                          page);
    QLabel *corporation = text(QStringLiteral("Choose this label only if it states THE AMPICO CORPORATION NEW YORK along "
                                              "the bottom."),
                               page);
    others_ = button(QStringLiteral("Other/Later   Ampico Manufacturers"), page);
    abort_ = button(QStringLiteral("Abort"), page);
    connect(others_, &QPushButton::clicked, this, &AmpicoWizard::showOthers);
    connect(abort_, &QPushButton::clicked, this, [this] { finish(QString()); });

    grid->addWidget(samples_[0], 0, 0);
    grid->addWidget(preWar, 0, 1);
    grid->addWidget(samples_[1], 1, 0);
    grid->addWidget(samples_[2], 1, 1);
    grid->addWidget(samples_[3], 2, 0);
    grid->addWidget(corporation, 2, 1);
    auto *row = new QHBoxLayout;
    row->addWidget(others_);
    row->addStretch(1);
    row->addWidget(abort_);
    grid->addLayout(row, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    return page;
}

// Builds the page of one family from its WizardFrame. Each question becomes a QButtonGroup, and
// frame.groups keeps them in the order of data.groups, which choices() and option() depend on. It
// is meant to run once for a family: a second call would append its groups to the first ones.
QGroupBox *AmpicoWizard::makeFrame(AmpicoFamily family)
{
    const WizardFrame &data = wizardFrame(family);
    Frame &frame = frames_[size_t(family)];
    frame.box = new QGroupBox(data.caption, this);
    frame.box->setAccessibleName(data.caption);

    auto *columns = new QHBoxLayout;
    std::vector<QVBoxLayout *> column(2);
    for (auto &c : column) {
        c = new QVBoxLayout;
        columns->addLayout(c, 1);
    }
    // Rounded up, so that an odd group goes to the left: five groups give (5 + 1) / 2 = 3 on the
    // left and 2 on the right.
    const size_t perColumn = (data.groups.size() + 1) / 2;
    for (size_t g = 0; g < data.groups.size(); ++g) {
        const WizardGroup &group = data.groups[g];
        auto *box = new QGroupBox(group.caption, frame.box);
        box->setAccessibleName(group.caption);
        auto *lines = new QVBoxLayout(box);
        lines->setSpacing(1);
        auto *buttons = new QButtonGroup(box);
        for (const WizardOption &o : group.options) {
            // A hidden option gets no button at all, while one that is neither hidden nor shown
            // appears greyed and cannot be picked.
            if (o.state == OptionState::Hidden)
                continue;
            auto *r = new QRadioButton(o.caption, box);
            r->setAccessibleName(o.caption);
            r->setEnabled(o.state == OptionState::Shown);
            // The option's digit becomes the button's id, so checkedId() gives choices() the digit
            // without a lookup.
            buttons->addButton(r, o.digit);
            lines->addWidget(r);
        }
        frame.groups.push_back(buttons);
        // The caption is compared with its trailing blank. logo_ is made in this branch and
        // loadPictures() relies on it, so this text and the caption in the wizard data must change
        // together.
        if (family == AmpicoFamily::Style3 && group.caption == QLatin1String("Logo ")) {
            // The logo the question is about stands beside its choices.
            auto *withLogo = new QHBoxLayout;
            logo_ = new QLabel(frame.box);
            logo_->setAccessibleName(QStringLiteral("Ampico logo"));
            withLogo->addWidget(box, 1);
            withLogo->addWidget(logo_);
            column[g < perColumn ? 0 : 1]->addLayout(withLogo);
        } else {
            column[g < perColumn ? 0 : 1]->addWidget(box);
        }
    }
    for (auto *c : column)
        c->addStretch(1);

    auto *layout = new QVBoxLayout(frame.box);
    if (family == AmpicoFamily::Style3) {
        genericTall_ = button(QStringLiteral("Use 'generic' Tall Label"), frame.box);
        genericSquare_ = button(QStringLiteral("Use 'generic' Square Label"), frame.box);
        // Both generic buttons end the wizard at once with a fixed name, whatever is ticked below
        // them.
        connect(genericTall_, &QPushButton::clicked, this, [this] { finish(genericTallLabel); });
        connect(genericSquare_, &QPushButton::clicked, this, [this] { finish(genericSquareLabel); });
        auto *top = new QHBoxLayout;
        top->addWidget(genericTall_);
        top->addWidget(genericSquare_);
        top->addStretch(1);
        layout->addLayout(top);
    } else if (family == AmpicoFamily::AmpicoB) {
        blues_ = button(QStringLiteral("Click Here for \"Melodies in Blues\""), frame.box);
        connect(blues_, &QPushButton::clicked, this, &AmpicoWizard::showBlues);
        auto *top = new QHBoxLayout;
        top->addWidget(blues_);
        top->addStretch(1);
        layout->addLayout(top);
    }
    layout->addLayout(columns, 1);
    frame.find = button(QStringLiteral("Find Label"), frame.box);
    frame.abort = button(QStringLiteral("Abort"), frame.box);
    connect(frame.find, &QPushButton::clicked, this, [this, family] { find(family); });
    connect(frame.abort, &QPushButton::clicked, this, [this] { finish(QString()); });
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(frame.find);
    bottom->addStretch(1);
    bottom->addWidget(frame.abort);
    layout->addLayout(bottom);
    return frame.box;
}

QGroupBox *AmpicoWizard::makeOthersFrame()
{
    othersBox_ = new QGroupBox(QStringLiteral("Other Ampico Producers"), this);
    othersBox_->setAccessibleName(othersBox_->title());
    auto *companies = new QGroupBox(QStringLiteral("Company"), othersBox_);
    companies->setAccessibleName(companies->title());
    auto *companyLines = new QVBoxLayout(companies);
    companyLines->setSpacing(1);
    otherCompanyGroup_ = new QButtonGroup(companies);
    const auto &producers = otherProducers();
    for (size_t i = 0; i < producers.size(); ++i) {
        auto *r = new QRadioButton(producers[i].caption, companies);
        r->setAccessibleName(producers[i].caption);
        // The id is the index into otherProducers(), and the size buttons below carry the
        // OtherSize value as theirs. otherCompanyChosen() and findOther() turn the ids back into
        // entries by these numbers.
        otherCompanyGroup_->addButton(r, int(i));
        otherCompanies_.push_back(r);
        companyLines->addWidget(r);
    }
    connect(otherCompanyGroup_, &QButtonGroup::idClicked, this, &AmpicoWizard::otherCompanyChosen);

    auto *sizes = new QGroupBox(QStringLiteral("Size"), othersBox_);
    sizes->setAccessibleName(sizes->title());
    auto *sizeLines = new QVBoxLayout(sizes);
    otherSizeGroup_ = new QButtonGroup(sizes);
    for (int s = 0; s < otherSizeCount; ++s) {
        auto *r = new QRadioButton(otherSizeCaption(OtherSize(s)), sizes);
        r->setAccessibleName(r->text());
        // Nothing to choose until the company says which sizes it made.
        r->setEnabled(false);
        otherSizeGroup_->addButton(r, s);
        otherSizes_[size_t(s)] = r;
        sizeLines->addWidget(r);
    }
    sizeLines->addStretch(1);

    othersFind_ = button(QStringLiteral("Find Label"), othersBox_);
    othersAbort_ = button(QStringLiteral("Abort"), othersBox_);
    connect(othersFind_, &QPushButton::clicked, this, &AmpicoWizard::findOther);
    // Only this frame goes; the first screen is there again.
    connect(othersAbort_, &QPushButton::clicked, this, [this] { pages_->setCurrentIndex(0); });

    auto *columns = new QHBoxLayout;
    columns->addWidget(companies, 2);
    columns->addWidget(sizes, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(othersFind_);
    bottom->addStretch(1);
    bottom->addWidget(othersAbort_);
    auto *layout = new QVBoxLayout(othersBox_);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);
    return othersBox_;
}

// Builds the column beside the pages: the picture on its backing, the button that takes it, and
// the block of texts for a label without a template. The backing and the picture have no layout,
// because applyPreviewSize() places them by hand inside the fixed holder.
QWidget *AmpicoWizard::makePreviewColumn()
{
    auto *column = new QWidget(this);
    column->setFixedWidth(previewPixels + 60);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    previewHolder_ = new QWidget(column);
    previewHolder_->setFixedSize(previewPixels, previewPixels);
    backing_ = new QFrame(previewHolder_);
    backing_->setAutoFillBackground(true);
    backing_->setAccessibleName(QStringLiteral("backing square"));
    // Made after backing_, because sibling widgets are stacked in the order of their creation and
    // the picture has to lie on top.
    preview_ = new QLabel(previewHolder_);
    // The picture is stretched to the label's rectangle, so its shape on the screen comes from
    // applyPreviewSize() and not from the file.
    preview_->setScaledContents(true);
    preview_->setAccessibleName(QStringLiteral("preview"));
    useThis_ = button(QStringLiteral("Use This Label"), column);
    // result_ is read at the moment of the click, so the button hands over the name stored last.
    // The link for the generic label below works the same way.
    connect(useThis_, &QPushButton::clicked, this, [this] { finish(result_); });

    notFound_ = new QWidget(column);
    auto *texts = new QVBoxLayout(notFound_);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(text(QStringLiteral("There is no template on file matching your requested criteria."), notFound_));
    texts->addWidget(text(QStringLiteral("A 'generic' label close to your specifications is shown above."), notFound_));
    useGeneric_ = linkButton(QStringLiteral("Click here to use the generic label"), notFound_);
    connect(useGeneric_, &QPushButton::clicked, this, [this] { finish(result_); });
    texts->addWidget(useGeneric_);
    // The link stands in the gap the sentence leaves for it.
    texts->addWidget(text(QStringLiteral("If you are sure you have chosen a valid set of specifications and that the "
                                         "label actually does does exist, please"),
                          notFound_));
    sendEmail_ = linkButton(QStringLiteral("Send Email"), notFound_);
    // The constructor trimmed the address, so a setting of nothing but blanks counts as none here.
    if (supportAddress_.isEmpty()) {
        sendEmail_->setEnabled(false);
        sendEmail_->setToolTip(QStringLiteral("No support address is set up (the setting supportAddress), so no mail "
                                              "can be started from here."));
    } else {
        sendEmail_->setToolTip(QStringLiteral("Write to ") + supportAddress_);
    }
    connect(sendEmail_, &QPushButton::clicked, this, &AmpicoWizard::sendEmail);
    auto *mailLine = new QHBoxLayout;
    mailLine->addWidget(sendEmail_);
    mailLine->addWidget(text(QStringLiteral("to me to have a new"), notFound_, false), 1);
    texts->addLayout(mailLine);
    texts->addWidget(text(QStringLiteral("template made.. Please send the following"), notFound_));
    auto *codeLine = new QHBoxLayout;
    codeLine->addWidget(text(QStringLiteral("code:"), notFound_, false));
    code_ = text(QString(), notFound_, false);
    // The code can be marked and copied with mouse or keyboard, for a mail written by hand.
    code_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    code_->setAccessibleName(QStringLiteral("code"));
    codeLine->addWidget(code_, 1);
    texts->addLayout(codeLine);

    layout->addWidget(previewHolder_, 0, Qt::AlignHCenter);
    layout->addWidget(useThis_, 0, Qt::AlignHCenter);
    layout->addWidget(notFound_);
    layout->addStretch(1);
    return column;
}

// Gives the radio button of one choice. group counts from 0 in the order of the family's
// wizardFrame() groups, and digit is the option's own digit. The digit must belong to an option
// that was given a button: for an unknown id QButtonGroup::button() returns null, and there would
// be nothing to refer to.
QRadioButton &AmpicoWizard::option(AmpicoFamily family, int group, int digit)
{
    return *static_cast<QRadioButton *>(frames_[size_t(family)].groups[size_t(group)]->button(digit));
}

// Puts the wizard back to its first screen with an empty preview. The ticked options and result_
// keep their values; the buttons that would hand result_ over are out of sight until a later step
// shows them again.
void AmpicoWizard::reset()
{
    pages_->setCurrentIndex(0);
    setPreviewShown(false);
    useThis_->hide();
    setNotFoundShown(false);
    // find() passes the current box on to previewBoxFor(), so the size left by an earlier search
    // has to be replaced too, not just hidden.
    applyPreviewSize(openingPreviewBox());
    setBacking(lightYellowBacking);
    setInstruction(QStringLiteral("Select the label most resembling the one you wish to find."), lightCyan);
    loadPictures();
}

void AmpicoWizard::loadPictures()
{
    QStringList missing;
    for (int i = 0; i < 4; ++i) {
        const QImage picture = loadWorkingPicture(folder_.programPicture(QLatin1String(samplePictures[i])));
        if (picture.isNull())
            missing << QLatin1String(samplePictures[i]);
        // A missing picture gives an empty icon, which also clears an older one, and the button is
        // left with its caption.
        samples_[size_t(i)]->setIcon(QPixmap::fromImage(
            picture.isNull() ? picture : picture.scaled(samples_[size_t(i)]->iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    const QImage logo = loadWorkingPicture(folder_.programPicture(QLatin1String(logoPicture)));
    if (logo.isNull())
        missing << QLatin1String(logoPicture);
    else
        logo_->setPixmap(QPixmap::fromImage(logo.scaled(90, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // Without the pictures the families still carry their names; the wizard works on.
    if (!missing.isEmpty() && !missingPicturesTold_) {
        // reset() does not clear this flag, so the warning is not repeated when the wizard is used
        // again, although the pictures are tried anew on each reset.
        missingPicturesTold_ = true;
        messages_.tell(QStringLiteral("These pictures of the Ampico Wizard are missing from the folder \"pictures\":\n\n")
                           + missing.join(QLatin1Char('\n')),
                       MessageBoxes::Icon::Warning);
    }
}

void AmpicoWizard::setInstruction(const QString &t, const QColor &background)
{
    instruction_->setText(t);
    QPalette p = instruction_->palette();
    p.setColor(QPalette::Window, background);
    instruction_->setPalette(p);
}

void AmpicoWizard::showFrame(AmpicoFamily family)
{
    // Page 0 is the first screen, hence the plus 1: Style 3 has the value 2 and stands on page 3.
    pages_->setCurrentIndex(int(family) + 1);
    setInstruction(QStringLiteral("Select one option from each set the click <Find Label>"), Qt::white);
    frames_[size_t(family)].find->setFocus();
}

void AmpicoWizard::showOthers()
{
    pages_->setCurrentIndex(5);
    setInstruction(QStringLiteral("Select one option from each set then click <Find Label>"), Qt::white);
    othersFind_->setFocus();
}

WizardChoices AmpicoWizard::choices(AmpicoFamily family) const
{
    WizardChoices out;
    for (const QButtonGroup *g : frames_[size_t(family)].groups)
        out.push_back(std::max(g->checkedId(), 0));
    return out;
}

bool AmpicoWizard::exists(const QString &name) const
{
    return wizardTemplateExists(folder_, name);
}

// Remembers the box for the next search and places both rectangles in pixels. The backing is
// centred across the holder and starts at its top; the picture is centred in the backing both
// ways. With a holder of 241, a backing 201 wide starts at (241 - 201) / 2 = 20, and a picture 101
// wide at 20 + 50 = 70.
void AmpicoWizard::applyPreviewSize(const PreviewBox &box)
{
    box_ = box;
    const QSize backing(pixelsFromTwips(box.backing.width()), pixelsFromTwips(box.backing.height()));
    const QSize picture(pixelsFromTwips(box.box.width()), pixelsFromTwips(box.box.height()));
    const QPoint origin((previewPixels - backing.width()) / 2, 0);
    backing_->setGeometry(QRect(origin, backing));
    preview_->setGeometry(QRect(origin + QPoint((backing.width() - picture.width()) / 2, (backing.height() - picture.height()) / 2),
                                picture));
}

void AmpicoWizard::setBacking(qint64 colour)
{
    backingColour_ = colour;
    QPalette p = backing_->palette();
    p.setColor(QPalette::Window, colourOf(colour));
    backing_->setPalette(p);
}

// Hiding the picture takes "Use This Label" with it, so that no unseen label is on offer. Showing
// the picture does not bring the button back: that is left to the caller, once result_ holds the
// matching name.
void AmpicoWizard::setPreviewShown(bool shown)
{
    preview_->setVisible(shown);
    backing_->setVisible(shown);
    if (!shown)
        useThis_->hide();
}

// Shows the picture of a template and tells the user when it cannot be decoded. On failure nothing
// on the screen changes, so an older picture stays if one was visible; the caller learns of it
// from the return value.
bool AmpicoWizard::showPreview(const QString &name)
{
    QString error;
    const QImage picture = decodePicture(folder_.picture(name), &error);
    if (picture.isNull()) {
        messages_.tell(QStringLiteral("The picture of the template %1 cannot be shown: %2.").arg(name, error),
                       MessageBoxes::Icon::Warning);
        return false;
    }
    preview_->setPixmap(QPixmap::fromImage(picture));
    setPreviewShown(true);
    return true;
}

// Keeps the requested name for sendEmail(), so that the code on the screen and the code in the
// mail are the same. Whether the link to the generic label is offered with the texts is settled
// separately in find().
void AmpicoWizard::setNotFoundShown(bool shown, const QString &requested)
{
    requested_ = requested;
    code_->setText(requested);
    notFound_->setVisible(shown);
}

// Runs one search with the ticked options and shows its outcome. What has to be asked comes first,
// then the old offer is taken away, the preview is sized, and last the outcome decides which
// picture, texts and buttons appear.
void AmpicoWizard::find(AmpicoFamily family)
{
    const WizardChoices chosen = choices(family);
    // Style 3 and Ampico B insist on a tick in each group. Styles 1 and 2 go on to the search as
    // they are, with 0 standing for an open group.
    const bool numbered = family == AmpicoFamily::Style3 || family == AmpicoFamily::AmpicoB;
    if (numbered && !everyGroupChosen(chosen)) {
        messages_.tell(QStringLiteral("You must select one item from each catagory!"));
        return;
    }

    bool gold = false;
    // Whether to ask depends on the name the choices lead to. The answer is an input of
    // searchLabel(), so the question cannot wait until after the search.
    if (family == AmpicoFamily::Style3 && asksGoldBackground(wizardName(family, chosen)))
        gold = messages_.ask(QStringLiteral("With 'Gold' Background?"), MessageBoxes::Buttons::YesNo)
            == MessageBoxes::Answer::Yes;

    // Made after the boxes above, so that the pointer is not busy while the user has to answer.
    // For the same reason restore() comes before the messages in the branches below.
    BusyPointer busy;
    if (numbered) {
        setNotFoundShown(false);
        useThis_->hide();
    }
    const WizardSearch search = searchLabel(family, chosen, gold, [this](const QString &n) { return exists(n); });
    // The colour follows the name asked for, not the one found, so a generic label is shown on the
    // backing of the requested one.
    if (family == AmpicoFamily::Style3)
        setBacking(tw::backingColour(family, search.requested));
    // Style 2 and Ampico B take the old preview down before they look; Styles 1 and 3 leave
    // it until a new picture replaces it.
    if (family == AmpicoFamily::Style2 || family == AmpicoFamily::AmpicoB)
        setPreviewShown(false);
    // Done before showPreview(), so that a new picture appears at its own size from the start.
    applyPreviewSize(previewBoxFor(family, search.sizeDigit, box_));

    switch (search.outcome) {
    case WizardSearch::Outcome::Found:
        // The name is taken over only when its picture could be shown; otherwise result_ keeps the
        // old name, and showPreview() has told the user why.
        if (showPreview(search.result)) {
            result_ = search.result;
            useThis_->show();
            useThis_->setFocus();
        }
        break;
    case WizardSearch::Outcome::Generic:
        // The outcome names a suitable generic label but does not settle that its template is
        // there, so that is tested here.
        if (!exists(search.result)) {
            busy.restore();
            messages_.tell(QStringLiteral("The generic template %1 is missing from the templates folder.").arg(search.result),
                           MessageBoxes::Icon::Warning);
            setNotFoundShown(true, search.requested);
            // The texts still give the code to send, but with no generic template there is nothing
            // for the link to use.
            useGeneric_->hide();
            break;
        }
        // The return value is left aside: the template exists, so it stays on offer by name even
        // when its picture cannot be shown.
        showPreview(search.result);
        result_ = search.result;
        setNotFoundShown(true, search.requested);
        useGeneric_->show();
        useGeneric_->setFocus();
        break;
    case WizardSearch::Outcome::NotFound:
        busy.restore();
        messages_.tell(QStringLiteral("You have not entered complete information. Try again."));
        break;
    // Passes without a message, and result_ stays as it was.
    case WizardSearch::Outcome::Incomplete:
        break;
    }
}

// Offers the one fixed label of this button. The ticked options are not read and no search is run,
// so the preview keeps the size and backing colour it had last.
void AmpicoWizard::showBlues()
{
    setNotFoundShown(false);
    BusyPointer busy;
    if (!exists(melodiesInBluesLabel)) {
        busy.restore();
        messages_.tell(QStringLiteral("The template %1 is missing from the templates folder.").arg(melodiesInBluesLabel),
                       MessageBoxes::Icon::Warning);
        return;
    }
    result_ = melodiesInBluesLabel;
    if (showPreview(melodiesInBluesLabel)) {
        useThis_->show();
        useThis_->setFocus();
    }
}

void AmpicoWizard::otherCompanyChosen(int index)
{
    const OtherProducer &producer = otherProducers()[size_t(index)];
    // The size chosen for another company may not exist for this one.
    otherSizeGroup_->setExclusive(false);
    // An exclusive QButtonGroup does not let its ticked button be cleared, hence the switch around
    // this loop. Afterwards no size is ticked, and findOther() asks for one again even if the new
    // company offers the former size.
    for (int s = 0; s < otherSizeCount; ++s) {
        otherSizes_[size_t(s)]->setChecked(false);
        otherSizes_[size_t(s)]->setEnabled(producer.offersSize(OtherSize(s)));
    }
    otherSizeGroup_->setExclusive(true);
}

// Ends the wizard straight from the two choices, with no search and no preview. checkedId() is -1
// for a group without a tick, which stops the method at the company first and then at the size.
void AmpicoWizard::findOther()
{
    const int company = otherCompanyGroup_->checkedId();
    if (company < 0) {
        messages_.tell(QStringLiteral("You must select a company/brand"));
        return;
    }
    const int size = otherSizeGroup_->checkedId();
    if (size < 0) {
        messages_.tell(QStringLiteral("You must selecte a SIZE."));
        return;
    }
    finish(otherProducerName(otherProducers()[size_t(company)], OtherSize(size)));
}

// The window is hidden before the signal goes out, so a slot that opens another window is not held
// up by this modal one. The pages stay as they are: reset() has to run before the wizard is shown
// again if it is to start afresh.
void AmpicoWizard::finish(const QString &result)
{
    result_ = result;
    hide();
    Q_EMIT finished(result);
}

void AmpicoWizard::sendEmail()
{
    const QString target = newLabelMailTarget(supportAddress_, requested_);
    if (target.isEmpty()) {
        messages_.tell(QStringLiteral("No mail can be started: the support address is not set up."), MessageBoxes::Icon::Warning);
        return;
    }
    // When nothing can be started, the message itself carries the address and the code, so that
    // the user can still write by other means.
    if (!launcher_.open(target))
        messages_.tell(QStringLiteral("No mail program could be started. Please write to %1 and send the code %2.")
                           .arg(supportAddress_, requested_),
                       MessageBoxes::Icon::Warning);
}

// Ignoring the event keeps the window open against close() and the keyboard shortcut of the window
// system. finish() is unaffected, because hide() sends no close event.
void AmpicoWizard::closeEvent(QCloseEvent *event)
{
    // Only the wizard's own buttons end it.
    event->ignore();
}

} // namespace tw
