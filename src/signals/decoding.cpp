// SPDX-License-Identifier: GPL-3.0-or-later
#include "signals/decoding.h"

#include "core/dataset.h"
#include "core/flagcatalogue.h"
#include "ui/controls.h"

#include <QLabel>
#include <QPushButton>

using namespace dataset;
using namespace decoding;

Decoding::Decoding(const DecodingControls &controls, const DecodingServices &services,
                   QObject *parent)
    : QObject(parent), c(controls), services(services),
      decoder(services.dataFolder, decoding::lineBreak)
{
    connect(c.Combo1, &Selector::Click, this, &Decoding::Combo1Click);
    connect(c.Combo2, &Selector::Click, this, &Decoding::Combo2Click);
    connect(c.Combo3, &Selector::Click, this, &Decoding::Combo3Click);
    connect(c.Combo4, &Selector::Click, this, &Decoding::Combo4Click);
    connect(c.Combo5, &Selector::Click, this, &Decoding::Combo5Click);
    connect(c.Combo6, &Selector::Click, this, &Decoding::Combo6Click);
    connect(c.Command1, &QPushButton::clicked, this, &Decoding::Command1Click);
    connect(c.Command10, &QPushButton::clicked, this, &Decoding::Command10Click);
    connect(c.Command11, &QPushButton::clicked, this, &Decoding::Command11Click);
}

// The third flag of either section: its picture first, then, once a second
// flag has been acknowledged, the lookup among the lines of `kind`.
void Decoding::decodeThirdFlag(Selector *second, Selector *third, LineKind kind)
{
    const int i = third->listIndex();
    services.flags->showFlagPicture(c.flagSlots.Picture3, i);
    if (c.Text1->text().isEmpty()) {
        c.Text1->setText(noSecondFlagMessage);
        return;
    }
    const QString code = c.Combo2->text() + second->text() + third->text();
    const SignalLine signal = decoder.lookUp(kind, code);
    found = signal.line;
    c.Text1->setText(signal.meaning);
    if (found.isEmpty()) {
        const QString complemented =
            kind == LineKind::ThreeFlag ? complementedTwoFlagMeaning(second, third) : QString();
        c.Text1->setText(complemented.isEmpty() ? notFoundMessage : complemented);
    }
    services.flags->showFlagName(c.flagSlots.Picture3, i);
}

// A two-flag signal that takes a complement from table I, II or III, with a
// digit as its third flag: the two-flag meaning followed by the table's item
// for the digit. Empty when the third flag is no digit, the two-flag signal
// does not exist or cites no table, or the table has no such item.
QString Decoding::complementedTwoFlagMeaning(const Selector *second, const Selector *third) const
{
    const int i = third->listIndex();
    if (i <= lastLetterFlag || i > lastNumeralFlag)
        return {};
    return decoder.complementedTwoFlag(c.Combo2->text() + second->text(), third->text())
        .value_or(QString());
}

// Both section buttons start the composition afresh; they differ only in the
// pair of selectors they show.
void Decoding::chooseSection(bool medical)
{
    for (Selector *selector : {c.Combo1, c.Combo2, c.Combo3, c.Combo4, c.Combo5, c.Combo6})
        selector->deselect();
    c.Combo3->setVisible(!medical);
    c.Combo4->setVisible(!medical);
    c.Combo5->setVisible(medical);
    c.Combo6->setVisible(medical);
    services.stopFlagShow();
    // The deselected selectors drop the signal, so its flags go from the
    // slots too: a fresh section starts with empty slots.
    clearPictureSlots(c.flagSlots);
    c.Text1->setText(QString());
}

void Decoding::Combo1Click()
{
    const int i = c.Combo1->listIndex();
    services.stopFlagShow();
    for (Selector *selector : {c.Combo2, c.Combo3, c.Combo4, c.Combo5, c.Combo6})
        selector->deselect();
    clearPictureSlots(c.flagSlots);
    services.flags->showFlagPicture(c.flagSlots.Picture1, i);
    const SignalLine signal = decoder.lookUp(LineKind::SingleLetter, c.Combo1->text());
    found = signal.line;
    services.flags->showFlagName(c.flagSlots.Picture1, i);
    c.Text1->setText(signal.meaning);
    // Pennants and substitutes have no single-letter meaning.
    if (i > lastLetterFlag)
        c.Text1->setText(QString());
}

