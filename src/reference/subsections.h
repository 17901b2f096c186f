// SPDX-License-Identifier: GPL-3.0-or-later
// reference: the supplement tables and subsection lists of the main window.
#pragma once

#include "core/dataset.h"
#include "ui/flagpictures.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class ClickableLabel;
class QLabel;
class QPushButton;
class Selector;
class TextArea;

// Browsing by subsection: the headings fill a subsection list (Combo7 general,
// Combo8 medical) from their files, a pick in a list decodes that signal
// through the flag selectors, and Command2 / Command3 choose whose headings
// are offered.

namespace subsections {

// A subsection list holds at most this many items and characters. A real
// subsection has a few hundred signals; the bounds only keep a damaged or
// foreign file from filling the list without end.
inline constexpr qsizetype subsectionItemLimit = 10000;
inline constexpr qsizetype subsectionCharLimit = 1 << 20;

// Label9 to Label18 open the subsection files in their order.
inline constexpr int headingCount = dataset::subsectionCount;
inline constexpr int generalHeadingCount = dataset::generalSubsectionCount;

} // namespace subsections

struct SubsectionControls
{
    Selector *Combo1, *Combo2, *Combo3, *Combo4, *Combo5, *Combo6, *Combo7, *Combo8;
    QPushButton *Command2, *Command3;
    // Label9 to Label18.
    std::array<ClickableLabel *, subsections::headingCount> headings;
    TextArea *Text1;
    PictureSlots flagSlots;
    QLabel *Image6;
};

struct SubsectionServices
{
    QString dataFolder; // the folder "Data" the subsection files are read from
    std::function<void()> stopFlagShow;
};

class Subsections : public QObject
{
    Q_OBJECT

public:
    Subsections(const SubsectionControls &controls, const SubsectionServices &services,
                QObject *parent = nullptr);

    // Heading n (0 for Label9): fills its section's list from the heading's
    // file and shows that section's flag selectors.
    void openHeading(int n);
    void Label9Click() { openHeading(0); }
    void Label10Click() { openHeading(1); }
    void Label11Click() { openHeading(2); }
    void Label12Click() { openHeading(3); }
    void Label13Click() { openHeading(4); }
    void Label14Click() { openHeading(5); }
    void Label15Click() { openHeading(6); }
    void Label16Click() { openHeading(7); }
    void Label17Click() { openHeading(8); }
    void Label18Click() { openHeading(9); }

    void Combo7Click();
    void Combo8Click();
    void Command2Click();
    void Command3Click();

private:
    void pickSubsectionSignal(const Selector *list, Selector *second, Selector *third);
    void chooseSubsectionSection(bool medical);

    SubsectionControls c;
    SubsectionServices services;
};
