#pragma once

// The sheet stocks of a run: the built-in ones, the working folder's sheets/*.xml and the
// installed template database, read once, on first use, for every window that offers a
// sheet. The files that could not be read are told once.

#include "document/working_folder.h"
#include "printing/sheet_stock.h"
#include "printing/stock_templates.h"

#include <QStringList>

#include <optional>

namespace tw {

class StockCatalogue
{
public:
    // `databases` are the installed template folders read after the working folder's own.
    explicit StockCatalogue(WorkingFolder folder, QStringList databases = installedTemplateFolders());

    const StockTable &table();
    // The files that could not be read, the first time they are asked for; empty afterwards.
    QStringList takeProblems();
    // The same as the message that names them to the user; empty when there is nothing to tell.
    QString takeProblemsMessage();

private:
    WorkingFolder folder_;
    QStringList databases_;
    std::optional<StockLoad> load_;
    bool problemsTaken_ = false;
};

} // namespace tw