void Decoding::Command1Click()
{
    for (QLabel *heading : c.headings)
        heading->hide();
    services.stopFlagShow();
    clearPictureSlots(c.flagSlots);
    c.Text1->setText(QString());
    c.Image6->show();
    // The whole text is gathered first and set once: setting it line by line
    // would copy it again for every line.
    QString listing;
    listFileWhile(services.dataFolder + QLatin1Char('/') + formOf(LineKind::SingleLetter).file,
                  [this, &listing](const QString &line) {
                      if (listing.size() + line.size() + lineBreak.size() > listingTextLimit)
                          return false;
                      found = line;
                      listing += line;
                      listing += lineBreak;
                      return true;
                  });
    c.Text1->setText(listing);
}

void Decoding::Combo2Click()
{
    const int i = c.Combo2->listIndex();
    services.stopFlagShow();
    clearPictureSlots(c.flagSlots);
    services.flags->showFlagPicture(c.flagSlots.Picture1, i);
    c.Text1->setText(firstFlagMessage);
    services.flags->showFlagName(c.flagSlots.Picture1, i);
}

void Decoding::Combo3Click()
{
    if (c.Text1->text().isEmpty()) {
        c.Text1->setText(noFirstFlagMessage);
        return;
    }
    const int i = c.Combo3->listIndex();
    services.flags->showFlagPicture(c.flagSlots.Picture2, i);
    const SignalLine result =
        decoder.lookUp(LineKind::TwoFlag, c.Combo2->text() + c.Combo3->text());
    found = result.line;
    c.Text1->setText(result.meaning);
    services.flags->showFlagName(c.flagSlots.Picture2, i);
    // A two-letter signal takes no third flag.
    if (result.lastHead.size() == 2)
        c.Combo4->deselect();
    if (found.isEmpty() || result.lastHead.isEmpty())
        c.Text1->setText(notFoundMessage);
}

void Decoding::Combo4Click()
{
    decodeThirdFlag(c.Combo3, c.Combo4, LineKind::ThreeFlag);
}

void Decoding::Combo5Click()
{
    const int i = c.Combo5->listIndex();
    if (i > lastLetterFlag) {
        c.Text1->setText(medicalDigitMessage);
    } else {
        services.flags->showFlagPicture(c.flagSlots.Picture2, i);
        c.Text1->setText(medicalLetterMessage);
    }
    services.flags->showFlagName(c.flagSlots.Picture2, i);
}

void Decoding::Combo6Click()
{
    decodeThirdFlag(c.Combo5, c.Combo6, LineKind::Medical);
}

void Decoding::Command10Click()
{
    chooseSection(false);
}

void Decoding::Command11Click()
{
    chooseSection(true);
}

void Decoding::pickSingleLetter(QChar letter)
{
    const int i = letter.unicode() - u'A';
    if (i < 0 || i > lastLetterFlag)
        return;
    c.Combo1->selectByText(flagEntry(i).combo1Item);
}

// Selects each flag of `flags` by text in the selector of its place.
void Decoding::pickFlags(const std::array<Selector *, 3> &selectors, QStringView flags)
{
    for (std::size_t n = 0; n < selectors.size() && qsizetype(n) < flags.size(); ++n)
        selectors[n]->selectByText(flags.mid(qsizetype(n), 1).toString());
}

void Decoding::pickGeneral(QStringView flags)
{
    Command10Click();
    pickFlags({c.Combo2, c.Combo3, c.Combo4}, flags);
}

void Decoding::pickMedical(QStringView flags)
{
    Command11Click();
    pickFlags({c.Combo2, c.Combo5, c.Combo6}, flags);
}

void Decoding::showText(const QString &text)
{
    c.Text1->setText(text);
}
