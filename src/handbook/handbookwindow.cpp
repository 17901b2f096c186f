// SPDX-License-Identifier: GPL-3.0-or-later
#include "handbook/handbookwindow.h"

#include "core/bytesource.h"
#include "core/codetables.h"
#include "core/hoist.h"
#include "core/morse.h"
#include "core/morsemeanings.h"
#include "ui/hoistview.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A cell of plain text: an item shows its text as it is, markup included.
QTableWidgetItem *cell(const QString &text)
{
    // The item has no owner until setItem() gives it to a table.
    auto *item = new QTableWidgetItem(text);
    // Leaving out ItemIsEditable makes the cell read-only, while it can still be selected and made
    // current.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// Dots and dashes as a reader expects to see them.
QString shownMorse(QString code)
{
    // `code` is a copy, so the caller's string stays as it was; ".-" becomes "·–".
    return code.replace(u'.', QChar(0x00B7)).replace(u'-', QChar(0x2013));
}

} // namespace

// Builds the four tabs, then the buttons. Opening a row in the finder goes through
// chooseCurrent(), whether by the button or from a table, and leaves the window as the lookUp
// signal.
HandbookWindow::HandbookWindow(const QString &dataFolder, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Справочник"));
    setObjectName(QStringLiteral("handbookWindow"));
    setAccessibleName(QStringLiteral("Справочник"));

    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabs"));
    tabWidget->setAccessibleName(QStringLiteral("Разделы справочника"));
    tabWidget->tabBar()->setAccessibleName(QStringLiteral("Разделы справочника"));
    // The order of these calls is the order of the tabs and of `tables`, and table() turns a Tab
    // into an index by its number. A tab added or moved here needs the same place in Tab.
    fillIcebreaker(dataFolder);
    fillDistress(dataFolder);
    fillSpelling(dataFolder);
    fillMorse(dataFolder);

    auto *buttons = new QDialogButtonBox(this);
    // With ActionRole the box neither accepts nor rejects anything, so the button does only what
    // is connected to it below.
    findButton =
        buttons->addButton(QStringLiteral("&Открыть в поиске"), QDialogButtonBox::ActionRole);
    findButton->setObjectName(QStringLiteral("findButton"));
    findButton->setAccessibleName(QStringLiteral("Открыть в поиске"));
    findButton->setAccessibleDescription(
        QStringLiteral("Найти выбранную строку в окне поиска сигнала (Enter)"));
    closeButton = buttons->addButton(QDialogButtonBox::Close);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // The text is the one Qt supplies for a standard button; its mnemonic mark is removed so that
    // it does not get into the spoken name.
    closeButton->setAccessibleName(closeButton->text().remove(u'&'));
    closeButton->setAccessibleDescription(QStringLiteral("Закрыть справочник (Escape)"));
    connect(findButton, &QPushButton::clicked, this, &HandbookWindow::chooseCurrent);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabWidget);
    layout->addWidget(buttons);

    // A plain QWidget does not close on Escape as a QDialog does, so the key is connected here.
    auto *escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(860, 600);
}

