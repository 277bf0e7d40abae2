#include "support/temp_folder.h"

#include "document/value_forms.h"

#include <QDirIterator>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>

using tw::test::TempFolder;

namespace {

std::map<QString, QByteArray> filesBelow(const QString &root)
{
    std::map<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out[QDir(root).relativeFilePath(path)] = tw::readWholeFile(path).value_or(QByteArray());
    }
    return out;
}

bool draw(const TempFolder &into, QByteArray *errors)
{
    QProcess process;
    process.start(QStringLiteral(TARNWICK_SAMPLES_PROGRAM),
                  {QStringLiteral("--medium"), into.file(QStringLiteral("medium")), QStringLiteral("--workfiles"),
                   into.file(QStringLiteral("workfiles"))});
    const bool finished = process.waitForFinished(120000);
    *errors = process.readAllStandardError();
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The library is rebuilt whenever the generator is; an installation made from one build must
// match one made from the next, byte for byte.
TEST(SampleGenerator, DrawsTheSameBytesEveryRun)
{
    TempFolder first, second;
    QByteArray errors;
    ASSERT_TRUE(draw(first, &errors)) << errors.toStdString();
    ASSERT_TRUE(draw(second, &errors)) << errors.toStdString();
    const auto a = filesBelow(first.path()), b = filesBelow(second.path());
    ASSERT_GE(a.size(), 60u * 3);
    ASSERT_EQ(a.size(), b.size());
    for (const auto &[path, bytes] : a) {
        const auto other = b.find(path);
        ASSERT_NE(other, b.end()) << path.toStdString();
        EXPECT_TRUE(bytes == other->second) << path.toStdString() << " differs";
    }
    // A few megabytes at most: the library travels with every installation.
    qint64 total = 0;
    for (const auto &[path, bytes] : a)
        total += bytes.size();
    EXPECT_LT(total, 4 * 1024 * 1024);
}

} // namespace
