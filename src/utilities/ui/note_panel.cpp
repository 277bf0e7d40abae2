/*
 * Holds the wording of the notes and builds the panel that shows one of them. The constructor
 * fills its read-only text once from noteLines() and leaves the panel hidden; the owner shows it,
 * and OK hides it without deleting it, so one panel serves repeated openings.
 */
#include "utilities/ui/note_panel.h"

#include "platform/units.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tw {

QStringList noteLines(NoteKind kind, ReleasePlatform platform)
{
    switch (kind) {
    case NoteKind::Fonts:
        return {QStringLiteral("Clicking this button will produce a printout listing all currently available fonts, as "
                               "well as a sample of each font.")};
    case NoteKind::Email:
        return {QStringLiteral("This option will load your"), QStringLiteral("email program so you can"),
                QStringLiteral("send a file to the program "), QStringLiteral("author, such as scans of"),
                QStringLiteral("labels, etc")};
    case NoteKind::Uninstall: {
        QStringList lines{QStringLiteral("If, for some reason, you wish"), QStringLiteral("to remove this software"),
                          QStringLiteral("from your system, please"), QStringLiteral("use this option FIRST. "),
                          QStringLiteral("`")};
        // Five common lines are followed by four on either platform, so the note has nine lines
        // whichever branch is taken.
        if (platform == ReleasePlatform::Windows)
            return lines + QStringList{QStringLiteral("After doing so, use the"), QStringLiteral("Add/Remove Program option"),
                                       QStringLiteral("in your Control Panel to"), QStringLiteral("finish uninstalling.")};
        // As many lines as the Windows text, so that the panel shows as much of it.
        return lines + QStringList{QStringLiteral("After doing so, remove the"), QStringLiteral("program with your system's"),
                                   QStringLiteral("package manager to finish"), QStringLiteral("uninstalling.")};
    }
    }
    // Reached only with a value outside the enumeration, which gives an empty note. Without a
    // default label, a compiler can warn when a new kind has no case here.
    return {};
}

NotePanel::NotePanel(NoteKind kind, QWidget *parent) : QFrame(parent), kind_(kind)
{
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    // The owner places the panel by hand, so this size holds until the owner sets another.
    resize(pixelsFromTwips(6015), pixelsFromTwips(2805));
    setAccessibleName(QStringLiteral("note"));

    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setAccessibleName(QStringLiteral("note text"));
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9.75);
    text_->setFont(font);
    text_->setPlainText(noteLines(kind).join(QLatin1Char('\n')));

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setAccessibleName(QStringLiteral("OK"));
    connect(ok_, &QPushButton::clicked, this, &QWidget::hide);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
    // Qt shows a child together with its parent unless the child was hidden explicitly.
    hide();
}

} // namespace tw
