#include "printing/stock_templates.h"

namespace tw {

PaperSizes builtInPaperSizes()
{
    return {};
}

PaperSizes readPaperSizes(const QByteArray &, PaperSizes known, QString *)
{
    return known;
}

TemplateRead readStockTemplates(const QByteArray &, const PaperSizes &, const QString &)
{
    return {};
}

QStringList installedTemplateFolders()
{
    return {};
}

StockLoad loadStockTable(const WorkingFolder &, const QStringList &)
{
    return {};
}

} // namespace tw
