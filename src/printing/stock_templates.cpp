/*
 * Reads XML sheet templates and paper lists into the stocks of a StockTable. loadStockTable()
 * settles the paper sizes first, because a template names its paper and is passed over when that
 * name is unknown. It then reads the working folder's files before the databases, and the table
 * keeps the first stock of each name. Within a file, templates are read in order, so that one can
 * stand in for another before it. Each element is read to its end even when its values are
 * refused, which keeps the reader in step for the next one.
 */
#include "printing/stock_templates.h"

#include "document/value_forms.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace tw {

namespace {

// A length as gLabels writes it: a number and a unit, points when there is none.
std::optional<double> lengthInTwips(QStringView text)
{
    const QStringView bare = text.trimmed();
    static const struct
    {
        const char *unit;
        double twips;
    } units[] = {{"pt", 20}, {"in", 1440}, {"mm", 1440 / 25.4}, {"cm", 14400 / 25.4}, {"pc", 240}};
    // Points stay in force when no unit matches, at 20 twips each: "72" and "1in" both give 1440.
    double perUnit = 20;
    QStringView number = bare;
    for (const auto &u : units) {
        if (bare.endsWith(QLatin1String(u.unit), Qt::CaseInsensitive)) {
            perUnit = u.twips;
            // The two characters cut off are the unit, so each unit in the table must have two
            // letters. Trimming again allows a space before the unit, as in "99.1 mm".
            number = bare.chopped(2).trimmed();
            break;
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    // The limit keeps later rounding to int in range: the largest factor is 1440, so the result
    // stays within 1.44 thousand million twips. An empty text is no number and is refused too.
    if (!ok || !std::isfinite(value) || std::abs(value) > 1e6)
        return std::nullopt;
    return value * perUnit;
}

// An absent attribute counts as 0 when it is not required. One that is present but unreadable is
// refused either way, so a misspelt length is not taken for zero.
std::optional<int> twipsAttribute(const QXmlStreamAttributes &attributes, const char *name, bool required = true)
{
    if (!attributes.hasAttribute(QLatin1String(name)))
        return required ? std::nullopt : std::optional<int>(0);
    const std::optional<double> twips = lengthInTwips(attributes.value(QLatin1String(name)));
    if (!twips)
        return std::nullopt;
    return int(std::lround(*twips));
}

// A missing attribute reads as an empty text, fails the conversion and is refused like a bad
// number. The upper limit also bounds the boxes that SheetStock::stickers() makes from one grid.
std::optional<int> countAttribute(const QXmlStreamAttributes &attributes, const char *name)
{
    bool ok = false;
    const int n = attributes.value(QLatin1String(name)).trimmed().toInt(&ok);
    // A sheet of more than a thousand labels a side is no sheet a label is printed on.
    if (!ok || n < 1 || n > 1000)
        return std::nullopt;
    return n;
}

// Makes paper names comparable without regard to case, so "us-letter" finds "US-Letter".
QString paperKey(const QString &name)
{
    return name.toLower();
}

// What a Template element says before its label is read.
struct TemplateHead
{
    QString brand;
    QString part;
    QString equiv;
    QString size;
    std::optional<int> width;
    std::optional<int> height;
};

enum class Shape { None, Rectangle, Other };

// The state of one file's reading. The first two members are references, so the arguments of
// readStockTemplates() must outlive it. byName starts empty for each file, so an equiv can reach
// only templates earlier in the same file.
struct ReadState
{
    const PaperSizes &papers;
    const QString &source;
    QHash<QString, SheetStock> byName; // brand + part: what an equiv refers to
    QSet<QString> otherShapes;         // brand + part of the templates passed over
    TemplateRead out;
};

// Trimming and the single space give the same spelling as the built-in names, which StockTable
// needs to recognise a repeated stock by exact comparison.
QString stockName(const QString &brand, const QString &part)
{
    return brand.trimmed() + QLatin1Char(' ') + part.trimmed();
}

// A paper called "Other" needs both measures, each above zero: 4in by 6in gives 5760 by 8640
// twips. For a named paper the template's own width and height are ignored and the size comes from
// `papers`.
std::optional<StockPaper> paperOf(const TemplateHead &head, const PaperSizes &papers)
{
    if (head.size.compare(QLatin1String("Other"), Qt::CaseInsensitive) == 0) {
        if (!head.width || !head.height || *head.width <= 0 || *head.height <= 0)
            return std::nullopt;
        return StockPaper{QStringLiteral("Other"), QSize(*head.width, *head.height)};
    }
    for (auto it = papers.cbegin(); it != papers.cend(); ++it) {
        // The stock takes the spelling of the paper table, not that of the template, so one paper
        // has one name in the lists.
        if (paperKey(it.key()) == paperKey(head.size))
            return StockPaper{it.key(), it.value()};
    }
    return std::nullopt; // a roll, or a paper this machine does not know
}

// Reads the Label-rectangle element the reader stands on, to its end.
std::optional<SheetStock> readRectangle(QXmlStreamReader &xml)
{
    SheetStock stock;
    const std::optional<int> width = twipsAttribute(xml.attributes(), "width");
    const std::optional<int> height = twipsAttribute(xml.attributes(), "height");
    // A bad size is only noted here. Returning at once would leave the reader inside the element,
    // and the caller would take its children for its own.
    bool valid = width && height && *width > 0 && *height > 0;
    if (valid)
        stock.sticker = QSize(*width, *height);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Layout")) {
            const QXmlStreamAttributes a = xml.attributes();
            const std::optional<int> nx = countAttribute(a, "nx");
            const std::optional<int> ny = countAttribute(a, "ny");
            const std::optional<int> x0 = twipsAttribute(a, "x0");
            const std::optional<int> y0 = twipsAttribute(a, "y0");
            // The steps may be left out, as a grid of one column or one row does not need them;
            // they then read as 0.
            const std::optional<int> dx = twipsAttribute(a, "dx", false);
            const std::optional<int> dy = twipsAttribute(a, "dy", false);
            // One unreadable grid refuses the whole rectangle. Dropping just that grid would give
            // a sheet with too few stickers and shifted position numbers.
            if (nx && ny && x0 && y0 && dx && dy)
                stock.layouts.append(StockLayout{*nx, *ny, *x0, *y0, *dx, *dy});
            else
                valid = false;
        }
        // Moves past the end of the child, whether it was a Layout or something else, so that the
        // next turn finds its sibling and not an element nested in it.
        xml.skipCurrentElement();
    }
    if (!valid || stock.layouts.isEmpty())
        return std::nullopt;
    return stock;
}

void readTemplate(QXmlStreamReader &xml, ReadState &state)
{
    // The attributes are taken now because they belong to the element the reader stands on and are
    // gone once the loop below moves on.
    const QXmlStreamAttributes a = xml.attributes();
    TemplateHead head;
    head.brand = a.value(QLatin1String("brand")).toString();
    head.part = a.value(QLatin1String("part")).toString();
    head.equiv = a.value(QLatin1String("equiv")).toString();
    head.size = a.value(QLatin1String("size")).toString();
    // Width and height are absent for most named papers; that is no error here, since paperOf()
    // asks for them only when the size is "Other".
    head.width = twipsAttribute(a, "width");
    head.height = twipsAttribute(a, "height");
    const QString name = stockName(head.brand, head.part);

    Shape shape = Shape::None;
    std::optional<SheetStock> stock;
    while (xml.readNextStartElement()) {
        // Only a template with exactly one shape, a rectangle, is used. A second Label-rectangle
        // goes to the other branch, where its prefix turns the shape to Other, and so does a
        // different shape before or after the first.
        if (xml.name() == QLatin1String("Label-rectangle") && shape == Shape::None) {
            shape = Shape::Rectangle;
            stock = readRectangle(xml);
        } else {
            if (xml.name().startsWith(QLatin1String("Label-")))
                shape = Shape::Other;
            xml.skipCurrentElement();
        }
    }
    // Without both parts there is no name to choose the sheet by. The test comes after the loop so
    // that the element has been read to its end.
    if (head.brand.trimmed().isEmpty() || head.part.trimmed().isEmpty())
        return;

    // An equiv takes precedence over shapes of the template's own. With equiv "B2", a template of
    // maker "M" looks up "M B2".
    if (!head.equiv.isEmpty()) {
        // A stand-in for a template of the same maker named before it.
        const QString original = stockName(head.brand, head.equiv);
        const auto found = state.byName.constFind(original);
        if (found == state.byName.cend()) {
            if (state.otherShapes.contains(original))
                state.otherShapes.insert(name);
            return;
        }
        // The copy is made before the insert below, which may move the table's contents and leave
        // `found` invalid. Paper, sticker, grids and source are the original's; only the name
        // changes. The twin is entered as well, so that a later equiv may name it in turn.
        SheetStock twin = *found;
        twin.name = name;
        state.byName.insert(name, twin);
        state.out.stocks.append(twin);
        return;
    }
    if (shape != Shape::Rectangle) {
        state.otherShapes.insert(name);
        return;
    }
    // An unusable rectangle or an unknown paper passes the template over without a problem being
    // reported. It is not entered in byName, so templates that refer to it are passed over too.
    const std::optional<StockPaper> paper = paperOf(head, state.papers);
    if (!stock || !paper)
        return;
    stock->name = name;
    stock->paper = *paper;
    stock->source = state.source;
    state.byName.insert(name, *stock);
    state.out.stocks.append(*stock);
}

// The line is where the reader stopped, so this is to be called before the reader is used for
// anything else.
QString xmlProblem(const QXmlStreamReader &xml, const QString &source)
{
    return QStringLiteral("%1 could not be read (line %2: %3).")
        .arg(QDir::toNativeSeparators(source))
        .arg(xml.lineNumber())
        .arg(xml.errorString());
}

} // namespace

