// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include "core/morse.h"

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

// A signal lamp that flashes a Morse schedule. Every edge is timed from the
// start on the monotonic clock, never by one timer after another, so the
// lamp does not drift however long the signal is. With the sound it follows
// instead what the sound output reports as played, so that a late or
// stalling output does not leave the light ahead of the sound.
class MorseLamp : public QWidget
{
    Q_OBJECT

public:
    // The lamp lit and dark, on a black ground; both stand out from each
    // other and from the ground.
    static inline const QColor litColor = QColor(0xff, 0xd5, 0x4a);
    static inline const QColor darkColor = QColor(0x30, 0x30, 0x30);
    static inline const QColor groundColor = Qt::black;
    static constexpr int smallestSide = 150;

    explicit MorseLamp(QWidget *parent = nullptr);

    // The schedule time now being heard, in ms, or nothing while not known.
    using TimeSource = std::function<std::optional<double>()>;
    static constexpr int pollMs = 10;
    // How far the light may run ahead of the last report of what is heard.
    static constexpr int leadAllowanceMs = pollMs;

    // The first edge comes `delayMs` after the call. With `following`, the
    // first edge waits until it is heard, and from then until the end or a
    // pause the lamp's clock is drawn towards what is heard, asked every
    // `pollMs` at the most: a fraction of the difference at a time, so that
    // the light never jumps.
    void start(const QList<morse::Element> &elements, double delayMs = 0,
               TimeSource following = {});
    void pause();
    void resume();
    void stop();

    bool isLit() const { return lit; }
    bool isRunning() const { return timer.isActive(); }
    bool isPaused() const { return paused; }

    // Each edge shown so far in this run: how much later than its time in
    // the schedule it came, in milliseconds.
    const QList<double> &edgeLateness() const { return lateness; }
    // When each of those edges was shown, ms on the steady clock.
    const QList<double> &edgeTimes() const { return shownAt; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void step();
    void showLit(bool on);
    double now() const;

    QList<double> edges; // the times of the edges from the start, ms
    qsizetype next = 0;  // the next edge to show
    QElapsedTimer clock;
    double offsetMs = 0; // schedule time at the clock's start
    QTimer timer;
    bool lit = false;
    bool paused = false;
    QList<double> lateness;
    QList<double> shownAt;
    TimeSource source;
};
