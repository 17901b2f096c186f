// SPDX-License-Identifier: GPL-3.0-or-later
// finder: finding signals by code or by words, its window and its command line.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class MorseRow;
class MorseSendingRow;
class QLabel;

// The finder's Morse: the code on show, or the procedure signal typed, in dots
// and dashes with its light and sound, what a procedure signal means, and the
// speeds and pitch it is sent with.
class MorsePanel : public QWidget
{
    Q_OBJECT

public:
    explicit MorsePanel(const QString &dataFolder, QWidget *parent = nullptr);

    // `typed` is the finder's input, `code` the signal on show or chosen in
    // the list (empty when none). A typed procedure signal comes first.
    void showFor(const QString &typed, const QString &code);

    MorseRow *row() const { return morseRow; }
    QLabel *meaning() const { return signalMeaning; }
    MorseSendingRow *sending() const { return sendingRow; }

private:
    QHash<QString, QString> meanings;
    QLabel *signalMeaning;
    MorseRow *morseRow;
    MorseSendingRow *sendingRow;
};
