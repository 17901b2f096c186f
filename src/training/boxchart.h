// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/leitner.h"

#include <QWidget>

#include <array>

// A small bar chart of an exercise's cards: those never asked, then those in
// each of the five boxes, the bars scaled to the whole deck.
class BoxChart : public QWidget
{
    Q_OBJECT

public:
    explicit BoxChart(QWidget *parent = nullptr);

    void setCounts(int fresh, const std::array<int, training::boxCount> &boxes);
    int freshCount() const { return fresh; }
    const std::array<int, training::boxCount> &boxCounts() const { return boxes; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int fresh = 0;
    std::array<int, training::boxCount> boxes{};
};
