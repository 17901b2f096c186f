// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include <QAbstractButton>
#include <QHash>
#include <QList>
#include <QPixmap>

// One of the four answers of a question: the key that chooses it, then a flag
// or a hoist when the answer is a picture, then its text wrapped to the
// button's width. After the answer the right one is marked green, a wrong
// choice red. Its height is set from outside (the longest answer of the
// exercise), so that it never changes from one question to the next.
class AnswerButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Mark { None, Right, Wrong };

    AnswerButton(int number, QWidget *parent = nullptr);

    // The key named on the button ("F1", or "1" where digits choose).
    void setKeyName(const QString &name);
    QString keyName() const { return key; }

    // Flags from the top down, drawn at `flagScale` of their catalogue size.
    void setAnswer(const QList<int> &flags, qreal flagScale, const QString &text);
    void setMark(Mark mark);
    Mark mark() const { return marked; }
    QString answerText() const { return text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The height an answer of `flags` (the size its pictures take) and `text`
    // needs at `width`.
    int heightWith(int width, QSize flags, const QString &text) const;
    // The size the pictures of `flags` take at `flagScale`, drawn from the
    // top down.
    static QSize flagsSizeOf(const QList<int> &flags, qreal flagScale);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QSize flagsSize() const;
    int textWidthFor(int width, int pictureWidth) const;

    int number;
    QString key;
    QString text;
    QList<QPixmap> pictures;
    Mark marked = Mark::None;
    mutable QHash<int, int> heights; // heightForWidth by width, for the answer shown
};