// Metric papers use the rounding of the stocks, and inch papers are multiplied directly: 8.5 by 11
// inches is 12240 by 15840 twips. These sizes serve alone when no database brings a list.
PaperSizes builtInPaperSizes()
{
    const auto mm = [](double w, double h) { return QSize(stockTwipsFromMm(w), stockTwipsFromMm(h)); };
    const auto in = [](double w, double h) { return QSize(int(std::lround(w * 1440)), int(std::lround(h * 1440))); };
    return {
        {QStringLiteral("A3"), mm(297, 420)},          {QStringLiteral("A4"), mm(210, 297)},
        {QStringLiteral("A5"), mm(148, 210)},          {QStringLiteral("A6"), mm(105, 148)},
        {QStringLiteral("B5"), mm(176, 250)},          {QStringLiteral("US-Letter"), in(8.5, 11)},
        {QStringLiteral("US-Legal"), in(8.5, 14)},     {QStringLiteral("US-Executive"), in(7.25, 10.5)},
    };
}

// New sizes are gathered in `read` and merged only after the whole list was read without an error.
// A list broken halfway therefore changes nothing, and `known` comes back as it was given.
// `problem` may be null.
PaperSizes readPaperSizes(const QByteArray &bytes, PaperSizes known, QString *problem)
{
    QXmlStreamReader xml(bytes);
    PaperSizes read;
    if (xml.readNextStartElement() && xml.name() == QLatin1String("Glabels-paper-sizes")) {
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("Paper-size")) {
                const QXmlStreamAttributes a = xml.attributes();
                const QString id = a.value(QLatin1String("id")).toString().trimmed();
                const std::optional<int> w = twipsAttribute(a, "width");
                const std::optional<int> h = twipsAttribute(a, "height");
                // An entry without an id or with an unusable size is left out by itself; the rest
                // of the list still counts.
                if (!id.isEmpty() && w && h && *w > 0 && *h > 0)
                    read.insert(id, QSize(*w, *h));
            }
            xml.skipCurrentElement();
        }
    } else if (!xml.hasError()) {
        // Raised only when the parser has no error of its own, so that its more exact message is
        // kept. From here on a wrong root element is handled like broken XML.
        xml.raiseError(QStringLiteral("not a list of paper sizes"));
    }
    if (xml.hasError()) {
        if (problem)
            *problem = xmlProblem(xml, QStringLiteral("paper-sizes.xml"));
        return known;
    }
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        // The list's own spelling wins over the built-in one of the same paper.
        for (auto k = known.begin(); k != known.end();) {
            // Names are compared without case, so an entry "a4" removes "A4" before it is
            // inserted. The loop runs through the whole table and goes on from what erase()
            // returns, since the erased iterator may no longer be used.
            if (paperKey(k.key()) == paperKey(it.key()))
                k = known.erase(k);
            else
                ++k;
        }
        known.insert(it.key(), it.value());
    }
    return known;
}

