// SPDX-License-Identifier: GPL-3.0-or-later
// signals: decoding signals from the flag selectors of the main window.
#pragma once

#include "core/decoder.h"
#include "ui/flagpictures.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class Selector;
class TextArea;

// Decoding signals from the flag selectors: single-letter signals (Combo1,
// Command1), the general section (Combo2 to Combo4), the medical section
// (Combo2, Combo5, Combo6), and the section buttons Command10 and Command11.

namespace decoding {

// A listing stops before the line that would take Text1 past this many
// characters: the single-letter file is a few kilobytes, and a text area
// holding a file of any size would freeze or exhaust the program.
inline constexpr qsizetype listingTextLimit = 1 << 20;

inline const QString lineBreak = QStringLiteral("\r\n");

inline const QString firstFlagMessage =
    QStringLiteral("Вы ввели первый флаг двухбуквенного или трехбуквенного сигнала!");
inline const QString noFirstFlagMessage = QStringLiteral("Вы не ввели первый флаг сигнала!");
inline const QString noSecondFlagMessage = QStringLiteral("Вы не ввели второй флаг сигнала!");
inline const QString notFoundMessage =
    QStringLiteral("Сигнала с таким сочетанием флагов не сушествует!");
inline const QString medicalLetterMessage =
    QStringLiteral("Вы ввели вторую букву к сигналу Медицинского раздела!");
inline const QString medicalDigitMessage = QStringLiteral("Карамба! Вы ввели цифру, а не букву!");

} // namespace decoding

// The controls decoding works on.
struct DecodingControls
{
    Selector *Combo1, *Combo2, *Combo3, *Combo4, *Combo5, *Combo6;
    QPushButton *Command1, *Command10, *Command11;
    TextArea *Text1;
    PictureSlots flagSlots;
    QLabel *Image6;           // shown again by the single-letter listing
    QList<QLabel *> headings; // the subsection headings, hidden by it
};

// What decoding needs from the rest of the window.
struct DecodingServices
{
    QString dataFolder; // the folder "Data" the signal files are read from
    FlagPictures *flags;
    std::function<void()> stopFlagShow;
};

class Decoding : public QObject
{
    Q_OBJECT

public:
    Decoding(const DecodingControls &controls, const DecodingServices &services,
             QObject *parent = nullptr);

    void Combo1Click();
    void Command1Click();
    void Combo2Click();
    void Combo3Click();
    void Combo4Click();
    void Combo5Click();
    void Combo6Click();
    void Command10Click();
    void Command11Click();

    // A whole signal chosen elsewhere (the finder) decoded as a subsection pick
    // decodes it: its section shown, then its flags selected by text one by
    // one, each selector's Click run to its end. A single letter goes to
    // Combo1; `flags` holds the capital letters and digits of the general
    // selectors (two or three) or of the medical ones (three).
    void pickSingleLetter(QChar letter);
    void pickGeneral(QStringView flags);
    void pickMedical(QStringView flags);
    // Writes a meaning found elsewhere into Text1.
    void showText(const QString &text);

    // The line that matched the latest lookup; empty if none did.
    QString foundLine() const { return found; }

private:
    void decodeThirdFlag(Selector *second, Selector *third, dataset::LineKind kind);
    QString complementedTwoFlagMeaning(const Selector *second, const Selector *third) const;
    void pickFlags(const std::array<Selector *, 3> &selectors, QStringView flags);
    void chooseSection(bool medical);

    DecodingControls c;
    DecodingServices services;
    Decoder decoder;
    QString found;
};
