// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/cards.h"
#include "training/progressstore.h"

#include <QList>
#include <QWidget>

class BoxChart;
class QLabel;

// Every exercise in a row: its title, its cards per box as a bar chart, and
// the share of its cards in the top two boxes.
class ProgressView : public QWidget
{
    Q_OBJECT

public:
    ProgressView(const QList<training::Exercise> &exercises, QWidget *parent = nullptr);

    void showProgress(const training::Progress &progress, QDate today);

    BoxChart *chart(int exercise) const { return rows.at(exercise).chart; }
    QLabel *share(int exercise) const { return rows.at(exercise).share; }

private:
    struct Row
    {
        BoxChart *chart;
        QLabel *share;
    };
    const QList<training::Exercise> &exercises;
    QList<Row> rows;
};
