// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include <QList>
#include <QWidget>

// What the keyer made of each element keyed by hand, beside what it should
// have been: the learner sees how long a hold or a release was, the length
// it was read as, and the band of lengths the keyer accepts for that.

namespace timingstrip {

enum class Kind { Dot, Dash, ElementGap, CharacterGap, WordGap };

// One element keyed, every length in dots of the chosen speed. A word gap
// has no upper bound (`highDots` is infinite).
struct Bar
{
    Kind kind;
    double dots;
    double idealDots;
    double lowDots;
    double highDots;
    bool outside; // the keyer noted it as off

    bool held() const { return kind == Kind::Dot || kind == Kind::Dash; }
};

// `lengthsMs` alternate held, released, held, ... as the keyer takes them.
QList<Bar> barsOf(const QList<double> &lengthsMs, int wpm);

} // namespace timingstrip

// The bars drawn side by side, one column an element: the accepted band
// shaded, the ideal length a line across it, the keyed length a bar, red
// where it lies outside the band.
class TimingStrip : public QWidget
{
    Q_OBJECT

public:
    // Lengths above this many dots are drawn cut at the top.
    static constexpr double scaleDots = 5.0;
    static constexpr int stripHeight = 120;

    explicit TimingStrip(QWidget *parent = nullptr);

    void setBars(const QList<timingstrip::Bar> &bars);
    const QList<timingstrip::Bar> &bars() const { return shown; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<timingstrip::Bar> shown;
};
