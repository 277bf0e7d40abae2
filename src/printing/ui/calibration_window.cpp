/*
 * Builds the calibration dialog and passes the user's actions on as signals, without printing,
 * saving or closing anything itself. Whoever owns it fills it through setStocks(), showOutput()
 * and showCorrection(), reads the boxes back with correction() when a save is asked for, and
 * confirms with showSaved(). That confirmation is short-lived: any change of the boxes clears it,
 * so it has to be set after the correction is shown, not before.
 */
#include "printing/ui/calibration_window.h"

#include "printing/ui/sheet_chooser.h"

#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tw {

namespace {

// Makes one of the two correction boxes, with the same limit in both directions. With one decimal
// the box rounds what it is given: 0.26 is held, and later read back, as 0.3.
QDoubleSpinBox *correctionBox(const QString &name, const QString &tip, QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setRange(-calibrationLimitMm, calibrationLimitMm);
    box->setDecimals(1);
    box->setSingleStep(0.1);
    box->setSuffix(QStringLiteral(" mm"));
    box->setAccessibleName(name);
    box->setToolTip(tip);
    return box;
}

QPushButton *button(const QString &caption, const QString &tip, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    // The ampersand only marks the shortcut key, so a screen reader gets the caption without it:
    // "S&ave Correction" is named "Save Correction".
    b->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    b->setToolTip(tip);
    // Enter never presses a button that has not the focus.
    b->setAutoDefault(false);
    return b;
}

} // namespace

CalibrationWindow::CalibrationWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Printer Calibration"));
    setAccessibleName(QStringLiteral("Printer Calibration"));
    // Nothing else is worked while the printer is measured.
    setWindowModality(Qt::ApplicationModal);

    auto *steps = new QLabel(
        QStringLiteral("1. Print the calibration sheet on a sheet of these labels.\n"
                       "2. Measure how far each cross lies from the centre of its label.\n"
                       "3. Enter how far the print must move (left and up are negative), added to what the boxes "
                       "hold, and save.\n"
                       "4. Print a check sheet: its crosses should now sit in the centres."),
        this);
    steps->setWordWrap(true);
    sheets_ = new SheetChooser(QStringLiteral("Sheet"), this);
    output_ = new QLabel(this);
    output_->setWordWrap(true);
    setup_ = button(QStringLiteral("Printer &Setup..."), QStringLiteral("Choose the printer the sheet and the labels go to."), this);
    right_ = correctionBox(QStringLiteral("Move right"), QStringLiteral("How far the print moves right; negative moves it left."), this);
    down_ = correctionBox(QStringLiteral("Move down"), QStringLiteral("How far the print moves down; negative moves it up."), this);
    print_ = button(QStringLiteral("&Print Calibration Sheet"), QStringLiteral("Print the sheet with the correction saved for this printer and sheet."), this);
    save_ = button(QStringLiteral("S&ave Correction"), QStringLiteral("Keep the correction for this printer and sheet."), this);
    check_ = button(QStringLiteral("Save and Print &Check Sheet"), QStringLiteral("Keep the correction and print a second sheet to check it."), this);
    close_ = button(QStringLiteral("Close"), QStringLiteral("Return to the program."), this);
    saved_ = new QLabel(this);
    saved_->setWordWrap(true);

    auto *outputRow = new QHBoxLayout;
    outputRow->addWidget(output_, 1);
    outputRow->addWidget(setup_);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Move &right:"), right_);
    form->addRow(QStringLiteral("Move &down:"), down_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(print_);
    buttons->addWidget(save_);
    buttons->addWidget(check_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(steps);
    layout->addWidget(sheets_);
    layout->addLayout(outputRow);
    layout->addLayout(form);
    layout->addWidget(saved_);
    layout->addLayout(buttons);

    // Goes from the sheet chooser straight to the set-up button; the widgets after it keep the
    // order in which they were made.
    setTabOrder(sheets_, setup_);
    // Signal joined to signal: the chooser's change leaves this window as its own, so the owner
    // need not know the chooser.
    connect(sheets_, &SheetChooser::chosenChanged, this, &CalibrationWindow::stockChosen);
    // Once a value changes, the line about what was saved no longer matches the boxes. This fires
    // for values set by code as well as for typing.
    for (QDoubleSpinBox *box : {right_, down_})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { showSaved({}); });
    connect(setup_, &QPushButton::clicked, this, &CalibrationWindow::setupRequested);
    connect(print_, &QPushButton::clicked, this, &CalibrationWindow::printRequested);
    connect(save_, &QPushButton::clicked, this, &CalibrationWindow::saveRequested);
    connect(check_, &QPushButton::clicked, this, &CalibrationWindow::checkRequested);
    connect(close_, &QPushButton::clicked, this, &CalibrationWindow::closeRequested);
}

void CalibrationWindow::setStocks(const QList<const SheetStock *> &stocks, const QString &chosen)
{
    sheets_->setStocks(stocks, chosen);
}

void CalibrationWindow::showOutput(const QString &output)
{
    output_->setText(QStringLiteral("Printing on %1.").arg(output));
    output_->setAccessibleName(output_->text());
}

// The boxes signal only a real change of value. Going from a sheet with 0.5 and 0.0 to another
// with the same numbers would signal nothing and leave the old sheet's saved line standing, so the
// line is cleared here in any case.
void CalibrationWindow::showCorrection(const Calibration &calibration)
{
    right_->setValue(calibration.rightMm);
    down_->setValue(calibration.downMm);
    showSaved({});
}

void CalibrationWindow::showSaved(const QString &text)
{
    saved_->setText(text);
    // The accessible name is kept equal to the text, so that a screen reader does not go on
    // reading an earlier message; an empty text clears both.
    saved_->setAccessibleName(text);
}

// Gives the values as the boxes hold them, within the limit and rounded to 0.1 mm, whether or not
// they have been saved.
Calibration CalibrationWindow::correction() const
{
    return Calibration{right_->value(), down_->value()};
}

void CalibrationWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape takes the same path as the Close button and the window's close box, so the owner has
    // a single signal to answer. QDialog's own handling would hide the window without sending it.
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT closeRequested();
        return;
    }
    // Not QDialog's: Escape is "Close", and Enter presses no button of its own accord.
    QWidget::keyPressEvent(event);
}

void CalibrationWindow::closeEvent(QCloseEvent *event)
{
    // The close box is "Close".
    event->ignore();
    Q_EMIT closeRequested();
}

} // namespace tw
