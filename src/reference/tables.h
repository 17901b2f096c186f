// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QPushButton;
class TextArea;

// The six supplement tables: each button shows its table whole in Text1.

namespace tablefiles {
inline const QString tableI = QStringLiteral("tabl1.txt");
inline const QString tableII = QStringLiteral("tabl2.txt");
inline const QString tableIII = QStringLiteral("tabl3.txt");
inline const QString tableMI = QStringLiteral("tablM1.txt");
inline const QString tableMII = QStringLiteral("tablM2.txt");
inline const QString tableMIII = QStringLiteral("tablM3.txt");
} // namespace tablefiles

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
