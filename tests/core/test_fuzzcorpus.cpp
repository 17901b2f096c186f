// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz targets' seed corpus, replayed through the very checks the targets
// run: every input ever found to break a reader stays a test here.
#include "../../fuzz/checks.h"
#include "../../fuzz/tablechecks.h"

#include <QDir>
#include <QFile>
#include <QTest>

using Check = QString (*)(QByteArrayView);
// Makes the function pointer type known to Qt's meta-type system, so that a test data column can
// carry it and QFETCH can take it out again.
Q_DECLARE_METATYPE(Check)

class FuzzCorpusTest : public QObject
{
    Q_OBJECT

private slots:
    void corpus_data();
    void corpus();
};

// Makes one row for each corpus file, named target/file, so a failure names the input that caused
// it. A new file in a corpus folder is picked up without a change here.
void FuzzCorpusTest::corpus_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Check>("check");
    // Ties each corpus subfolder to the check its files are run through.
    const struct
    {
        const char *target;
        Check check;
    } targets[] = {{"lookup", &fuzzchecks::checkLookup},
                   {"fields", &fuzzchecks::checkFields},
                   {"tables", &fuzzchecks::checkTables}};
    for (const auto &target : targets) {
        const QDir dir(QStringLiteral(KRYU71_SOURCE_DIR "/fuzz/corpus/") +
                       QLatin1String(target.target));
        const QStringList names = dir.entryList(QDir::Files, QDir::Name);
        // An empty or missing folder would add no rows and go unnoticed; here it fails.
        QVERIFY2(!names.isEmpty(), qPrintable(dir.path()));
        for (const QString &name : names)
            QTest::addRow("%s/%s", target.target, qPrintable(name))
                << dir.filePath(name) << target.check;
    }
}

void FuzzCorpusTest::corpus()
{
    QFETCH(QString, path);
    QFETCH(Check, check);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray input = file.readAll();
    // The check returns an empty string when the input passes and otherwise the text that the
    // failure prints.
    const QString failed = check(input);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

QTEST_GUILESS_MAIN(FuzzCorpusTest)
#include "test_fuzzcorpus.moc"
