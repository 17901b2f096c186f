// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form1.h"

#include "core/fieldreader.h"
#include "ui/controls.h"

// The text is built first and set once, replacing what was shown: only the
// finished table is ever seen.
void Form1::showTable(const QString &fileName)
{
    Text1->setText(tableText(dataPath(fileName)));
}

void Form1::Command4Click()
{
    showTable(QStringLiteral("tabl1.txt"));
}

void Form1::Command5Click()
{
    showTable(QStringLiteral("tabl2.txt"));
}

void Form1::Command6Click()
{
    showTable(QStringLiteral("tabl3.txt"));
}

void Form1::Command7Click()
{
    showTable(QStringLiteral("tablM1.txt"));
}

void Form1::Command8Click()
{
    showTable(QStringLiteral("tablM2.txt"));
}

void Form1::Command9Click()
{
    showTable(QStringLiteral("tablM3.txt"));
}
