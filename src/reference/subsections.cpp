// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form1.h"

#include "core/datafiles.h"
#include "ui/controls.h"

#include <QLabel>
#include <QStringList>

namespace {

// A subsection list holds at most this many items and characters. A real
// subsection has a few hundred signals; the bounds only keep a damaged or
// foreign file from filling the list without end.
constexpr qsizetype subsectionItemLimit = 10000;
constexpr qsizetype subsectionCharLimit = 1 << 20;

enum class Section { General, Medical };

// Offers one section's subsection headings and list, empties the other
// section's list, and resets the decoding display.
void chooseSubsectionSection(Form1 &w, Section section)
{
    const bool medical = section == Section::Medical;
    (medical ? w.Combo7 : w.Combo8)->clear();
    for (Selector *selector : {w.Combo1, w.Combo2, w.Combo3, w.Combo4, w.Combo5, w.Combo6})
        selector->deselect();
    w.Combo7->setVisible(!medical);
    w.Combo8->setVisible(medical);
    for (QLabel *heading :
         {w.Label9, w.Label10, w.Label11, w.Label12, w.Label13, w.Label14, w.Label15, w.Label16})
        heading->setVisible(!medical);
    w.Label17->setVisible(medical);
    w.Label18->setVisible(medical);
    w.clearPictureSlots();
    w.stopFlagShow();
    w.Text1->setText(QString());
    w.Image6->hide();
}

} // namespace

void Form1::openSubsection(Selector *list, const QString &fileName)
{
    const bool medical = list == Combo8;
    list->clear();
    if (medical) {
        Combo7->hide();
        Combo8->show();
    }
    Combo3->setVisible(!medical);
    Combo4->setVisible(!medical);
    Combo5->setVisible(medical);
    Combo6->setVisible(medical);
    Text1->setText(QString());

    QStringList items;
    qsizetype chars = 0;
    listFileWhile(dataPath(fileName), [&items, &chars](const QString &line) {
        chars += line.size();
        if (items.size() >= subsectionItemLimit || chars > subsectionCharLimit)
            return false;
        items.append(line);
        return true;
    });
    list->addItems(items);
    // Adding to an empty list chooses its first item; a fresh list has none.
    list->deselect();
}

void Form1::Label9Click()
{
    openSubsection(Combo7, QStringLiteral("or1.txt"));
}

void Form1::Label10Click()
{
    openSubsection(Combo7, QStringLiteral("or2.txt"));
}

void Form1::Label11Click()
{
    openSubsection(Combo7, QStringLiteral("or3.txt"));
}

void Form1::Label12Click()
{
    openSubsection(Combo7, QStringLiteral("or4.txt"));
}

void Form1::Label13Click()
{
    openSubsection(Combo7, QStringLiteral("or5.txt"));
}

void Form1::Label14Click()
{
    openSubsection(Combo7, QStringLiteral("or6.txt"));
}

void Form1::Label15Click()
{
    openSubsection(Combo7, QStringLiteral("or7.txt"));
}

void Form1::Label16Click()
{
    openSubsection(Combo7, QStringLiteral("or8.txt"));
}

void Form1::Label17Click()
{
    openSubsection(Combo8, QStringLiteral("mr1.txt"));
}

void Form1::Label18Click()
{
    openSubsection(Combo8, QStringLiteral("mr2.txt"));
}

// Each select-by-text runs that selector's Click to its end before the next
// one starts: the second-flag handler needs the prompt the first leaves in
// Text1, the third-flag handler the text the second leaves. A character that
// is no item's text (a blank, or none at all) selects nothing.
void Form1::pickSubsectionSignal(const Selector *list, Selector *second, Selector *third)
{
    Text1->setText(QString());
    const QString code = list->text().left(3);
    Combo2->selectByText(code.mid(0, 1));
    second->selectByText(code.mid(1, 1));
    third->selectByText(code.mid(2, 1));
}

void Form1::Combo7Click()
{
    pickSubsectionSignal(Combo7, Combo3, Combo4);
}

void Form1::Combo8Click()
{
    pickSubsectionSignal(Combo8, Combo5, Combo6);
}

void Form1::Command2Click()
{
    chooseSubsectionSection(*this, Section::General);
}

void Form1::Command3Click()
{
    chooseSubsectionSection(*this, Section::Medical);
}
