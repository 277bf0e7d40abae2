#pragma once

// Sheet stocks read from gLabels' template files (XML): the user's own in the working folder's
// "sheets" folder, and gLabels' template database when it is installed. Only rectangular labels
// are taken ("Label-rectangle" with its "Layout" elements); round, CD and other shapes are
// passed over. A stock is named by the template's brand and part joined by one space
// ("Avery 5163"); each "Equiv" is a stock of its own name with the geometry of the template it
// stands in. Lengths carry a unit ("pt", "in", "mm", "cm", "pc"); one without is in points, as
// gLabels reads it. The paper is a named size (gLabels' paper-sizes.xml, read when installed,
// else the common ones built in) or, for "Other", the template's own width and height.

#include "document/working_folder.h"
#include "printing/sheet_stock.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tw {

// Paper names ("A4", "US-Letter") and their sizes in twips.
using PaperSizes = QMap<QString, QSize>;

// The common papers gLabels names, for when its own list is not installed.
PaperSizes builtInPaperSizes();
// gLabels' paper-sizes.xml read over `known`: its entries added or replaced. A file that cannot
// be read leaves `known` as it is and says why in `problem`.
PaperSizes readPaperSizes(const QByteArray &xml, PaperSizes known, QString *problem = nullptr);

struct TemplateRead
{
    QList<SheetStock> stocks;
    // Why the file could not be read (empty when it could). Templates read before a fault are
    // kept.
    QString problem;
};

// The stocks of one template file. `source` names the file in the stocks and the problem.
TemplateRead readStockTemplates(const QByteArray &xml, const PaperSizes &papers, const QString &source);

// The folders of installed template databases that exist on this machine: Debian's
// glabels-data ("/usr/share/libglabels-3.0/templates") and glabels-qt's.
QStringList installedTemplateFolders();

struct StockLoad
{
    StockTable table;
    // One line for each file that could not be read; the rest are loaded.
    QStringList problems;
};

// The built-in stocks, then the working folder's "sheets/*.xml" (by file name), then each of
// `databases` in turn (their "*-templates.xml" files). A stock whose name is taken already (the
// database names "Avery 8253" and "Avery 8254" too) is passed over.
StockLoad loadStockTable(const WorkingFolder &folder, const QStringList &databases = installedTemplateFolders());

} // namespace tw
