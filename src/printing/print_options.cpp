/*
 * Holds the state behind the print options and converts offsets between numbers and the box's
 * text. open() fills the state from the settings and offsets, the toggles and steps change it, and
 * the store functions copy it back into the objects they are given. The offset is kept only as
 * text and parsed whenever its number is needed. The size of cells_ is the position count, so it
 * must be rebuilt whenever the stock changes.
 */
#include "printing/print_options.h"

namespace tw {

QString steppedOffsetText(qint64 value)
{
    if (value > 0)
        return QLatin1Char('+') + QString::number(value);
    return QString::number(value);
}

QString plainOffsetText(qint64 value)
{
    return QString::number(value);
}

std::optional<qint64> readOffsetText(const QString &text)
{
    QString digits = text.trimmed();
    bool negative = false;
    // Only one sign is taken off: " +12 " gives 12, "+-5" fails the digit test below, and a bare
    // "+" ends up empty.
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-'))) {
        negative = digits.startsWith(QLatin1Char('-'));
        digits.remove(0, 1);
    }
    if (digits.isEmpty())
        return std::nullopt;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    // Digits alone can still be too many for a qint64; ok is then false and the text is refused.
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return negative ? -value : value;
}

QString fullSheetMessage()
{
    return QString(51, QLatin1Char(' '))
         + QStringLiteral("This label requires the use of either a \"full sheet\" label or it must be printed out on plain paper.");
}

void PrintOptionsState::open(double labelHeightMm, const Offsets &offsets, const Settings &settings)
{
    kind_ = sheetKindFor(labelHeightMm);
    // kind_ must be set first, because setStock() counts the positions with it.
    setStock(StockTable().legacyFor(kind_));
    if (kind_ == SheetKind::Small)
        offsetText_ = plainOffsetText(offsets.small);
    else if (kind_ == SheetKind::Large)
        offsetText_ = plainOffsetText(offsets.large);
    line = settings.lineAroundLabelOn();
    showPrinterSetup = settings.showPrinterSetup == 1;
    foldover = settings.foldoverEdgeOn();
}

void PrintOptionsState::setStock(const SheetStock &stock)
{
    // Positions of one sheet mean nothing on another: the choice starts afresh.
    stock_ = stock;
    cells_ = QList<bool>(positionsOffered(stock_, kind_), false);
}

bool PrintOptionsState::selected(int position) const
{
    return position >= 0 && position < positionCount() && cells_[position];
}

void PrintOptionsState::toggle(int position)
{
    if (position < 0 || position >= positionCount())
        return;
    cells_[position] = !cells_[position];
}

void PrintOptionsState::selectAll()
{
    cells_.fill(true);
}

void PrintOptionsState::selectNone()
{
    cells_.fill(false);
}

QList<int> PrintOptionsState::selection() const
{
    QList<int> out;
    for (int p = 0; p < positionCount(); ++p) {
        if (cells_[p])
            out.append(p);
    }
    return out;
}

qint64 PrintOptionsState::offset() const
{
    // The box only ever holds what the panel wrote; a stray text counts as no offset.
    return readOffsetText(offsetText_).value_or(0);
}

void PrintOptionsState::step(int by)
{
    // Works from the text shown: "5" stepped up becomes "+6", and "-1" becomes "0".
    offsetText_ = steppedOffsetText(offset() + by);
}

void PrintOptionsState::offsetUp()
{
    step(1);
}

void PrintOptionsState::offsetDown()
{
    step(-1);
}

void PrintOptionsState::setLine(bool on, Settings &settings)
{
    line = on;
    // The setting is a text in which "0" means on and "1" means off.
    settings.lineAroundLabel = on ? QStringLiteral("0") : QStringLiteral("1");
}

void PrintOptionsState::storeOnExit(Offsets &offsets, Settings &settings) const
{
    // The line and foldover choices are not written here; setLine() and storePrintChoices() do
    // that.
    if (kind_ == SheetKind::Small)
        offsets.small = offset();
    else if (kind_ == SheetKind::Large)
        offsets.large = offset();
    settings.showPrinterSetup = showPrinterSetup ? 1 : 0;
}

void PrintOptionsState::storePrintChoices(Settings &settings) const
{
    // On is "0" for both settings, but off differs: "-1" for the foldover, "1" for the line.
    settings.foldoverEdge = foldover ? QStringLiteral("0") : QStringLiteral("-1");
    settings.lineAroundLabel = line ? QStringLiteral("0") : QStringLiteral("1");
}

} // namespace tw
