// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference/tables.h"

#include "core/dataset.h"
#include "core/fieldreader.h"
#include "ui/controls.h"

#include <QPushButton>

// Turns a click on one of the six buttons into a fixed index into dataset::supplementTables and
// shows that entry's file in Text1. Only the control pointers and the folder are kept, so the
// controls must exist before construction and outlive the last click.
Tables::Tables(const TableControls &controls, const QString &folder, QObject *parent)
    : QObject(parent), c(controls), dataFolder(folder)
{
    connect(c.Command4, &QPushButton::clicked, this, &Tables::Command4Click);
    connect(c.Command5, &QPushButton::clicked, this, &Tables::Command5Click);
    connect(c.Command6, &QPushButton::clicked, this, &Tables::Command6Click);
    connect(c.Command7, &QPushButton::clicked, this, &Tables::Command7Click);
    connect(c.Command8, &QPushButton::clicked, this, &Tables::Command8Click);
    connect(c.Command9, &QPushButton::clicked, this, &Tables::Command9Click);
}

// The text is built first and set once, replacing what was shown: only the
// finished table is ever seen.
void Tables::showTable(const QString &fileName)
{
    // The separator is added here, so `fileName` is given relative to the folder.
    c.Text1->setText(tableText(dataFolder + QLatin1Char('/') + fileName));
}

// The handlers index by position: reordering supplementTables changes which table a button opens.
void Tables::Command4Click()
{
    showTable(dataset::supplementTables[0].file);
}

void Tables::Command5Click()
{
    showTable(dataset::supplementTables[1].file);
}

void Tables::Command6Click()
{
    showTable(dataset::supplementTables[2].file);
}

void Tables::Command7Click()
{
    showTable(dataset::supplementTables[3].file);
}

void Tables::Command8Click()
{
    showTable(dataset::supplementTables[4].file);
}

void Tables::Command9Click()
{
    showTable(dataset::supplementTables[5].file);
}
