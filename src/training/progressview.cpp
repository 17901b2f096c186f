// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/progressview.h"

#include "training/boxchart.h"

#include <QGridLayout>
#include <QLabel>

// Builds a grid with one row per exercise and fills it from a learner's progress. The constructor
// makes the widgets once and appends them in exercise order, so index i means the same exercise in
// the exercise list and in rows; showProgress relies on that and only replaces the values. The
// list is held by reference, so it must outlive the view and keep its order and length.
ProgressView::ProgressView(const QList<training::Exercise> &exercises, QWidget *parent)
    : QWidget(parent), exercises(exercises)
{
    auto *grid = new QGridLayout(this);
    grid->setColumnStretch(0, 1);
    auto *heading = new QLabel(QStringLiteral("Упражнение"), this);
    auto *boxesHeading = new QLabel(QStringLiteral("Карточки: новые и по ящикам 1–5"), this);
    auto *shareHeading = new QLabel(QStringLiteral("В ящиках 4–5"), this);
    for (QLabel *label : {heading, boxesHeading, shareHeading}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    grid->addWidget(heading, 0, 0);
    grid->addWidget(boxesHeading, 0, 1);
    grid->addWidget(shareHeading, 0, 2);
    for (int i = 0; i < exercises.size(); ++i) {
        auto *title = new QLabel(exercises[i].title, this);
        title->setTextFormat(Qt::PlainText);
        title->setWordWrap(true);
        auto *share = new QLabel(this);
        share->setTextFormat(Qt::PlainText);
        Row row{new BoxChart(this), share};
        row.share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.chart->setAccessibleName(QStringLiteral("Ящики: %1").arg(exercises[i].title));
        // Row 0 holds the headings, so exercise 0 goes to grid row 1.
        grid->addWidget(title, i + 1, 0);
        grid->addWidget(row.chart, i + 1, 1);
        grid->addWidget(row.share, i + 1, 2);
        rows.append(row);
    }
}

// Can be called again whenever the progress or the day changes. An exercise without an entry in
// the progress is counted from a default ExerciseProgress, and looking it up with value() adds no
// entry.
void ProgressView::showProgress(const training::Progress &progress, QDate today)
{
    for (int i = 0; i < exercises.size(); ++i) {
        const training::DeckCounts counts = training::countBoxes(
            exercises[i].deckIds(), progress.exercises.value(exercises[i].key), today);
        rows[i].chart->setCounts(counts.fresh, counts.boxes);
        rows[i].chart->setAccessibleName(QStringLiteral("Ящики: %1").arg(exercises[i].title));
        rows[i].share->setText(QStringLiteral("%1 %").arg(counts.masteryPercent()));
        // The percentage alone would not tell a screen reader which exercise it belongs to.
        rows[i].share->setAccessibleName(QStringLiteral("%1: в ящиках 4–5 %2 %")
                                             .arg(exercises[i].title)
                                             .arg(counts.masteryPercent()));
    }
}
