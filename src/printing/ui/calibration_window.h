#pragma once

// The "Printer Calibration" window: prints a calibration sheet for a stock on the output the
// labels go to, and takes the corrections measured on it (right and down, in steps of
// 0.1 mm) for that output and stock. It shows what the printing controller tells it and
// reports the user's commands by signals; the controller prints and stores.

#include "platform/ui/window_guard.h"

#include "printing/calibration_file.h"
#include "printing/sheet_stock.h"

#include <QDialog>
#include <QList>

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace tw {

class SheetChooser;

// A dialog to screen readers, shown with show(), never exec().
class CalibrationWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CalibrationWindow(QWidget *parent = nullptr);

    void setStocks(const QList<const SheetStock *> &stocks, const QString &chosen);
    // The output the sheet prints on, as the user reads it ("the printer Office", "a PDF file").
    void showOutput(const QString &output);
    void showCorrection(const Calibration &calibration);
    // The corrections as the boxes hold them.
    Calibration correction() const;
    // A line under the boxes that says what was saved; it goes as soon as the boxes change or
    // another correction is shown.
    void showSaved(const QString &text);

    SheetChooser &sheetChooser() { return *sheets_; }
    QLabel &outputLine() { return *output_; }
    QLabel &savedLine() { return *saved_; }
    QDoubleSpinBox &rightBox() { return *right_; }
    QDoubleSpinBox &downBox() { return *down_; }
    QPushButton &setupButton() { return *setup_; }
    QPushButton &printButton() { return *print_; }
    QPushButton &saveButton() { return *save_; }
    QPushButton &checkButton() { return *check_; }
    QPushButton &closeButton() { return *close_; }

Q_SIGNALS:
    void stockChosen(const QString &name);
    void setupRequested();
    void printRequested();
    void saveRequested();
    void checkRequested();
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    SheetChooser *sheets_ = nullptr;
    QLabel *output_ = nullptr;
    QLabel *saved_ = nullptr;
    QDoubleSpinBox *right_ = nullptr;
    QDoubleSpinBox *down_ = nullptr;
    QPushButton *setup_ = nullptr;
    QPushButton *print_ = nullptr;
    QPushButton *save_ = nullptr;
    QPushButton *check_ = nullptr;
    QPushButton *close_ = nullptr;
};

} // namespace tw
