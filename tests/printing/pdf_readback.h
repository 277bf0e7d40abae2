#pragma once

// Reads a PDF back with poppler's command-line tools, as a user's viewer would see it.

#include <QFile>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

namespace tw::test {

struct PdfWord
{
    int page = 0;
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points from the page's top-left
};

struct PdfText
{
    int pages = 0;
    double pageWidth = 0, pageHeight = 0; // points
    QList<PdfWord> words;

    QList<PdfWord> find(const QString &text) const
    {
        QList<PdfWord> out;
        for (const PdfWord &w : words) {
            if (w.text == text)
                out.append(w);
        }
        return out;
    }
};

inline std::optional<QString> runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// `pdftotext -bbox`: every word with its box, page by page.
inline std::optional<PdfText> readPdfText(const QString &path)
{
    const auto html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!html)
        return std::nullopt;
    PdfText out;
    static const QRegularExpression pageRe(QString::fromLatin1(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression wordRe(
        QString::fromLatin1(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    static const QRegularExpression anyRe(pageRe.pattern() + QLatin1Char('|') + wordRe.pattern());
    for (auto it = anyRe.globalMatch(*html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++out.pages;
            out.pageWidth = m.captured(1).toDouble();
            out.pageHeight = m.captured(2).toDouble();
        } else {
            out.words.append({out.pages, m.captured(7), m.captured(3).toDouble(), m.captured(4).toDouble(),
                              m.captured(5).toDouble(), m.captured(6).toDouble()});
        }
    }
    return out;
}

struct PdfImages
{
    int uses = 0;     // every drawing of a picture on a page
    int embedded = 0; // distinct picture objects in the file (masks not counted)
};

// `pdfimages -list`: one row per use of a picture, naming the object that holds it.
inline std::optional<PdfImages> pdfImages(const QString &path)
{
    const auto list = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (!list)
        return std::nullopt;
    PdfImages out;
    QStringList objects;
    const QStringList lines = list->split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines[i].simplified().split(QLatin1Char(' '));
        if (columns.size() > 11 && columns[2] == QLatin1String("image")) {
            ++out.uses;
            const QString object = columns[10] + QLatin1Char(' ') + columns[11];
            if (!objects.contains(object))
                objects.append(object);
        }
    }
    out.embedded = int(objects.size());
    return out;
}

} // namespace tw::test