TemplateRead readStockTemplates(const QByteArray &bytes, const PaperSizes &papers, const QString &source)
{
    ReadState state{papers, source, {}, {}, {}};
    QXmlStreamReader xml(bytes);
    if (xml.readNextStartElement() && xml.name() == QLatin1String("Glabels-templates")) {
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("Template"))
                readTemplate(xml, state);
            else
                xml.skipCurrentElement();
        }
    } else if (!xml.hasError()) {
        xml.raiseError(QStringLiteral("not a file of gLabels templates"));
    }
    // Unlike a paper list, a broken template file keeps what was read before the error: the result
    // can hold both stocks and a problem.
    if (xml.hasError())
        state.out.problem = xmlProblem(xml, source);
    return state.out;
}

// The order has an effect: loadStockTable() reads the folders as listed, so a stock in an earlier
// folder wins over one of the same name in a later one.
QStringList installedTemplateFolders()
{
    QStringList out;
    for (const QString &folder : {QStringLiteral("/usr/share/libglabels-3.0/templates"),
                                  QStringLiteral("/usr/share/glabels-qt/templates"),
                                  QStringLiteral("/usr/local/share/glabels-qt/templates")}) {
        if (QFileInfo(folder).isDir())
            out << folder;
    }
    return out;
}

StockLoad loadStockTable(const WorkingFolder &folder, const QStringList &databases)
{
    StockLoad load;
    QList<SheetStock> stocks;
    PaperSizes papers = builtInPaperSizes();
    for (const QString &database : databases) {
        const QString list = QDir(database).filePath(QStringLiteral("paper-sizes.xml"));
        if (!QFileInfo::exists(list))
            continue;
        QString problem;
        const std::optional<QByteArray> bytes = readWholeFile(list, &problem);
        if (bytes)
            papers = readPaperSizes(*bytes, papers, &problem);
        // `problem` is filled in either by the reading of the file or by the parsing. With bytes
        // in hand it is already a full sentence; without them it is only the reason and gets the
        // file's name put before it.
        if (!problem.isEmpty())
            load.problems << (bytes ? problem : QStringLiteral("%1 could not be read: %2").arg(QDir::toNativeSeparators(list), problem));
        // The first list that exists ends the search, even when it could not be read; the built-in
        // sizes then stay in force.
        break; // one list of papers is enough
    }

    // Uses `papers` by reference, so it must run after the loop above has settled them. Sorting by
    // file name fixes which of two files with the same stock is read first and so wins.
    auto readFiles = [&](const QString &dir, const QStringList &patterns) {
        // Unreadable files are listed too, so that each is named.
        const QFileInfoList all = QDir(dir).entryInfoList(patterns, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo &file : all) {
            QString why;
            const std::optional<QByteArray> bytes = readWholeFile(file.absoluteFilePath(), &why);
            if (!bytes) {
                // A file that cannot be read is reported and the others are still tried.
                load.problems << QStringLiteral("%1 could not be read: %2").arg(QDir::toNativeSeparators(file.absoluteFilePath()), why);
                continue;
            }
            TemplateRead read = readStockTemplates(*bytes, papers, file.absoluteFilePath());
            if (!read.problem.isEmpty())
                load.problems << read.problem;
            // Added even when the file had a problem, so the templates before the error remain on
            // offer.
            stocks += read.stocks;
        }
    };
    // The working folder is read first, so its sheets win over database sheets of the same name.
    // Its pattern takes every XML file, while the one for databases leaves out paper-sizes.xml,
    // which is no template file.
    readFiles(folder.sheets(), {QStringLiteral("*.xml")});
    for (const QString &database : databases)
        readFiles(database, {QStringLiteral("*-templates.xml")});
    // The table puts the built-in stocks ahead of these and drops repeated names, so no file can
    // replace a built-in sheet.
    load.table = StockTable(stocks);
    return load;
}

} // namespace tw
