// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding signals from the flag selectors: single-letter signals (Combo1,
// Command1), the general section (Combo2 to Combo4), the medical section
// (Combo2, Combo5, Combo6), and the section buttons Command10 and Command11.
#include "app/form1.h"

#include "core/datafiles.h"
#include "core/dataset.h"
#include "core/flagcatalogue.h"
#include "ui/controls.h"

#include <QLabel>
#include <QTimer>

namespace {

using namespace dataset;

// A listing stops before the line that would take Text1 past this many
// characters: the single-letter file is a few kilobytes, and a text area
// holding a file of any size would freeze or exhaust the program.
constexpr qsizetype listingTextLimit = 1 << 20;

const QString lineBreak = QStringLiteral("\r\n");

const QString firstFlagMessage =
    QStringLiteral("Вы ввели первый флаг двухбуквенного или трехбуквенного сигнала!");
const QString noFirstFlagMessage = QStringLiteral("Вы не ввели первый флаг сигнала!");
const QString noSecondFlagMessage = QStringLiteral("Вы не ввели второй флаг сигнала!");
const QString notFoundMessage = QStringLiteral("Сигнала с таким сочетанием флагов не сушествует!");
const QString medicalLetterMessage =
    QStringLiteral("Вы ввели вторую букву к сигналу Медицинского раздела!");
const QString medicalDigitMessage = QStringLiteral("Карамба! Вы ввели цифру, а не букву!");

// The line lookup, leaving its outcome in the window's variables as well.
LookupResult lookUp(Form1 &window, const QString &fileName, const QString &code, int lineBound,
                    HeadRule rule, const MeaningCut &cut)
{
    window.foundLine.clear();
    window.signalCode = code;
    LookupResult result =
        lineLookup(window.dataPath(fileName), code, lineBound, rule, cut.keepChars());
    window.foundLine = result.foundLine;
    window.lineText = result.lastLine;
    window.lineNo = qint16(result.lastLineNo);
    return result;
}

QString meaningOf(const Form1 &window, const MeaningCut &cut)
{
    return cutMeaning(window.foundLine, cut.startColumn, cut.greatestLength,
                      cut.removeLeadingBlanks);
}

// The third flag of either section: its picture first, then, once a second
// flag has been acknowledged, the three-flag lookup in `fileName`.
void decodeThirdFlag(Form1 &window, Selector *second, Selector *third, const QString &fileName,
                     int lineBound)
{
    const int i = third->listIndex();
    window.showFlagPicture(window.Picture3, i);
    if (window.Text1->text().isEmpty()) {
        window.Text1->setText(noSecondFlagMessage);
        return;
    }
    const QString code = window.Combo2->text() + second->text() + third->text();
    lookUp(window, fileName, code, lineBound, HeadRule::ExactThree, threeFlagCut);
    window.Text1->setText(meaningOf(window, threeFlagCut));
    if (window.foundLine.isEmpty())
        window.Text1->setText(notFoundMessage);
    window.showFlagName(window.Picture3, i);
}

// Both section buttons start the composition afresh; they differ only in the
// pair of selectors they show.
void chooseSection(Form1 &window, bool medical)
{
    for (Selector *selector :
         {window.Combo1, window.Combo2, window.Combo3, window.Combo4, window.Combo5, window.Combo6})
        selector->deselect();
    window.Combo3->setVisible(!medical);
    window.Combo4->setVisible(!medical);
    window.Combo5->setVisible(medical);
    window.Combo6->setVisible(medical);
    window.stopFlagShow();
    // The deselected selectors drop the signal, so its flags go from the
    // slots too: a fresh section starts with empty slots.
    window.clearPictureSlots();
    window.Text1->setText(QString());
}

} // namespace

void Form1::Combo1Click()
{
    const int i = Combo1->listIndex();
    stopFlagShow();
    for (Selector *selector : {Combo2, Combo3, Combo4, Combo5, Combo6})
        selector->deselect();
    clearPictureSlots();
    showFlagPicture(Picture1, i);
    const QString code = Combo1->text();
    const MeaningCut cut = singleLetterCut(code);
    lookUp(*this, singleLetterFile, code, singleLetterBound, HeadRule::Prefix, cut);
    showFlagName(Picture1, i);
    Text1->setText(meaningOf(*this, cut));
    // Pennants and substitutes have no single-letter meaning.
    if (i > lastLetterFlag)
        Text1->setText(QString());
}

void Form1::Command1Click()
{
    for (QLabel *heading :
         {Label9, Label10, Label11, Label12, Label13, Label14, Label15, Label16, Label17, Label18})
        heading->hide();
    stopFlagShow();
    clearPictureSlots();
    Text1->setText(QString());
    Image6->show();
    // The whole text is gathered first and set once: setting it line by line
    // would copy it again for every line.
    QString listing;
    listFileWhile(dataPath(singleLetterFile), [this, &listing](const QString &line) {
        if (listing.size() + line.size() + lineBreak.size() > listingTextLimit)
            return false;
        lineText = line;
        foundLine = line;
        listing += line;
        listing += lineBreak;
        return true;
    });
    Text1->setText(listing);
}

void Form1::Combo2Click()
{
    const int i = Combo2->listIndex();
    stopFlagShow();
    clearPictureSlots();
    showFlagPicture(Picture1, i);
    Text1->setText(firstFlagMessage);
    showFlagName(Picture1, i);
}

void Form1::Combo3Click()
{
    if (Text1->text().isEmpty()) {
        Text1->setText(noFirstFlagMessage);
        return;
    }
    const int i = Combo3->listIndex();
    showFlagPicture(Picture2, i);
    const QString code = Combo2->text() + Combo3->text();
    const MeaningCut cut = twoFlagCut(code);
    const LookupResult result =
        lookUp(*this, generalFile, code, generalBound, HeadRule::TrimmedThree, cut);
    Text1->setText(meaningOf(*this, cut));
    showFlagName(Picture2, i);
    // A two-letter signal takes no third flag.
    if (result.lastHead.size() == 2)
        Combo4->deselect();
    if (foundLine.isEmpty() || result.lastHead.isEmpty())
        Text1->setText(notFoundMessage);
}

void Form1::Combo4Click()
{
    decodeThirdFlag(*this, Combo3, Combo4, generalFile, generalBound);
}

void Form1::Combo5Click()
{
    const int i = Combo5->listIndex();
    if (i > lastLetterFlag) {
        Text1->setText(medicalDigitMessage);
    } else {
        showFlagPicture(Picture2, i);
        Text1->setText(medicalLetterMessage);
    }
    showFlagName(Picture2, i);
}

void Form1::Combo6Click()
{
    decodeThirdFlag(*this, Combo5, Combo6, medicalFile, medicalBound);
}

void Form1::Command10Click()
{
    chooseSection(*this, false);
}

void Form1::Command11Click()
{
    chooseSection(*this, true);
}
