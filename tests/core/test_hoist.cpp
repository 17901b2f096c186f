// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/flagcatalogue.h"
#include "core/hoist.h"

#include <QTest>

// A hoist read back as the selector texts of its flags.
static QStringList texts(const QList<int> &flags)
{
    QStringList result;
    for (int index : flags)
        result.append(flagEntry(index).selectorItem);
    return result;
}

// Compares selector texts in place of bare catalogue indexes, so a failing row names the flags
// that differ. A code that cannot be hoisted is expected to give an empty list.
class HoistTest : public QObject
{
    Q_OBJECT

private slots:
    void hoist_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("flags");
        const QString s1 = QStringLiteral("1 заменяющий");
        const QString s2 = QStringLiteral("2 заменяющий");
        const QString s3 = QStringLiteral("3 заменяющий");
        QTest::newRow("no repeat") << "CD3" << QStringList{"C", "D", "3"};
        QTest::newRow("single letter") << "N" << QStringList{"N"};
        QTest::newRow("second flag repeats the first") << "CC" << QStringList{"C", s1};
        QTest::newRow("third repeats the second") << "MAA" << QStringList{"M", "A", s2};
        QTest::newRow("third repeats the first") << "ABA" << QStringList{"A", "B", s1};
        // Positions count within the run of numerals: the second 1 repeats position one and the
        // second 0 repeats position three, hence the first and the third substitute.
        QTest::newRow("numerals: first and third") << "1100" << QStringList{"1", s1, "0", s3};
        QTest::newRow("class run starts anew at the numerals")
            << "A11" << QStringList{"A", "1", s1};
        QTest::newRow("letters do not repeat numerals") << "Z22" << QStringList{"Z", "2", s1};
        // The first substitute is already up for the second A, so the third A repeats position
        // two, which itself stands for A.
        QTest::newRow("same flag three times") << "AAA" << QStringList{"A", s1, s2};
        // The first substitute has gone to the second A. The repeated 1 would need it again, so
        // the flag 1 is expected twice instead.
        QTest::newRow("a substitute flies once a group")
            << "AA11" << QStringList{"A", s1, "1", "1"};
        QTest::newRow("medical with complement") << "MQE32" << QStringList{"M", "Q", "E", "3", "2"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("lower case is no code") << "cd" << QStringList{};
        QTest::newRow("blank inside") << "C D" << QStringList{};
    }
    void hoist()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, flags);
        QCOMPARE(texts(hoist::hoistOf(code)), flags);
    }

    void everyLetterAndDigitHasItsOwnFlag()
    {
        const QString characters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890");
        for (QChar c : characters)
            QCOMPARE(flagEntry(hoist::flagIndexOf(c)).selectorItem, QString(c));
        // A character without a flag of its own gives -1, here a lower-case letter and a dash.
        QCOMPARE(hoist::flagIndexOf(u'a'), -1);
        QCOMPARE(hoist::flagIndexOf(u'-'), -1);
    }
};

QTEST_APPLESS_MAIN(HoistTest)
#include "test_hoist.moc"
