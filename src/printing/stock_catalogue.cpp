/*
 * Loads the stock table on first use and keeps it, with its problems, for later calls.
 * takeProblems() goes through table() first because load_ is empty until then. Both ways of asking
 * for problems share one flag, so whichever comes first uses up the telling.
 */
#include "printing/stock_catalogue.h"

#include <utility>

namespace tw {

StockCatalogue::StockCatalogue(WorkingFolder folder, QStringList databases)
    : folder_(std::move(folder)), databases_(std::move(databases))
{
}

const StockTable &StockCatalogue::table()
{
    if (!load_)
        load_ = loadStockTable(folder_, databases_);
    return load_->table;
}

QStringList StockCatalogue::takeProblems()
{
    table();
    if (problemsTaken_)
        return {};
    problemsTaken_ = true;
    return load_->problems;
}

QString StockCatalogue::takeProblemsMessage()
{
    const QStringList problems = takeProblems();
    if (problems.isEmpty())
        return {};
    return QStringLiteral("These sheet files could not be read; the other sheets are offered:\n\n")
           + problems.join(QLatin1Char('\n'));
}

} // namespace tw
