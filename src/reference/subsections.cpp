// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference/subsections.h"

#include "core/linelookup.h"
#include "ui/clickablelabel.h"
#include "ui/controls.h"

#include <QPushButton>

using namespace subsections;

Subsections::Subsections(const SubsectionControls &controls, const SubsectionServices &services,
                         QObject *parent)
    : QObject(parent), c(controls), services(services)
{
    for (int n = 0; n < headingCount; ++n)
        connect(c.headings[std::size_t(n)], &ClickableLabel::clicked, this,
                [this, n] { openHeading(n); });
    connect(c.Combo7, &Selector::Click, this, &Subsections::Combo7Click);
    connect(c.Combo8, &Selector::Click, this, &Subsections::Combo8Click);
    connect(c.Command2, &QPushButton::clicked, this, &Subsections::Command2Click);
    connect(c.Command3, &QPushButton::clicked, this, &Subsections::Command3Click);
}

void Subsections::openHeading(int n)
{
    const bool medical = n >= generalHeadingCount;
    Selector *list = medical ? c.Combo8 : c.Combo7;
    list->clear();
    if (medical) {
        c.Combo7->hide();
        c.Combo8->show();
    }
    c.Combo3->setVisible(!medical);
    c.Combo4->setVisible(!medical);
    c.Combo5->setVisible(medical);
    c.Combo6->setVisible(medical);
    c.Text1->setText(QString());

    QStringList items;
    qsizetype chars = 0;
    listFileWhile(services.dataFolder + QLatin1Char('/') +
                      dataset::subsections.at(std::size_t(n)).file,
                  [&items, &chars](const QString &line) {
                      chars += line.size();
                      if (items.size() >= subsectionItemLimit || chars > subsectionCharLimit)
                          return false;
                      items.append(line);
                      return true;
                  });
    list->addItems(items);
    // A line too long for the list is cut there; its tooltip shows it whole.
    for (int i = 0; i < items.size(); ++i)
        list->setItemData(i, items.at(i), Qt::ToolTipRole);
    // Adding to an empty list chooses its first item; a fresh list has none.
    list->deselect();
}

// Each select-by-text runs that selector's Click to its end before the next
// one starts: the second-flag handler needs the prompt the first leaves in
// Text1, the third-flag handler the text the second leaves. A character that
// is no item's text (a blank, or none at all) selects nothing.
void Subsections::pickSubsectionSignal(const Selector *list, Selector *second, Selector *third)
{
    c.Text1->setText(QString());
    const QString code = list->text().left(3);
    c.Combo2->selectByText(code.mid(0, 1));
    second->selectByText(code.mid(1, 1));
    third->selectByText(code.mid(2, 1));
}

void Subsections::Combo7Click()
{
    pickSubsectionSignal(c.Combo7, c.Combo3, c.Combo4);
}

void Subsections::Combo8Click()
{
    pickSubsectionSignal(c.Combo8, c.Combo5, c.Combo6);
}

// Offers one section's subsection headings and list, empties the other
// section's list, and resets the decoding display.
void Subsections::chooseSubsectionSection(bool medical)
{
    (medical ? c.Combo7 : c.Combo8)->clear();
    for (Selector *selector : {c.Combo1, c.Combo2, c.Combo3, c.Combo4, c.Combo5, c.Combo6})
        selector->deselect();
    c.Combo7->setVisible(!medical);
    c.Combo8->setVisible(medical);
    for (int n = 0; n < headingCount; ++n)
        c.headings[std::size_t(n)]->setVisible((n >= generalHeadingCount) == medical);
    clearPictureSlots(c.flagSlots);
    services.stopFlagShow();
    c.Text1->setText(QString());
    c.Image6->hide();
}

void Subsections::Command2Click()
{
    chooseSubsectionSection(false);
}

void Subsections::Command3Click()
{
    chooseSubsectionSection(true);
}
