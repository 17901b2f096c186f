// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPixmap>

// One of the four answers of a question: its number, then a flag or a hoist
// when the answer is a picture, then its text wrapped to the button's width.
// After the answer the right one is marked green, a wrong choice red.
class AnswerButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Mark { None, Right, Wrong };

    AnswerButton(int number, QWidget *parent = nullptr);

    // Flags from the top down, drawn at `flagScale` of their catalogue size.
    void setAnswer(const QList<int> &flags, qreal flagScale, const QString &text);
    void setMark(Mark mark);
    Mark mark() const { return marked; }
    QString answerText() const { return text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize flagsSize() const;
    int textWidthFor(int width) const;

    int number;
    QString text;
    QList<QPixmap> pictures;
    Mark marked = Mark::None;
};
