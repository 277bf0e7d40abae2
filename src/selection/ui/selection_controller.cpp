/*
 * Turns clicks in the browser, the large preview and the wizard into a single templateChosen
 * signal. The browser hands over a slot and a name; the preview remembers both until it is closed,
 * selected from or deleted from, while the wizard returns a name that must first be matched to a
 * catalogue entry. The question about leaving the label comes before the browser opens, but for
 * the editor's wizard only once a name is found. One flag, browserKeepsScreen_, carries the
 * browser's state from one visit to the next.
 */
#include "selection/ui/selection_controller.h"

#include "document/label_document.h"
#include "document/label_links.h"
#include "document/template_catalogue.h"
#include "document/template_files.h"
#include "platform/busy_pointer.h"
#include "platform/clock.h"
#include "platform/document_launcher.h"
#include "platform/message_boxes.h"
#include "selection/ui/ampico_wizard.h"
#include "selection/ui/large_preview.h"
#include "selection/ui/template_browser.h"
#include "selection/template_deletion.h"
#include "selection/template_preview.h"
#include "selection/thumbnail_cache.h"
#include "platform/screen.h"

#include <QPushButton>

namespace tw {

SelectionController::SelectionController(TemplateCatalogue &catalogue, LabelSession &session, Seams seams,
                                         const WorkingFolder &folder, QString supportAddress, LeaveQuestion &leave,
                                         QObject *parent)
    : QObject(parent)
    , catalogue_(catalogue)
    , session_(session)
    , seams_(seams)
    , folder_(folder)
    , supportAddress_(std::move(supportAddress))
    , leave_(leave)
    , thumbnails_(std::make_unique<ThumbnailCache>(browserThumbnailPixels()))
{
}

// Defined here, where the window and cache types are complete, as the unique_ptr members need.
// Members go in reverse order of declaration, so the browser is destroyed before the thumbnail
// cache it was given.
SelectionController::~SelectionController() = default;

bool SelectionController::mayLeaveLabel()
{
    return leave_.mayLeave(LeaveQuestion::Leaving::Label);
}

TemplateBrowser &SelectionController::ensureBrowser()
{
    if (!browser_) {
        browser_ = std::make_unique<TemplateBrowser>(catalogue_, *thumbnails_, seams_.clock, seams_.messages,
                                                     folder_);
        // Connected only when the browser is made, so that later openings do not deliver a click
        // twice.
        connect(browser_.get(), &TemplateBrowser::templateClicked, this, &SelectionController::chooseFromBrowser);
        connect(browser_.get(), &TemplateBrowser::previewRequested, this, &SelectionController::showPreview);
        connect(browser_.get(), &TemplateBrowser::exitRequested, this, &SelectionController::browserExit);
        connect(browser_.get(), &TemplateBrowser::wizardRequested, this, [this] { startWizard(WizardOpener::Browser); });
    }
    return *browser_;
}

LargePreview &SelectionController::ensurePreview()
{
    if (!preview_) {
        preview_ = std::make_unique<LargePreview>();
        connect(preview_.get(), &LargePreview::exitRequested, this, &SelectionController::closePreview);
        connect(preview_.get(), &LargePreview::selectRequested, this, &SelectionController::selectFromPreview);
        connect(preview_.get(), &LargePreview::deleteRequested, this, &SelectionController::deleteFromPreview);
    }
    return *preview_;
}

AmpicoWizard &SelectionController::ensureWizard()
{
    if (!wizard_) {
        wizard_ = std::make_unique<AmpicoWizard>(seams_.messages, seams_.launcher, folder_, supportAddress_);
        connect(wizard_.get(), &AmpicoWizard::finished, this, &SelectionController::wizardFinished);
    }
    return *wizard_;
}

// ---- The browser -------------------------------------------------------------------------

void SelectionController::openBrowser()
{
    if (browser_ && browser_->isVisible()) {
        browser_->raise();
        browser_->activateWindow();
        return;
    }
    if (!mayLeaveLabel())
        return;
    // On the first visit the flag is false, so paging starts at the beginning and nextScreen()
    // fills the browser. Exit sets the flag; the second visit then skips both steps, shows the old
    // screen and clears the flag again.
    const bool fresh = !browser_;
    TemplateBrowser &browser = ensureBrowser();
    if (!browserKeepsScreen_)
        browser.pages().startAtBeginning();

    Q_EMIT browserOpened();
    if (!browserPlaced_) {
        centreOnScreen(browser, seams_.screen);
        browserPlaced_ = true;
    }
    browser.show();
    browser.raise();
    browser.activateWindow();

    // The screen shown when the browser was left comes back as it was, thumbnails and all.
    if (browserKeepsScreen_ && !fresh)
        browserKeepsScreen_ = false;
    else {
        browserKeepsScreen_ = false;
        browser.nextScreen();
    }
}

void SelectionController::browserExit()
{
    // While the preview is open the browser waits for it.
    if (!browser_ || (preview_ && preview_->isVisible()))
        return;
    browser_->hide();
    browserKeepsScreen_ = true;
    Q_EMIT browserExited();
}

void SelectionController::chooseFromBrowser(int, const QString &name)
{
    browser_->hide();
    // Pending events run between the hiding and the signal, so that the browser can leave the
    // screen before the listeners start their work.
    seams_.clock.letEventsRun();
    browserKeepsScreen_ = true;
    Q_EMIT templateChosen(name);
}

void SelectionController::catalogueRebuilt()
{
    // Left true, the flag would make openBrowser() skip both the restart and nextScreen(), and the
    // old names would come back.
    browserKeepsScreen_ = false;
    if (browser_)
        browser_->pages().startAtBeginning();
}

// ---- The large preview -------------------------------------------------------------------

void SelectionController::showPreview(int slot, const QString &name)
{
    TemplateBrowser &browser = *browser_;
    BusyPointer busy;
    QString message;
    const auto preview = readTemplatePreview(folder_, name, &message);
    if (!preview) {
        // The busy pointer ends before the message, which waits for the user.
        busy.restore();
        seams_.messages.tell(message, MessageBoxes::Icon::Warning);
        browser.previewClosed();
        return;
    }
    // Set only once the template has been read, so slot and name belong to the picture in the
    // window; selecting and deleting rely on them.
    previewSlot_ = slot;
    previewName_ = name;
    LargePreview &window = ensurePreview();
    // The height goes in before the width here, whereas previewCaption() takes the width first.
    window.present(*preview,
                   previewGeometry(preview->header.heightMm, preview->header.widthMm, seams_.screen.sizeTwips()));
    centreOnScreen(window, seams_.screen);
    // The browser stays disabled while the preview is up; closePreview() and selectFromPreview()
    // must enable it again.
    browser.setEnabled(false);
    window.show();
    window.raise();
    window.activateWindow();
    window.exitButton().setFocus();
}

void SelectionController::closePreview()
{
    if (!preview_ || !preview_->isVisible())
        return;
    preview_->hide();
    browser_->previewClosed();
    browser_->setEnabled(true);
    browser_->raise();
    browser_->activateWindow();
}

// Does its own tidying instead of calling closePreview(), which would raise the browser that has
// to disappear here. The browser is enabled again even though it is being hidden, or its next
// opening would not react.
void SelectionController::selectFromPreview()
{
    preview_->hide();
    browser_->setEnabled(true);
    browser_->hide();
    browser_->previewClosed();
    // The click of the slot, red caption and all; should another wait be running, the choice
    // is made at once rather than dropped with every window hidden.
    if (seams_.clock.isWaiting())
        chooseFromBrowser(previewSlot_, previewName_);
    else
        browser_->clickSlot(previewSlot_);
}

void SelectionController::deleteFromPreview()
{
    // A template that may not go is refused before the question: there is nothing to confirm.
    if (const auto refusal = deletionRefusal(previewName_, session_.editor.currentTemplate)) {
        seams_.messages.tell(*refusal, MessageBoxes::Icon::Warning);
        return;
    }
    if (seams_.messages.ask(QStringLiteral("Are you sure you want to delete this template from your harddrive?"),
                               MessageBoxes::Buttons::YesNo)
        != MessageBoxes::Answer::Yes)
        return;
    // Looked up before the deletion, because the name may be gone from the catalogue afterwards
    // and the pages need its old position.
    const int position = catalogue_.indexOf(previewName_);
    const TemplateDeletion deletion =
        deleteTemplate(folder_, previewName_, session_.editor.currentTemplate, catalogue_);
    if (!deletion.message.isEmpty())
        seams_.messages.tell(deletion.message, MessageBoxes::Icon::Warning);
    // These two outcomes leave the preview open and the lists untouched; any other carries on,
    // even when a message was shown.
    if (deletion.outcome == TemplateDeletion::Outcome::Refused || deletion.outcome == TemplateDeletion::Outcome::NothingDeleted)
        return;
    thumbnails_->forget(folder_.thumbnail(previewName_));
    // Pages and slot are brought up to date before the signal and before closePreview() hands the
    // browser back to the user.
    browser_->pages().entryRemoved(position);
    browser_->markDeleted(previewSlot_);
    Q_EMIT catalogueChanged();
    closePreview();
}

// ---- The wizard --------------------------------------------------------------------------

void SelectionController::openWizard()
{
    startWizard(WizardOpener::EditorPanel);
}

void SelectionController::startWizard(WizardOpener opener)
{
    // A wizard already open keeps its first opener, so wizardFinished() undoes the busy pointer
    // where it was set.
    if (wizard_ && wizard_->isVisible()) {
        wizard_->raise();
        return;
    }
    // Checked before the opener and the busy pointer are set, so that returning here leaves
    // nothing to undo.
    if (!hasAmpicoTemplates(catalogue_)) {
        seams_.messages.tell(QStringLiteral("There are no Ampico templates on your system!"));
        if (browser_ && browser_->isVisible()) {
            browser_->raise();
            browser_->activateWindow();
        }
        return;
    }
    wizardOpener_ = opener;
    if (opener == WizardOpener::Browser)
        browser_->setCursor(Qt::WaitCursor);
    else
        Q_EMIT editorWizardOpen(true);
    AmpicoWizard &wizard = ensureWizard();
    wizard.reset();
    centreOnScreen(wizard, seams_.screen);
    wizard.show();
    wizard.raise();
    wizard.activateWindow();
}

void SelectionController::wizardFinished(const QString &result)
{
    const bool fromBrowser = wizardOpener_ == WizardOpener::Browser && browser_;
    // Undone before the result is looked at, so an abort or an unknown name also ends the busy
    // pointer.
    if (fromBrowser)
        browser_->unsetCursor();
    else
        Q_EMIT editorWizardOpen(false);
    if (result.isEmpty())
        return;
    const QString entry = catalogueEntryFor(catalogue_, result);
    if (entry.isEmpty()) {
        // The other producers' names are not looked for before the wizard closes.
        seams_.messages.tell(QStringLiteral("There is no template %1 on your system.").arg(result.toLower()));
        return;
    }
    // For the browser's wizard the question was already answered when the browser opened; asking
    // again would repeat it.
    if (!fromBrowser && !mayLeaveLabel())
        return;
    // Tests visibility rather than the opener, since the browser may also be up when the editor's
    // wizard finishes.
    if (browser_ && browser_->isVisible()) {
        browser_->hide();
        seams_.clock.letEventsRun();
    }
    if (fromBrowser) {
        // Set before the signal, so that its listeners already find it.
        session_.editor.lastTemplate = entry;
        browserKeepsScreen_ = true;
    }
    Q_EMIT templateChosen(entry);
}

} // namespace tw
