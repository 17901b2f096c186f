// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/finderwindow.h"

#include "core/spelling.h"
#include "finder/finder.h"
#include "finder/morsepanel.h"
#include "finder/resultdelegate.h"
#include "ui/hoistpanel.h"
#include "ui/hoistview.h"
#include "ui/plaintext.h"
#include "ui/windowplacement.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QSize initialSize(640, 520);
constexpr int pageStep = 10; // rows moved by Page Up and Page Down from the input

const QString finderTitle = QStringLiteral("Поиск сигнала");

} // namespace

// The order matters: buildControls makes the widgets that queryChanged writes to. The closing call
// fills the window for the still empty input, since no textChanged signal has been sent that would
// do it.
FinderWindow::FinderWindow(const QString &dataFolder, QWidget *parent)
    : QWidget(parent, Qt::Window), finder(std::make_unique<finder::Finder>(dataFolder))
{
    setWindowTitle(finderTitle);
    setAccessibleName(finderTitle);
    buildControls(dataFolder);
    WindowPlacement::keep(this, QStringLiteral("finder"), initialSize);
    queryChanged();
}

// Defined here and not in the header, where finder::Finder is only declared: the unique_ptr needs
// the full type to delete it.
FinderWindow::~FinderWindow() = default;

// `dataFolder` and `parent` count only when a window is made; one already open keeps its own.
// Closing deletes the window, which sets the QPointer to null, so the next call makes a fresh one
// with an empty input.
FinderWindow *FinderWindow::showOne(QPointer<FinderWindow> &window, const QString &dataFolder,
                                    QWidget *parent)
{
    if (!window) {
        window = new FinderWindow(dataFolder, parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    window->queryEdit->setFocus();
    // With the old query selected, the next typed letter replaces it.
    window->queryEdit->selectAll();
    return window;
}

// setText sends textChanged, and so runs queryChanged before it returns, but only when the text
// differs from the one already there. Setting the same text again searches nothing anew.
void FinderWindow::setQuery(const QString &text)
{
    queryEdit->setText(text);
    queryEdit->selectAll();
}

// Makes the widgets, then the layouts, then the connections. The connections come last because
// queryChanged and showMorse use nearly all of the widgets, down to the Morse panel.
void FinderWindow::buildControls(const QString &dataFolder)
{
    auto *prompt = new QLabel(QStringLiteral("&Код или слова значения:"), this);
    queryEdit = new QLineEdit(this);
    queryEdit->setObjectName(QStringLiteral("query"));
    // Must come before the loop below, which looks for the button that this call creates.
    queryEdit->setClearButtonEnabled(true);
    // The clear button inside the input is a control of its own to a screen reader.
    for (QToolButton *clear : queryEdit->findChildren<QToolButton *>())
        clear->setAccessibleName(QStringLiteral("Очистить"));
    queryEdit->setPlaceholderText(QStringLiteral("Например: CD3, MAA или буксир"));
    queryEdit->setAccessibleName(QStringLiteral("Код или слова значения"));
    queryEdit->setAccessibleDescription(
        QStringLiteral("Код сигнала латинскими буквами и цифрами или слова его значения; "
                       "стрелки вверх и вниз выбирают результат, Enter передаёт его в главное "
                       "окно"));
    // The buddy gives the & in the prompt its effect: Alt with that letter moves the focus to the
    // input.
    prompt->setBuddy(queryEdit);
    // Lets eventFilter turn the arrow and page keys into moves in the list while the focus stays
    // in the input.
    queryEdit->installEventFilter(this);

    countLabel = new QLabel(this);
    countLabel->setTextFormat(Qt::PlainText);
    countLabel->setObjectName(QStringLiteral("count"));
    countLabel->setAccessibleName(QStringLiteral("Итог поиска"));
    noteLabel = new QLabel(this);
    noteLabel->setTextFormat(Qt::PlainText);
    noteLabel->setObjectName(QStringLiteral("note"));
    noteLabel->setWordWrap(true);
    noteLabel->setAccessibleName(QStringLiteral("Замечание"));
    noteLabel->hide();

    resultList = new QListWidget(this);
    resultList->setObjectName(QStringLiteral("results"));
    // The view does not take ownership of a delegate; this one is freed with the list because its
    // constructor makes the list its parent.
    resultList->setItemDelegate(new ResultDelegate(resultList));
    // The delegate wraps each row to the width of the viewport, so row heights change with the
    // window and the rows must be laid out again on a resize.
    resultList->setResizeMode(QListView::Adjust);
    resultList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resultList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    resultList->setAccessibleName(QStringLiteral("Найденные сигналы"));
    resultList->setAccessibleDescription(
        QStringLiteral("Код и значение каждого найденного сигнала; Enter или двойной щелчок "
                       "передаёт сигнал в главное окно"));

    hoistView = new HoistView(this);
    hoistView->setObjectName(QStringLiteral("hoist"));
    hoistView->setLabelsShown(true);
    hoistView->setAccessibleDescription(QStringLiteral("Флаги сигнала сверху вниз"));
    meaningLabel = new QLabel(this);
    meaningLabel->setTextFormat(Qt::PlainText); // a data line is never markup
    meaningLabel->setObjectName(QStringLiteral("meaning"));
    meaningLabel->setWordWrap(true);
    meaningLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    meaningLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Has to follow setTextInteractionFlags, which gives a label with selectable text a click-only
    // focus policy; Tab would then pass it by.
    meaningLabel->setFocusPolicy(Qt::StrongFocus);
    meaningLabel->setAccessibleName(QStringLiteral("Значение сигнала"));

    auto *codePage = new QWidget(this);
    auto *codeLayout = new QHBoxLayout(codePage);
    codeLayout->addWidget(hoistView, 0, Qt::AlignTop);
    codeLayout->addWidget(meaningLabel, 1);
    auto *codeArea = new QScrollArea(this);
    codeArea->setWidget(codePage);
    // The page follows the width of the area, so the meaning wraps to the window and a long one
    // scrolls downwards.
    codeArea->setWidgetResizable(true);
    codeArea->setFrameShape(QFrame::NoFrame);
    // Keeps the area from being one more Tab stop beside the meaning label inside it.
    codeArea->setFocusPolicy(Qt::NoFocus);

    pages = new QStackedWidget(this);
    // The order fixes the page numbers used as plain figures elsewhere: 0 is the list, 1 the
    // single code.
    pages->addWidget(resultList);
    pages->addWidget(codeArea);

    closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    closeButton->setAccessibleName(QStringLiteral("Закрыть"));
    closeButton->setAccessibleDescription(QStringLiteral("Закрыть окно поиска (Escape)"));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    // A text of letters and figures that is no code, drawn as it is spelt in flags.
    spellPanel = new HoistPanel(this);
    spellPanel->setObjectName(QStringLiteral("spelling"));
    spellPanel->hide();

    morse = new MorsePanel(dataFolder, this);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(countLabel, 1);
    bottom->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(queryEdit);
    layout->addWidget(noteLabel);
    layout->addWidget(pages, 1);
    layout->addWidget(spellPanel);
    layout->addWidget(morse);
    layout->addLayout(bottom);

    setTabOrder(queryEdit, resultList);
    setTabOrder(resultList, meaningLabel);
    setTabOrder(meaningLabel, closeButton);
    queryEdit->setFocus();

    // A shortcut of the window, so Escape works whichever control inside has the focus.
    auto *escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(queryEdit, &QLineEdit::textChanged, this, &FinderWindow::queryChanged);
    connect(queryEdit, &QLineEdit::returnPressed, this, &FinderWindow::chooseCurrent);
    connect(resultList, &QListWidget::activated, this, &FinderWindow::chooseCurrent);
    connect(resultList, &QListWidget::currentRowChanged, this, &FinderWindow::showMorse);
}

// Runs on each change of the current row and once more at the end of queryChanged. On the list
// page the current row's code is used; with no current row, shownCode is, which is empty there
// once a query has been handled. The typed text goes along because a procedure signal in it takes
// precedence over the code.
void FinderWindow::showMorse()
{
    QString code = shownCode;
    if (pages->currentIndex() == 0) {
        if (const QListWidgetItem *item = resultList->currentItem())
            code = item->data(Qt::UserRole).toString();
    }
    morse->showFor(queryEdit->text(), code);
}

void FinderWindow::queryChanged()
{
    const finder::FindOutcome outcome = finder->find(queryEdit->text());
    QStringList notes;
    if (!finder->unreadableFiles().isEmpty())
        notes.append(finder::unreadableNote(finder->unreadableFiles()));
    if (outcome.query.capped)
        notes.append(finder::cappedNote(outcome.query));
    noteLabel->setText(notes.join(QLatin1Char('\n')));
    noteLabel->setVisible(!notes.isEmpty());

    // Only showCode sets this again, and only for a code that was found, so an earlier code can't
    // be chosen or sent in Morse after the text has changed.
    shownCode.clear();
    // Tested before the kind, because a text with several readings is of kind Code too and
    // showCode would show just the first of them.
    if (!outcome.also.isEmpty()) {
        showReadings(outcome);
    } else if (outcome.query.kind == finder::Query::Kind::Code) {
        showCode(outcome);
    } else {
        showWords(outcome);
    }
    // A code the finder knows is a signal; any other spellable text (a
    // ship's name, a call sign) is drawn as flags.
    const bool known = outcome.query.kind == finder::Query::Kind::Code && outcome.found();
    const bool spelt = !known && outcome.also.isEmpty() && spelling::spell(queryEdit->text()).ok();
    if (spelt)
        spellPanel->setText(queryEdit->text());
    spellPanel->setVisible(spelt);
    // Last, when the page, the current row and shownCode are settled; calls set off by filling the
    // list may have seen a state in between.
    showMorse();
}

// Fills the page for an unknown code as well, but shownCode then stays empty, so Enter chooses
// nothing.
void FinderWindow::showCode(const finder::FindOutcome &outcome)
{
    const Resolution &resolution = outcome.resolution;
    hoistView->setFlags(resolution.hoist);
    hoistView->setAccessibleName(
        QStringLiteral("Подъём %1: %2")
            .arg(resolution.code, finder::hoistTexts(resolution.hoist).join(QStringLiteral(", "))));
    // A signal of the icebreaker table means more behind an icebreaker.
    const QString text = outcome.icebreaker.isEmpty()
                             ? resolution.text
                             : resolution.text + QStringLiteral("\n\n") + outcome.icebreaker;
    meaningLabel->setText(text);
    meaningLabel->setAccessibleDescription(text);
    countLabel->setText(resolution.found ? QStringLiteral("Сигнал %1").arg(resolution.code)
                                         : QStringLiteral("Ничего не найдено"));
    if (resolution.found)
        shownCode = resolution.code;
    resultList->clear();
    pages->setCurrentIndex(1);
}

// Also serves an empty query, which gets a prompt in place of a count.
void FinderWindow::showWords(const finder::FindOutcome &outcome)
{
    resultList->clear();
    pages->setCurrentIndex(0);
    const qsizetype total = outcome.results.size();
    for (qsizetype i = 0; i < total && i < shownResultLimit; ++i) {
        const finder::SearchResult &result = outcome.results[i];
        auto *item =
            new QListWidgetItem(result.entry->code + QStringLiteral(" — ") + result.entry->meaning);
        // The bare code, which chooseCurrent and showMorse read back; the row's own text has the
        // meaning joined to it.
        item->setData(Qt::UserRole, result.entry->code);
        item->setData(ResultDelegate::richTextRole, ResultDelegate::richText(result));
        // Needs the item's text in place, as the accessible text is built from it.
        ResultDelegate::addMorse(item, result.entry->code);
        item->setToolTip(plainToolTip(result.entry->meaning));
        resultList->addItem(item);
    }
    // The first row becomes current, so Enter in the input chooses it without any arrow key.
    if (total > 0)
        resultList->setCurrentRow(0);
    // Comes before the test for no results, or a blank input would be reported as nothing found.
    if (outcome.query.kind == finder::Query::Kind::Empty)
        countLabel->setText(QStringLiteral("Введите код сигнала или слова его значения"));
    else if (total == 0)
        countLabel->setText(QStringLiteral("Ничего не найдено"));
    else if (total > shownResultLimit)
        countLabel->setText(
            QStringLiteral("Найдено: %1 (показаны первые %2)").arg(total).arg(shownResultLimit));
    else
        countLabel->setText(QStringLiteral("Найдено: %1").arg(total));
}

// Called only when `also` holds something, so there are at least two rows and row 0 exists. For
// «СВ» known both ways the rows are CD, then CB, and the count reads «Прочтений: 2 (CD, CB)».
void FinderWindow::showReadings(const finder::FindOutcome &outcome)
{
    resultList->clear();
    pages->setCurrentIndex(0);
    QList<Resolution> readings{outcome.resolution};
    readings.append(outcome.also);
    QStringList codes;
    for (const Resolution &reading : readings) {
        auto *item = new QListWidgetItem(reading.code + QStringLiteral(" — ") + reading.text);
        item->setData(Qt::UserRole, reading.code);
        item->setData(ResultDelegate::richTextRole,
                      ResultDelegate::codeRichText(reading.code, reading.text));
        ResultDelegate::addMorse(item, reading.code);
        item->setToolTip(plainToolTip(reading.text));
        resultList->addItem(item);
        codes.append(reading.code);
    }
    resultList->setCurrentRow(0);
    countLabel->setText(QStringLiteral("Прочтений: %1 (%2)")
                            .arg(readings.size())
                            .arg(codes.join(QStringLiteral(", "))));
}

// Stops at the ends and does not wrap: with 25 rows, Page Down from row 18 gives 28, held to 24.
// With no current row, which is -1, one step down gives row 0.
void FinderWindow::moveCurrent(int steps)
{
    const int count = resultList->count();
    // Also the way out on the code page, where showCode has emptied the list; qBound below needs
    // at least one row for its bounds to be in order.
    if (count == 0)
        return;
    const int row = qBound(0, resultList->currentRow() + steps, count - 1);
    resultList->setCurrentRow(row);
    resultList->scrollToItem(resultList->item(row));
}

// Serves Enter in the input as well as activation in the list, so it goes by the page on show and
// the current row, not by an index passed in.
void FinderWindow::chooseCurrent()
{
    if (pages->currentIndex() == 1) {
        if (!shownCode.isEmpty())
            emit signalChosen(shownCode);
        return;
    }
    if (const QListWidgetItem *item = resultList->currentItem())
        emit signalChosen(item->data(Qt::UserRole).toString());
}

// Returning true keeps the key from the input. Other keys, Enter and the letters among them, reach
// it as usual.
bool FinderWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == queryEdit && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Down:
            moveCurrent(1);
            return true;
        case Qt::Key_Up:
            moveCurrent(-1);
            return true;
        case Qt::Key_PageDown:
            moveCurrent(pageStep);
            return true;
        case Qt::Key_PageUp:
            moveCurrent(-pageStep);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
