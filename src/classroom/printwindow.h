// SPDX-License-Identifier: GPL-3.0-or-later
// classroom: hoists from text, and printing: the flag chart, flash cards, signal lists.
#pragma once

#include "classroom/printout.h"
#include "core/spelling.h"
#include "training/cards.h"
#include "ui/hoistpicture.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace classroom {

// «Печать»: what to print (the flag chart, a subsection's signal list, an
// exercise's flash cards, a typed text's hoists), on what page, then a
// preview that prints (its own page setup sets margins and size) or a PDF
// file.
class PrintWindow : public QDialog
{
    Q_OBJECT

public:
    // Keys of what can be printed.
    static inline const QString chartKey = QStringLiteral("chart");
    static inline const QString hoistKey = QStringLiteral("hoist");
    static QString listKey(const QString &subsection)
    {
        return QStringLiteral("list/") + subsection;
    }
    static QString cardsKey(const QString &exercise) { return QStringLiteral("cards/") + exercise; }

    explicit PrintWindow(const QString &dataFolder, QWidget *parent = nullptr);

    // Opens the one window kept in `window`, or brings it to the front.
    static PrintWindow *showOne(QPointer<PrintWindow> &window, const QString &dataFolder,
                                QWidget *parent);

    // Offers a typed text's hoists as well (and chooses them).
    void setHoists(const QList<spelling::Hoist> &hoists, const hoistpicture::Options &options);
    // Chooses what `key` names; false when nothing has that key.
    bool choose(const QString &key);
    QString chosenKey() const;

    std::unique_ptr<Printout> printout() const;
    QPageLayout chosenPageLayout() const;

    void preview();
    // Asks for a file and writes the PDF there.
    void savePdf();
    using FileChooser = std::function<QString(const QString &suggested)>;
    void setFileChooser(FileChooser chooser) { chooseFile = std::move(chooser); }

private:
    void chosenChanged();

    QString folder;
    QList<training::Exercise> exercises;
    QList<spelling::Hoist> hoists;
    hoistpicture::Options hoistOptions;
    QComboBox *whatBox;
    QComboBox *pageBox;
    QComboBox *orientationBox;
    QComboBox *perPageBox;
    QLabel *noteLabel;
    QPushButton *previewButton;
    QPushButton *pdfButton;
    FileChooser chooseFile;
};

} // namespace classroom
