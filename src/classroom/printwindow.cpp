// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/printwindow.h"

#include "classroom/flagchart.h"
#include "classroom/flashcards.h"
#include "classroom/hoistsheet.h"
#include "classroom/signallist.h"
#include "core/dataset.h"
#include "ui/messagebox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace classroom {

namespace {

// Lets the user pick a printout, a page and, for flash cards, the number per sheet, then previews
// it or saves it as PDF. The combo boxes hold the state: each item carries a key or number as its
// data, and printout() and chosenPageLayout() read these back when output is wanted. A text's
// hoists are not in the list until setHoists() supplies them. Both preview() and savePdf() build a
// fresh printout, so they reflect the choices at that moment.
const QString printTitle = QStringLiteral("Печать");

struct PageChoice
{
    const char *name;
    QPageSize::PageSizeId size;
};
constexpr PageChoice pageChoices[] = {
    {"A4", QPageSize::A4}, {"A3", QPageSize::A3}, {"Letter", QPageSize::Letter}};

// Turns a file name such as "or1.txt" into "or1", the form in which SignalList::subsection() looks
// a list up.
QString subsectionName(const dataset::Subsection &s)
{
    return QString(s.file).remove(QStringLiteral(".txt"));
}

} // namespace

PrintWindow::PrintWindow(const QString &dataFolder, QWidget *parent)
    : QDialog(parent), folder(dataFolder), exercises(training::buildExercises(dataFolder))
{
    setWindowTitle(printTitle);
    whatBox = new QComboBox(this);
    whatBox->setAccessibleName(QStringLiteral("Что печатать"));
    whatBox->addItem(QStringLiteral("Таблица флагов"), chartKey);
    for (const dataset::Subsection &s : dataset::subsections)
        whatBox->addItem(QStringLiteral("Список сигналов: ") + s.heading,
                         listKey(subsectionName(s)));
    for (const dataset::SupplementTable &t : dataset::supplementTables)
        whatBox->addItem(QStringLiteral("Список: таблица ") + t.name,
                         listKey(QString(t.file).remove(QStringLiteral(".txt"))));
    for (const training::Exercise &e : std::as_const(exercises))
        whatBox->addItem(QStringLiteral("Карточки: ") + e.title, cardsKey(e.key));
    pageBox = new QComboBox(this);
    pageBox->setAccessibleName(QStringLiteral("Размер листа"));
    // Stored as a plain int, which chosenPageLayout() casts back to the enum; the orientations
    // below work the same way.
    for (const PageChoice &c : pageChoices)
        pageBox->addItem(QString::fromLatin1(c.name), int(c.size));
    orientationBox = new QComboBox(this);
    orientationBox->setAccessibleName(QStringLiteral("Ориентация листа"));
    orientationBox->addItem(QStringLiteral("Книжная"), int(QPageLayout::Portrait));
    orientationBox->addItem(QStringLiteral("Альбомная"), int(QPageLayout::Landscape));
    perPageBox = new QComboBox(this);
    perPageBox->setAccessibleName(QStringLiteral("Карточек на листе"));
    for (const FlashCards::Grid &g : FlashCards::grids)
        perPageBox->addItem(QString::number(g.perPage), g.perPage);
    // Selected by its value rather than its position, so reordering the grids keeps the default.
    perPageBox->setCurrentIndex(perPageBox->findData(FlashCards::defaultPerPage));
    noteLabel = new QLabel(this);
    noteLabel->setTextFormat(Qt::PlainText);
    noteLabel->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Что:"), whatBox);
    form->addRow(QStringLiteral("&Лист:"), pageBox);
    form->addRow(QStringLiteral("&Ориентация:"), orientationBox);
    form->addRow(QStringLiteral("&Карточек на листе:"), perPageBox);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    previewButton =
        buttons->addButton(QStringLiteral("&Просмотр и печать…"), QDialogButtonBox::ActionRole);
    previewButton->setAccessibleName(QStringLiteral("Просмотр и печать"));
    pdfButton = buttons->addButton(QStringLiteral("Сохранить &PDF…"), QDialogButtonBox::ActionRole);
    pdfButton->setAccessibleName(QStringLiteral("Сохранить PDF"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(previewButton, &QPushButton::clicked, this, &PrintWindow::preview);
    connect(pdfButton, &QPushButton::clicked, this, &PrintWindow::savePdf);
    // Connected after the boxes are filled: the first addItem() already changes the current index,
    // and chosenChanged() needs perPageBox and noteLabel to exist. The constructor therefore calls
    // it once itself at the end.
    connect(whatBox, &QComboBox::currentIndexChanged, this, &PrintWindow::chosenChanged);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(noteLabel);
    layout->addStretch(1);
    layout->addWidget(buttons);

    // The default chooser opens a file dialog and returns an empty string when cancelled;
    // setFileChooser() replaces it.
    chooseFile = [this](const QString &suggested) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить PDF"), suggested,
                                            QStringLiteral("Документ PDF (*.pdf)"));
    };
    chosenChanged();
}