// Keeps at most one window for the caller's `window`: the first call builds it, and later calls
// bring the same one forward with its tab and selection as they were.
HandbookWindow *HandbookWindow::showOne(QPointer<HandbookWindow> &window, const QString &dataFolder,
                                        QWidget *parent)
{
    if (!window) {
        window = new HandbookWindow(dataFolder, parent);
        // Closing deletes the window, which sets the QPointer to null, so the next call builds a
        // new one and reads the files again.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    // Focus goes to the table of the open tab, so that the arrow keys work at once.
    if (QTableWidget *shown = window->table(Tab(window->tabWidget->currentIndex())))
        shown->setFocus();
    return window;
}

QTableWidget *HandbookWindow::table(Tab tab) const
{
    // value() gives nullptr for an index out of range, such as the -1 of a tab widget without
    // tabs, so callers check the result.
    return tables.value(int(tab));
}

// Makes an empty read-only table and its tab; the fill methods add the rows. With `below` given,
// the table and that widget share a page, so the tab's widget is not always the table, and table()
// must be used to reach it.
QTableWidget *HandbookWindow::addTable(const QString &tabName, const QStringList &headers,
                                       const QString &accessibleName, QWidget *below)
{
    auto *t = new QTableWidget(0, int(headers.size()), this);
    // The number is the count before this table is appended, so the names run from table0 in tab
    // order.
    t->setObjectName(QStringLiteral("table%1").arg(tables.size()));
    t->setAccessibleName(accessibleName);
    t->setHorizontalHeaderLabels(headers);
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setWordWrap(true);
    // Tab then leaves the table for the next control instead of going from cell to cell.
    t->setTabKeyNavigation(false);
    t->horizontalHeader()->setStretchLastSection(true);
    // Rows follow their wrapped text and the hoists as the window is resized.
    t->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Activation, by Enter or the platform's click, does the same as the find button.
    connect(t, &QTableWidget::activated, this, &HandbookWindow::chooseCurrent);
    tables.append(t);
    if (!below) {
        tabWidget->addTab(t, tabName);
        return t;
    }
    // The page starts without a parent; addTab() takes it over, and the layout gives it the table
    // and `below` as children.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // Without margins the table fills its tab as those without a widget below do.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(t);
    layout->addWidget(below);
    tabWidget->addTab(page, tabName);
    return t;
}

void HandbookWindow::fillIcebreaker(const QString &dataFolder)
{
    const QList<codetables::IcebreakerSignal> rows = codetables::readIcebreakerSignals(
        DataInput::file(dataFolder + u'/' + codetables::icebreakerFile));
    QTableWidget *t = addTable(QStringLiteral("&Ледокол"),
                               {QStringLiteral("Сигнал"), QStringLiteral("От ледокола"),
                                QStringLiteral("От проводимого судна")},
                               QStringLiteral("Сигналы ледокольной проводки"));
    t->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const codetables::IcebreakerSignal &s = rows[r];
        // The hoist covers the cell: its text would show through, so the code
        // is the cell's name for a screen reader, and the flags' own letters
        // stand beside them.
        QTableWidgetItem *code = cell(QString());
        // `queryRole` in the first column is what chooseCurrent() reads; a row without it could
        // not be opened in the finder.
        code->setData(queryRole, s.code);
        code->setData(Qt::AccessibleTextRole, s.code);
        t->setItem(r, 0, code);
        t->setItem(r, 1, cell(s.fromIcebreaker));
        // An empty text means the assisted ship has no such signal, and the cell says so rather
        // than stand blank.
        t->setItem(r, 2,
                   cell(s.fromAssisted.isEmpty() ? QStringLiteral("(подаёт только ледокол)")
                                                 : s.fromAssisted));
        // The hoist beside the code, drawn by the view every window shares.
        auto *view = new HoistView;
        view->setLabelsShown(true);
        view->setCode(s.code);
        view->setAccessibleName(QStringLiteral("Подъём %1").arg(s.code));
        // Keeps the keyboard focus on the table, where the current row is moved and activated.
        view->setFocusPolicy(Qt::NoFocus);
        // The holder gives the hoist its margins, and the stretch keeps it at the left of the
        // cell. setCellWidget() hands it to the table.
        auto *holder = new QWidget;
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(4, 4, 4, 4);
        row->addWidget(view);
        row->addStretch();
        t->setCellWidget(r, 0, holder);
    }
    t->setColumnWidth(0, 130);
    t->setColumnWidth(1, 340);
}

void HandbookWindow::fillDistress(const QString &dataFolder)
{
    const QList<codetables::DistressSignal> all = codetables::readDistressSignals(
        DataInput::file(dataFolder + u'/' + codetables::distressFile));
    QTableWidget *t = addTable(QStringLiteral("&Бедствие"),
                               {QStringLiteral("Как подаётся"), QStringLiteral("Сигнал бедствия")},
                               QStringLiteral("Сигналы бедствия"));
    for (const codetables::DistressSignal &s : all) {
        // Rows that are not distress signals are left out, so the table grows row by row instead
        // of being sized from the list beforehand.
        if (!s.distress)
            continue;
        const int r = t->rowCount();
        t->insertRow(r);
        QTableWidgetItem *means = cell(codetables::meansShown(s.means));
        // The finder finds a row by its group where it spells one, else by
        // its words.
        means->setData(queryRole, s.code.isEmpty() ? s.text : s.code);
        t->setItem(r, 0, means);
        t->setItem(r, 1, cell(s.text));
    }
    t->setColumnWidth(0, 130);
}

