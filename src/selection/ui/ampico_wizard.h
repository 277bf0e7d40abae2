#pragma once

// The "Ampico Wizard": finds an Ampico label by its colour, size, border, stars, company line
// and wording instead of by its picture. The first screen shows one sample label per family;
// each family's frame asks its questions, "Find Label" builds the name (wizard_names.h) and
// previews the template, or a generic stand-in of the same shape when the library lacks it.
// The window reports its result when it hides itself; it never waits in a loop of its own.

#include "platform/ui/window_guard.h"

#include "document/working_folder.h"
#include "selection/wizard_names.h"

#include <QWidget>

#include <array>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QToolButton;

namespace tw {

class DocumentLauncher;
class MessageBoxes;

class AmpicoWizard : public QWidget
{
    Q_OBJECT
public:
    AmpicoWizard(MessageBoxes &messages, DocumentLauncher &launcher, const WorkingFolder &folder,
                 QString supportAddress, QWidget *parent = nullptr);

    // What every opening resets: the first screen, no preview, the opening preview size and
    // the first instruction. The answers given before are kept.
    void reset();
    // The name the wizard hands back; empty after an "Abort".
    QString result() const { return result_; }

    // The parts a user works, for the keyboard and for tests.
    QLabel &instructionLine() { return *instruction_; }
    QToolButton &sampleButton(AmpicoFamily family) { return *samples_[size_t(family)]; }
    QPushButton &otherProducersButton() { return *others_; }
    QPushButton &abortButton() { return *abort_; }
    QGroupBox &frame(AmpicoFamily family) { return *frames_[size_t(family)].box; }
    QRadioButton &option(AmpicoFamily family, int group, int digit);
    QPushButton &findButton(AmpicoFamily family) { return *frames_[size_t(family)].find; }
    QPushButton &frameAbortButton(AmpicoFamily family) { return *frames_[size_t(family)].abort; }
    QPushButton &genericTallButton() { return *genericTall_; }
    QPushButton &genericSquareButton() { return *genericSquare_; }
    QPushButton &bluesButton() { return *blues_; }
    QGroupBox &othersFrame() { return *othersBox_; }
    QRadioButton &otherCompany(int index) { return *otherCompanies_[size_t(index)]; }
    QRadioButton &otherSize(OtherSize size) { return *otherSizes_[size_t(size)]; }
    QPushButton &othersFindButton() { return *othersFind_; }
    QPushButton &othersAbortButton() { return *othersAbort_; }

    QLabel &previewBox() { return *preview_; }
    QFrame &backingSquare() { return *backing_; }
    // The preview box and backing square in twips, as last sized.
    PreviewBox previewSize() const { return box_; }
    qint64 backingColour() const { return backingColour_; }
    QPushButton &useThisLabelButton() { return *useThis_; }
    QWidget &notFoundTexts() { return *notFound_; }
    QPushButton &useGenericButton() { return *useGeneric_; }
    QPushButton &sendEmailButton() { return *sendEmail_; }
    QLabel &codeText() { return *code_; }

Q_SIGNALS:
    // The wizard has hidden itself; an empty name when it was aborted.
    void finished(const QString &result);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Frame
    {
        QGroupBox *box = nullptr;
        std::vector<QButtonGroup *> groups; // in name order
        QPushButton *find = nullptr;
        QPushButton *abort = nullptr;
    };

    QWidget *makeFirstScreen();
    QGroupBox *makeFrame(AmpicoFamily family);
    QGroupBox *makeOthersFrame();
    QWidget *makePreviewColumn();

    void showFrame(AmpicoFamily family);
    void showOthers();
    WizardChoices choices(AmpicoFamily family) const;
    void find(AmpicoFamily family);
    void findOther();
    void otherCompanyChosen(int index);
    void showBlues();
    void finish(const QString &result);
    void sendEmail();

    void setInstruction(const QString &text, const QColor &background);
    void applyPreviewSize(const PreviewBox &box);
    void setBacking(qint64 colour);
    void setPreviewShown(bool shown);
    // Decodes the template's picture in memory and shows it; a picture that cannot be read
    // leaves the previous preview and says which template it was.
    bool showPreview(const QString &name);
    void setNotFoundShown(bool shown, const QString &requested = {});
    bool exists(const QString &name) const;
    void loadPictures();

    MessageBoxes &messages_;
    DocumentLauncher &launcher_;
    WorkingFolder folder_;
    QString supportAddress_;

    QLabel *instruction_ = nullptr;
    QStackedLayout *pages_ = nullptr;
    std::array<QToolButton *, 4> samples_ {};
    QPushButton *others_ = nullptr;
    QPushButton *abort_ = nullptr;
    std::array<Frame, 4> frames_;
    QLabel *logo_ = nullptr;
    QPushButton *genericTall_ = nullptr;
    QPushButton *genericSquare_ = nullptr;
    QPushButton *blues_ = nullptr;
    QGroupBox *othersBox_ = nullptr;
    QButtonGroup *otherCompanyGroup_ = nullptr;
    QButtonGroup *otherSizeGroup_ = nullptr;
    std::vector<QRadioButton *> otherCompanies_;
    std::array<QRadioButton *, otherSizeCount> otherSizes_ {};
    QPushButton *othersFind_ = nullptr;
    QPushButton *othersAbort_ = nullptr;

    QWidget *previewHolder_ = nullptr;
    QFrame *backing_ = nullptr;
    QLabel *preview_ = nullptr;
    QPushButton *useThis_ = nullptr;
    QWidget *notFound_ = nullptr;
    QPushButton *useGeneric_ = nullptr;
    QPushButton *sendEmail_ = nullptr;
    QLabel *code_ = nullptr;

    PreviewBox box_ = openingPreviewBox();
    qint64 backingColour_ = lightYellowBacking;
    QString result_;
    QString requested_;
    bool missingPicturesTold_ = false;
};

} // namespace tw
