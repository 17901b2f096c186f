// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reading Morse keyed by hand: how long the key was held and released, each
// length judged against the dots of the chosen speed with a tolerance, so
// that a learner is told which element was off and how.

namespace morsekeyer {

// An element is taken as a dot within this share of a dot either way, as a
// dash within this share of three dots.
inline constexpr double tolerance = 0.4;
// Between the longest dot and the shortest dash a hold is read as the nearer
// of the two: up to this many dots a dot, from it on a dash.
inline constexpr double dashFromDots = ((1 + tolerance) + 3 * (1 - tolerance)) / 2;
// A release shorter than this many dots is too short to part two elements;
// one from 2 dots on parts characters, one from 5 dots on parts words.
inline constexpr double shortestGapDots = 0.4;
inline constexpr double characterGapFromDots = 2.0;
inline constexpr double wordGapFromDots = 5.0;

struct Keyed
{
    QString written;    // dots and dashes, characters parted by a blank, words by " / "
    QString letters;    // what they spell; "?" for a code no character has
    QStringList faults; // one Russian note per element that was off
};

// `lengthsMs` alternate: held, released, held, ... (starting and ending with a
// hold); `wpm` the speed the learner chose.
Keyed decode(const QList<double> &lengthsMs, int wpm);

} // namespace morsekeyer
