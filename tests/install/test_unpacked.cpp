// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes a known signal from an installed or unpacked program folder through
// the main window's own selectors, to show that the data files shipped there give its meaning.
// scripts/check-package.sh runs it with KRYU71_PROGRAM_DIR set to the unpacked
// package's program folder; without that variable there is nothing to check.
#include "app/form1.h"
#include "app/mainwindowcontrols.h"
#include "support/skipping.h"
#include "ui/controls.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The meaning of `code` as its readable source in data/ gives it: the rest of
// the first line that starts with the code and a blank, leading blanks removed.
QString sourceMeaning(const QString &fileName, const QString &code)
{
    QFile file(QStringLiteral(KRYU71_SOURCE_DIR "/data/") + fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.startsWith(code + u' '))
            return line.mid(code.size()).trimmed();
    }
    return {};
}

} // namespace

class TestUnpacked : public QObject
{
    Q_OBJECT

private slots:
    void decodesFromProgramFolder()
    {
        const QString programDir = qEnvironmentVariable("KRYU71_PROGRAM_DIR");
        QVERIFY2(QFile::exists(programDir + QStringLiteral("/Data/ksv1.txt")),
                 qPrintable(programDir));

        const QString expected = sourceMeaning(QStringLiteral("ksv1.txt"), QStringLiteral("AB"));
        QVERIFY(!expected.isEmpty());

        QTemporaryDir runtime;
        Form1 form(programDir, runtime.filePath(QStringLiteral("kryu71.lock")));
        QVERIFY(form.Load());
        const MainControls &c = form.controls();
        QTest::mouseClick(c.Command10, Qt::LeftButton);
        QVERIFY(c.Combo2->selectByText(QStringLiteral("A")));
        QVERIFY(c.Combo3->selectByText(QStringLiteral("B")));
        QCOMPARE(c.Text1->text(), expected);
    }
};

KRYU71_TEST_MAIN_WITH(TestUnpacked, "KRYU71_PROGRAM_DIR")
#include "test_unpacked.moc"
