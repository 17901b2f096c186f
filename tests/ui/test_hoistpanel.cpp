// SPDX-License-Identifier: GPL-3.0-or-later
// The hoist panel as a user meets it: a text drawn or refused in plain
// words, the picture copied as an image and as SVG, saved where the user
// chose, and that folder offered next time.
#include "core/spelling.h"
#include "ui/hoistpanel.h"
#include "ui/messagebox.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Finds a button by its accessible name, so these tests depend on the exact Russian strings; the
// first match wins and nullptr means there is none.
QPushButton *button(HoistPanel &panel, const QString &accessibleName)
{
    for (QPushButton *b : panel.findChildren<QPushButton *>())
        if (b->accessibleName() == accessibleName)
            return b;
    return nullptr;
}

} // namespace

// Each test builds its own panel, but the clipboard, the message box responder and
// HoistPanel::lastFolder() outlive it, so tests reset them or compare with a value taken
// beforehand.
class HoistPanelTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests: test mode points the QStandardPaths writable locations at
    // separate directories, away from the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs after every test and data row. The responder in unwritableIsSaid() captures locals by
    // reference, so it must not outlive that test.
    void cleanup() { setMessageBoxResponder({}); }

    void shownOrRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("spelt");
        QTest::newRow("a ship's name") << "Kruzenshtern" << true;
        QTest::newRow("a call sign") << "UBCD7" << true;
        QTest::newRow("Cyrillic") << QStringLiteral("Седов") << false;
        QTest::newRow("markup stays text") << "<b>A</b>" << false;
        QTest::newRow("empty") << "" << false;
        // One character over the limit, and all of them Z, so only the length can be the reason
        // for refusal.
        QTest::newRow("too long") << QString(spelling::maxTextLength + 1, u'Z') << false;
    }
    void shownOrRefused()
    {
        QFETCH(QString, text);
        QFETCH(bool, spelt);
        HoistPanel panel;
        // isVisible() is true only when the parents are shown too; without this the problem label
        // would count as hidden in every row.
        panel.show();
        panel.setText(text);
        const auto *picture = panel.findChild<QLabel *>(QStringLiteral("picture"));
        const auto *problem = panel.findChild<QLabel *>(QStringLiteral("problem"));
        QVERIFY(picture && problem);
        QCOMPARE(problem->textFormat(), Qt::PlainText);
        QCOMPARE(picture->pixmap().isNull(), !spelt);
        QCOMPARE(problem->isVisible(), !spelt);
        // Compared for spelt texts as well, so the label must not keep a stale message while
        // hidden.
        QCOMPARE(problem->text(), spelling::problemText(spelling::spell(text)));
        for (const QString &name :
             {QStringLiteral("Копировать изображение"), QStringLiteral("Сохранить изображение"),
              QStringLiteral("Печать подъёмов")}) {
            QPushButton *b = button(panel, name);
            QVERIFY2(b, qPrintable(name));
            QCOMPARE(b->isEnabled(), spelt);
        }
    }

    void copiedAsImageAndSvg()
    {
        HoistPanel panel;
        panel.setText(QStringLiteral("SEDOV 1921"));
        // Emptied first, so that what is found below can only come from the click.
        QGuiApplication::clipboard()->clear();
        button(panel, QStringLiteral("Копировать изображение"))->click();
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QVERIFY(data->hasImage());
        const QImage image = qvariant_cast<QImage>(data->imageData());
        QCOMPARE(image.size(), hoistpicture::image(panel.pictureLayout()).size());
        QSvgRenderer svg(data->data(QStringLiteral("image/svg+xml")));
        QVERIFY(svg.isValid());
        // Both formats must give the same size, whichever one the receiving program pastes.
        QCOMPARE(svg.defaultSize(), image.size());
    }

    void savedWhereChosen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start"); // of the file
        // The rows differ only in the file name, so its extension has to select the format. The
        // hex escape ends at P, which is no hex digit.
        QTest::newRow("PNG") << "mir.png" << QByteArray("\x89PNG");
        QTest::newRow("SVG") << "mir.svg" << QByteArray("<?xml");
    }
    void savedWhereChosen()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        QTemporaryDir dir;
        HoistPanel panel;
        panel.setText(QStringLiteral("MIR"));
        QString suggested;
        // Replaces the file dialog: records the path offered and answers with the row's file. The
        // second click overwrites the recorded path, which the last check reads.
        panel.setFileChooser([&](const QString &offered) {
            suggested = offered;
            return dir.filePath(name);
        });
        button(panel, QStringLiteral("Сохранить изображение"))->click();
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith(start));
        QCOMPARE(HoistPanel::lastFolder(), QFileInfo(dir.path()).absoluteFilePath());
        // The next time the dialog opens in that folder.
        button(panel, QStringLiteral("Сохранить изображение"))->click();
        QCOMPARE(QFileInfo(suggested).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    }

    void unwritableIsSaid()
    {
        QTemporaryDir dir;
        HoistPanel panel;
        panel.setText(QStringLiteral("MIR"));
        // An earlier test may have left a folder here, so the check is for no change, not for an
        // empty value.
        const QString before = HoistPanel::lastFolder();
        // The subfolder "no" is never created, so the file cannot be opened for writing.
        const QString path = dir.filePath(QStringLiteral("no/mir.png"));
        panel.setFileChooser([&](const QString &) { return path; });
        QString said;
        setMessageBoxResponder([&](const QString &prompt, MessageBoxStyles, const QString &) {
            said = prompt;
            return answerOk;
        });
        button(panel, QStringLiteral("Сохранить изображение"))->click();
        QVERIFY2(said.contains(path), qPrintable(said));
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(HoistPanel::lastFolder(), before);
        // Cancel writes nothing and says nothing.
        said.clear();
        // An empty path from the chooser stands for Cancel.
        panel.setFileChooser([](const QString &) { return QString(); });
        button(panel, QStringLiteral("Сохранить изображение"))->click();
        QVERIFY(said.isEmpty());
        // Also shows that the failed save did not create "no".
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }
};

QTEST_MAIN(HoistPanelTest)
#include "test_hoistpanel.moc"
