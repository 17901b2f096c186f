// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in Russian: the exit question's buttons and the text area's
// context menu, on the real message box the program builds; and a program
// without the translations still starting.
#include "app/translations.h"
#include "support/testwindow.h"
#include "ui/controls.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The buttons of the box the exit picture asks with, as they read.
QStringList exitQuestionButtons(Form1 &form)
{
    QStringList texts;
    setMessageBoxInspector([&texts](QMessageBox &box) {
        for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No}) {
            if (QAbstractButton *button = box.button(b))
                texts.append(button->text());
        }
        return answerNo;
    });
    click(form.controls().Image5);
    setMessageBoxInspector({});
    return texts;
}

} // namespace

class TestRussian : public QObject
{
    Q_OBJECT

private slots:
    void withoutTranslationsTheProgramStarts();
    void qtTextsInRussian();
};

// Runs first, before any translation is installed in this process.
void TestRussian::withoutTranslationsTheProgramStarts()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QVERIFY(!loadQtTranslations(*QCoreApplication::instance(), empty.path()));
    TestWindow window;
    QVERIFY(window.loadAndShow());
    stopTimers(*window.form);
    QCOMPARE(exitQuestionButtons(*window.form), (QStringList{"&Yes", "&No"}));
    QVERIFY(window.form->isVisible());
}

void TestRussian::qtTextsInRussian()
{
    const QtTranslations *translations = loadQtTranslations(*QCoreApplication::instance());
    QVERIFY2(translations, "Qt's translations are missing (Debian: qt6-translations-l10n)");
    TestWindow window;
    QVERIFY(window.loadAndShow());
    stopTimers(*window.form);
    // Start-up, the first paint included, needs none of Qt's texts.
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    QCoreApplication::processEvents();
    QVERIFY(!translations->loaded());

    QCOMPARE(exitQuestionButtons(*window.form), (QStringList{"&Да", "&Нет"}));
    QVERIFY(translations->loaded());
    QCOMPARE(window.form->answer(), int(answerNo));

    // Every entry of the text area's own menu is Russian; shortcuts aside.
    std::unique_ptr<QMenu> menu(window.form->controls().Text1->createStandardContextMenu());
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            entries.append(action->text().section(QLatin1Char('\t'), 0, 0));
    }
    QVERIFY(entries.contains(QStringLiteral("&Копировать")));
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const QString &entry : std::as_const(entries))
        QVERIFY2(!entry.contains(latin), qPrintable(entry));
}

QTEST_MAIN(TestRussian)
#include "test_russian.moc"