void HandbookWindow::fillSpelling(const QString &dataFolder)
{
    const codetables::PhoneticTable spoken = codetables::readPhoneticTable(
        DataInput::file(dataFolder + u'/' + codetables::phoneticFile));
    // The rule for figures under the table, on the same tab.
    auto *rule = new QLabel(spoken.figureRule);
    rule->setObjectName(QStringLiteral("figureRule"));
    rule->setTextFormat(Qt::PlainText);
    rule->setWordWrap(true);
    rule->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rule->setAccessibleName(QStringLiteral("Как передают цифры"));
    QTableWidget *t = addTable(QStringLiteral("&Фонетический алфавит"),
                               {QStringLiteral("Знак"), QStringLiteral("Слово"),
                                QStringLiteral("Произношение"), QStringLiteral("Ударение")},
                               QStringLiteral("Фонетический алфавит и цифровые слова"), rule);
    t->setRowCount(int(spoken.words.size()));
    for (int r = 0; r < spoken.words.size(); ++r) {
        const codetables::SpokenWord &w = spoken.words[r];
        QTableWidgetItem *character = cell(w.character);
        // A sign is looked up by its `latin` word, any other row by the character itself.
        character->setData(queryRole,
                           w.kind == codetables::SpokenKind::Sign ? w.latin : w.character);
        t->setItem(r, 0, character);
        t->setItem(r, 1, cell(w.latin));
        t->setItem(r, 2, cell(codetables::stressedRussian(w)));
        // A Russian word has a syllable for each vowel. The stress is also
        // said in words: not every face draws the accent, nor does every
        // screen reader say it.
        t->setItem(r, 3,
                   cell(w.stressedVowel == 0 ? QStringLiteral("все слоги одинаково")
                                             : QStringLiteral("%1-й слог").arg(w.stressedVowel)));
    }
    t->setColumnWidth(0, 160);
    t->setColumnWidth(1, 160);
    t->setColumnWidth(2, 200);
}

// Two kinds of row share this table: first the letters and figures, whose last cell stays empty,
// then the procedure signals with their meanings.
void HandbookWindow::fillMorse(const QString &dataFolder)
{
    QTableWidget *t = addTable(QStringLiteral("&Морзе"),
                               {QStringLiteral("Знак"), QStringLiteral("Азбука Морзе"),
                                QStringLiteral("Значение сигнала процедуры")},
                               QStringLiteral("Азбука Морзе и сигналы процедуры"));
    const QString characters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890");
    for (QChar c : characters) {
        const int r = t->rowCount();
        t->insertRow(r);
        QTableWidgetItem *character = cell(QString(c));
        character->setData(queryRole, QString(c));
        t->setItem(r, 0, character);
        t->setItem(r, 1, cell(shownMorse(morse::codeOf(c))));
        t->setItem(r, 2, cell(QString()));
    }
    // Meanings are looked up by the signal's letters; one that was not read leaves an empty cell,
    // while the signal and its Morse are still shown.
    const QHash<QString, QString> meanings =
        morsemeanings::read(dataFolder + u'/' + morsemeanings::file);
    for (const morse::ProcedureSignal &signal : morse::procedureSignals()) {
        const int r = t->rowCount();
        t->insertRow(r);
        QTableWidgetItem *letters = cell(signal.letters);
        letters->setData(queryRole, signal.letters);
        t->setItem(r, 0, letters);
        // The letters are first read into the form that written() takes, and only the finished
        // dots and dashes are changed for display.
        t->setItem(r, 1, cell(shownMorse(morse::written(morse::readText(signal.letters)))));
        t->setItem(r, 2, cell(meanings.value(signal.letters)));
    }
    t->setColumnWidth(0, 130);
    t->setColumnWidth(1, 200);
}

// Serves both the button and the activation of a row, and takes the query from the current row of
// the open tab.
void HandbookWindow::chooseCurrent()
{
    QTableWidget *t = table(Tab(tabWidget->currentIndex()));
    // currentRow() is -1 until a cell has been made current, and then nothing happens.
    if (!t || t->currentRow() < 0)
        return;
    // Whichever column is current, the query is kept in the first one.
    const QTableWidgetItem *first = t->item(t->currentRow(), 0);
    const QString query = first ? first->data(queryRole).toString() : QString();
    if (!query.isEmpty())
        emit lookUp(query);
}
