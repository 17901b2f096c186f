// SPDX-License-Identifier: GPL-3.0-or-later
// Every meaning of the real data, shown in the main window's text area, looks
// exactly as a stock plain text edit of the same make, size, font and colours
// shows it.
#include "finder/signalindex.h"
#include "support/testwindow.h"

#include <QPlainTextEdit>
#include <QtTest>

namespace {

const QString dataFolder = QStringLiteral(KRYU71_BUILD_DIR "/Data");

} // namespace

class TestShownMeanings : public QObject
{
    Q_OBJECT

private slots:
    void everyMeaningLooksAsPlainTextWould();
};

void TestShownMeanings::everyMeaningLooksAsPlainTextWould()
{
    const finder::SignalIndex index(dataFolder);
    QVERIFY(index.unreadableFiles().isEmpty());
    QVERIFY(!index.entries().isEmpty());

    const ProgramFolder folder;
    const std::unique_ptr<Form1> form = makeMainWindow(folder);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    stopTimers(*form);
    TextArea *area = form->controls().Text1;

    // Beside it on the window, so that it is drawn with what the window gives
    // its controls.
    QPlainTextEdit plain(area->parentWidget());
    plain.setReadOnly(area->isReadOnly());
    plain.setTextInteractionFlags(area->textInteractionFlags());
    plain.setLineWrapMode(area->lineWrapMode());
    plain.setHorizontalScrollBarPolicy(area->horizontalScrollBarPolicy());
    plain.setVerticalScrollBarPolicy(area->verticalScrollBarPolicy());
    plain.setFont(area->font());
    plain.setPalette(area->palette());
    plain.setGeometry(area->geometry());
    plain.show();

    QStringList differing;
    for (const finder::IndexEntry &entry : index.entries()) {
        area->setText(entry.meaning);
        area->showStoredText();
        plain.setPlainText(area->toPlainText());
        if (area->grab().toImage() != plain.grab().toImage())
            differing << entry.code;
    }
    QVERIFY2(differing.isEmpty(), qPrintable(QStringLiteral("%1 of %2 differ, first %3")
                                                 .arg(differing.size())
                                                 .arg(index.entries().size())
                                                 .arg(differing.mid(0, 5).join(u' '))));
}

QTEST_MAIN(TestShownMeanings)
#include "test_shownmeanings.moc"
