// SPDX-License-Identifier: GPL-3.0-or-later
// reference: the supplement tables and subsection lists of the main window.
#pragma once

#include <QObject>
#include <QString>

class QPushButton;
class TextArea;

// The six supplement tables: each button, Command4 to Command9, shows its
// table whole in Text1 (the tables in the order of dataset::supplementTables).

struct TableControls
{
    QPushButton *Command4, *Command5, *Command6, *Command7, *Command8, *Command9;
    TextArea *Text1;
};

class Tables : public QObject
{
    Q_OBJECT

public:
    // `dataFolder` is the folder "Data" the tables are read from.
    Tables(const TableControls &controls, const QString &dataFolder, QObject *parent = nullptr);

    void showTable(const QString &fileName);
    void Command4Click();
    void Command5Click();
    void Command6Click();
    void Command7Click();
    void Command8Click();
    void Command9Click();

private:
    TableControls c;
    QString dataFolder;
};