PrintWindow *PrintWindow::showOne(QPointer<PrintWindow> &window, const QString &dataFolder,
                                  QWidget *parent)
{
    // The window deletes itself on closing, which resets the QPointer, so the next call builds a
    // new one. While it is open, `dataFolder` and `parent` are ignored.
    if (window.isNull()) {
        window = new PrintWindow(dataFolder, parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void PrintWindow::setHoists(const QList<spelling::Hoist> &spelt,
                            const hoistpicture::Options &options)
{
    hoists = spelt;
    hoistOptions = options;
    // There is at most one hoist item: a second text relabels the existing one instead of adding
    // another. The hoists are stored first, since printout() reads them from the members and not
    // from the item.
    const int at = whatBox->findData(hoistKey);
    const QString label = QStringLiteral("Подъёмы: ") + spelling::textOf(spelt);
    if (at >= 0)
        whatBox->setItemText(at, label);
    else
        whatBox->addItem(label, hoistKey);
    choose(hoistKey);
}

bool PrintWindow::choose(const QString &key)
{
    const int at = whatBox->findData(key);
    if (at < 0)
        return false;
    whatBox->setCurrentIndex(at);
    return true;
}

QString PrintWindow::chosenKey() const
{
    return whatBox->currentData().toString();
}

void PrintWindow::chosenChanged()
{
    // An empty exercise key leaves the bare prefix "cards/", so this holds for the cards of any
    // exercise. The number per sheet and the two-sided printing note apply to cards alone.
    const bool cards = chosenKey().startsWith(cardsKey({}));
    perPageBox->setEnabled(cards);
    noteLabel->setText(cards ? QStringLiteral("Печатайте с двух сторон листа, переворачивая его "
                                              "по длинному краю: оборот каждой карточки придётся "
                                              "за её лицом.")
                             : QString());
}

// Gives the caller a new printout to own, or null when the chosen key leads to nothing; callers
// must check for that.
std::unique_ptr<Printout> PrintWindow::printout() const
{
    const QString key = chosenKey();
    if (key == chartKey)
        return std::make_unique<FlagChart>(folder);
    if (key == hoistKey)
        return std::make_unique<HoistSheet>(hoists, hoistOptions);
    if (key.startsWith(listKey({}))) {
        // The length of the bare prefix strips it off: "list/or1" becomes "or1".
        std::optional<SignalList> list =
            SignalList::subsection(folder, key.mid(listKey({}).size()));
        if (list)
            return std::make_unique<SignalList>(std::move(*list));
    }
    // Exercises are matched by their full key. The number per sheet was filled from
    // FlashCards::grids, which meets that constructor's precondition.
    for (const training::Exercise &e : exercises)
        if (key == cardsKey(e.key))
            return std::make_unique<FlashCards>(e, perPageBox->currentData().toInt());
    return nullptr;
}

QPageLayout PrintWindow::chosenPageLayout() const
{
    return pageLayout(QPageSize::PageSizeId(pageBox->currentData().toInt()),
                      QPageLayout::Orientation(orientationBox->currentData().toInt()));
}

void PrintWindow::preview()
{
    const std::unique_ptr<Printout> document = printout();
    if (!document)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(chosenPageLayout());
    printer.setDocName(document->title());
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(printTitle + QStringLiteral(": ") + document->title());
    // The dialog may ask for painting many times, for instance after a change of page setup, so
    // the whole document is painted anew on the printer it passes. Capturing by reference works
    // because exec() below does not return until the dialog is closed, while `document` is still
    // alive.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *target) {
        if (!print(*document, *target) && target->outputFormat() != QPrinter::NativeFormat)
            messageBox(&dialog, QStringLiteral("Печать не удалась: ничего не напечатано."),
                       mbOkOnly | mbExclamation, printTitle);
    });
    dialog.exec();
}

void PrintWindow::savePdf()
{
    const std::unique_ptr<Printout> document = printout();
    if (!document)
        return;
    // Keys contain a slash, which would be taken for a folder: "list/or1" is suggested as
    // "list-or1.pdf".
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(chosenKey().replace(u'/', u'-') + QStringLiteral(".pdf"));
    const QString path = chooseFile(suggested);
    // An empty path means the user cancelled, so nothing is written and no message appears.
    if (path.isEmpty())
        return;
    QString error;
    if (!writePdf(*document, chosenPageLayout(), path, &error))
        messageBox(this, error, mbOkOnly | mbExclamation, printTitle);
}

} // namespace classroom
