// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/morselamp.h"

#include <QPainter>

#include <chrono>
#include <cmath>

MorseLamp::MorseLamp(QWidget *parent) : QWidget(parent)
{
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &MorseLamp::step);
    setAccessibleName(QStringLiteral("Сигнальный огонь"));
    setFixedSize(smallestSide, smallestSide);
}

QSize MorseLamp::sizeHint() const
{
    return {smallestSide, smallestSide};
}

QSize MorseLamp::minimumSizeHint() const
{
    return {smallestSide, smallestSide};
}

void MorseLamp::start(const QList<morse::Element> &elements, double delayMs, TimeSource following)
{
    stop();
    source = std::move(following);
    double at = 0;
    for (const morse::Element &e : elements) {
        edges.append(at);
        at += e.ms;
    }
    if (!elements.isEmpty())
        edges.append(at);
    offsetMs = -delayMs;
    clock.start();
    step();
}

void MorseLamp::pause()
{
    if (!timer.isActive() && !lit)
        return;
    offsetMs = now();
    timer.stop();
    paused = true;
    // After a pause the light goes on its own: the sound did not wait.
    source = {};
    showLit(false);
}

void MorseLamp::resume()
{
    if (!paused)
        return;
    paused = false;
    clock.start();
    // The element under way when the lamp was paused starts again whole.
    if (next > 0)
        offsetMs = edges[next - 1];
    if (next > 0)
        --next;
    step();
}

void MorseLamp::stop()
{
    timer.stop();
    source = {};
    edges.clear();
    lateness.clear();
    shownAt.clear();
    next = 0;
    paused = false;
    showLit(false);
}

double MorseLamp::now() const
{
    return offsetMs + double(clock.nsecsElapsed()) / 1e6;
}

void MorseLamp::step()
{
    if (source) {
        const std::optional<double> heard = source();
        if (next == 0) {
            // Dark before the first edge, the lamp may be set anywhere: it
            // waits until the output has played up to that edge.
            if (!heard) {
                timer.start(pollMs);
                return;
            }
            offsetMs += *heard - now();
        } else if (heard) {
            // Then a quarter of the difference at a time: the output's report
            // moves in steps of what it takes at once, which this smooths.
            offsetMs += (*heard - now()) / 4;
            // An output that stalls stops what is heard while the lamp's
            // clock runs on: the light is held back to what was heard plus
            // a poll's time, so that it never shows an element well before
            // the sound, however late the polls come.
            const double ahead = now() - *heard;
            if (ahead > leadAllowanceMs)
                offsetMs -= ahead - leadAllowanceMs;
        }
    }
    const double t = now();
    const double shown = std::chrono::duration<double, std::milli>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count();
    // Every edge whose time has come; the lamp ends in the state of the last.
    bool changed = false;
    while (next < edges.size() && edges[next] <= t + 0.5) {
        lateness.append(t - edges[next]);
        shownAt.append(shown);
        ++next;
        changed = true;
    }
    if (changed)
        showLit(next < edges.size() && next % 2 == 1);
    if (next >= edges.size()) {
        if (!edges.isEmpty()) {
            edges.clear();
            source = {};
            next = 0;
            showLit(false);
            emit finished();
        }
        return;
    }
    int wait = std::max(0, int(std::floor(edges[next] - now())));
    if (source)
        wait = std::min(wait, pollMs);
    timer.start(wait);
}

void MorseLamp::showLit(bool on)
{
    if (on == lit)
        return;
    lit = on;
    update();
}

void MorseLamp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), groundColor);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height()) * 4 / 5;
    const QRect lamp((width() - side) / 2, (height() - side) / 2, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lit ? litColor : darkColor);
    painter.drawEllipse(lamp);
}
