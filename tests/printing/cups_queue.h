#pragma once

// The machine's cups-pdf queue for the tests that print on it: its name, the folder its files
// land in, the check that it is there (under CI a test must run on it, never skip) and the
// bounded wait for a job's file, which is removed again when the test ends.
// scripts/start-cups.sh makes the queue.

#include "pdf_readback.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace tw::test {

inline QString queueName()
{
    const QString configured = qEnvironmentVariable("TARNWICK_CUPS_QUEUE");
    return configured.isEmpty() ? QStringLiteral("TarnwickPDF") : configured;
}

// Where cups-pdf puts the queue's files: the "Out" of the queue's own settings, else of the
// general ones, with ${HOME} as the user's home.
inline QString outputFolder(const QString &queue)
{
    for (const QString &path : {QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queue), QStringLiteral("/etc/cups/cups-pdf.conf")}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &raw : file.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(QLatin1String("Out "))) {
                QString folder = line.mid(4).trimmed();
                folder.replace(QLatin1String("${HOME}"), QDir::homePath());
                return folder;
            }
        }
    }
    return {};
}

inline bool mustRun()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

// The queue the tests print on and the folder its files land in; a test without them fails
// under CI and is skipped elsewhere (the fixture's SetUp calls this, so no body runs then).
inline void requireQueue(QString &queue, QString &folder)
{
    queue = queueName();
    if (!QPrinterInfo::availablePrinterNames().contains(queue)) {
        if (mustRun())
            FAIL() << "the print queue " << queue.toStdString() << " is missing: run scripts/start-cups.sh as root";
        GTEST_SKIP() << "no print queue " << queue.toStdString() << " (scripts/start-cups.sh makes it)";
    }
    folder = outputFolder(queue);
    ASSERT_FALSE(folder.isEmpty()) << "cups-pdf's output folder is not configured";
}

// The files the queue wrote for a test's jobs: waited for, read back, and removed when the
// test ends, so that the tests leave cups-pdf's folder as they found it.
class QueueFiles
{
public:
    explicit QueueFiles(QString folder) : folder_(std::move(folder)) {}
    ~QueueFiles()
    {
        for (const QString &path : std::as_const(seen_))
            QFile::remove(path);
    }
    QueueFiles(const QueueFiles &) = delete;
    QueueFiles &operator=(const QueueFiles &) = delete;

    // The text of the job's file, once a PDF whose name `belongs` to the job is there and
    // `complete` (cups-pdf writes it a while after the job was sent); waits at most 90 s.
    // Without one, `why` says what was waited for and what was found.
    std::optional<PdfText> await(const std::function<bool(const QString &fileName)> &belongs,
                                 const std::function<bool(const PdfText &)> &complete, const QString &waitedFor,
                                 std::string &why)
    {
        QString last;
        QString lastRead = QStringLiteral("unreadable");
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 90000) {
            for (const QFileInfo &file : QDir(folder_).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
                if (!belongs(file.fileName()))
                    continue;
                last = file.absoluteFilePath();
                if (!seen_.contains(last))
                    seen_.append(last);
                const auto read = readPdfText(last);
                if (read)
                    lastRead = QStringLiteral("%1 pages, %2 words").arg(read->pages).arg(read->words.size());
                if (read && complete(*read)) {
                    last_ = last;
                    return read;
                }
            }
            QThread::msleep(200);
        }
        why = "no complete file of " + waitedFor.toStdString() + " in " + folder_.toStdString() + " after 90 s"
            + (last.isEmpty() ? std::string(" (no file)") : " (last seen " + last.toStdString() + ": " + lastRead.toStdString() + ")");
        return std::nullopt;
    }
    // The job's file whose name holds `jobName`, as soon as it has `pages` pages and `word`
    // (any words when none is given).
    std::optional<PdfText> await(const QString &jobName, int pages, const QString &word, std::string &why)
    {
        return await([&](const QString &name) { return name.contains(jobName); },
                     [&](const PdfText &text) { return text.pages == pages && (word.isEmpty() || !text.find(word).isEmpty()); },
                     QStringLiteral("the job ") + jobName, why);
    }

    // The file the last wait read back.
    QString last() const { return last_; }

private:
    QString folder_;
    QStringList seen_;
    QString last_;
};

// A test on the queue: it runs only when the queue is there (under CI it must be).
class CupsQueueTest : public ::testing::Test
{
protected:
    void SetUp() override { requireQueue(queue, folder); }

    QString queue;
    QString folder; // where the queue's files land
};

} // namespace tw::test
