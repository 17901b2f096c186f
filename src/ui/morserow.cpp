// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/morserow.h"

#include "core/morsetone.h"
#include "ui/morselamp.h"
#include "ui/morseplayer.h"
#include "ui/plaintext.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>

#include <algorithm>

namespace {

// Sends a text as Morse by lamp, by tone or by both, with speeds, pitch and volume that persist in
// QSettings. The settings row writes its four boxes back on each change; the sending row holds a
// parsed text and its own copy of the settings, and works out the elements afresh at every start.
// Light alone runs by itself. Light with sound waits for the player's started() signal and then
// takes its time from the player, and if the sound fails it falls back to running alone.
const QString wpmKey = QStringLiteral("morse/wpm");
const QString overallKey = QStringLiteral("morse/overallWpm");
const QString toneKey = QStringLiteral("morse/tone");
const QString volumeKey = QStringLiteral("morse/volume");

// The pitches a user may choose in the window; the command line allows a
// wider range.
constexpr int lowestChosenTone = 400;
constexpr int highestChosenTone = 1000;

// A missing key gives `fallback`, and so does a stored value that does not convert to an integer.
// A number outside the range is pulled to its nearer end: a stored tone of 5000 comes back as
// 1000.
int setting(QSettings &settings, const QString &key, int fallback, int least, int most)
{
    bool ok = false;
    const int value = settings.value(key, fallback).toInt(&ok);
    return ok ? std::clamp(value, least, most) : fallback;
}

QSpinBox *spinBox(int least, int most, int value, const QString &suffix, const QString &name)
{
    auto *box = new QSpinBox;
    box->setRange(least, most);
    box->setValue(value);
    box->setSuffix(suffix);
    box->setAccessibleName(name);
    return box;
}

} // namespace

MorseSending MorseSending::load(QSettings &settings)
{
    MorseSending s;
    s.wpm = setting(settings, wpmKey, s.wpm, morse::slowestWpm, morse::fastestWpm);
    // The character speed just read is the upper bound here, so it has to be loaded first. With 12
    // for the characters, a stored overall speed of 20 becomes 12.
    s.overallWpm = setting(settings, overallKey, 0, 0, s.wpm);
    // 0 means gaps that are not stretched and stays as it is; a positive value under the slowest
    // speed is raised to it. That cannot pass the character speed, which is itself at least the
    // slowest.
    if (s.overallWpm > 0 && s.overallWpm < morse::slowestWpm)
        s.overallWpm = morse::slowestWpm;
    s.hz = setting(settings, toneKey, s.hz, lowestChosenTone, highestChosenTone);
    s.volumePercent = setting(settings, volumeKey, s.volumePercent, 0, 100);
    return s;
}

void MorseSending::save(QSettings &settings) const
{
    settings.setValue(wpmKey, wpm);
    settings.setValue(overallKey, overallWpm);
    settings.setValue(toneKey, hz);
    settings.setValue(volumeKey, volumePercent);
}

MorseSendingRow::MorseSendingRow(QWidget *parent) : QWidget(parent)
{
    QSettings settings;
    const MorseSending s = MorseSending::load(settings);
    wpm = spinBox(morse::slowestWpm, morse::fastestWpm, s.wpm, QStringLiteral(" сл/мин"),
                  QStringLiteral("Скорость знаков"));
    // A spin box shows its special text only at its minimum, so the range starts one step below
    // the slowest speed and that step stands for 0. The 4 used for a stored 0 has to land there:
    // setValue() raises a smaller number to the minimum, but a larger one would show as a real
    // speed.
    overall = spinBox(morse::slowestWpm - 1, morse::fastestWpm, s.overallWpm ? s.overallWpm : 4,
                      QStringLiteral(" сл/мин"), QStringLiteral("Общая скорость"));
    // Below the slowest speed the gaps are not stretched.
    overall->setSpecialValueText(QStringLiteral("как знаки"));
    tone = spinBox(lowestChosenTone, highestChosenTone, s.hz, QStringLiteral(" Гц"),
                   QStringLiteral("Тон"));
    tone->setSingleStep(10);
    volume = spinBox(0, 100, s.volumePercent, QStringLiteral(" %"), QStringLiteral("Громкость"));
    volume->setSingleStep(5);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::array<std::pair<QString, QSpinBox *>, 4> fields = {{
        {QStringLiteral("&Скорость:"), wpm},
        {QStringLiteral("&Общая:"), overall},
        {QStringLiteral("&Тон:"), tone},
        {QStringLiteral("&Громкость:"), volume},
    }};
    for (const auto &[label, box] : fields) {
        auto *caption = new QLabel(label);
        caption->setTextFormat(Qt::PlainText);
        // The letter after & moves the focus to the buddy box; without a buddy the label would
        // show the ampersand itself.
        caption->setBuddy(box);
        layout->addWidget(caption);
        layout->addWidget(box);
        // Connected after the boxes have their loaded values, so filling them neither writes the
        // settings back nor emits changed().
        connect(box, &QSpinBox::valueChanged, this, &MorseSendingRow::store);
    }
    layout->addStretch();
}

MorseSending MorseSendingRow::sending() const
{
    MorseSending s;
    s.wpm = wpm->value();
    // The step below the slowest speed turns back into 0. An overall speed above the character
    // speed is held to it in the result only, while the box keeps its number: 12 and 18 give 12
    // for both.
    s.overallWpm = overall->value() < morse::slowestWpm ? 0 : std::min(overall->value(), s.wpm);
    s.hz = tone->value();
    s.volumePercent = volume->value();
    return s;
}

// Saves before it emits, so that a listener that loads the settings finds the new values.
void MorseSendingRow::store()
{
    QSettings settings;
    sending().save(settings);
    emit changed();
}

MorseRow::MorseRow(QWidget *parent) : QWidget(parent)
{
    code = new QLabel;
    code->setTextFormat(Qt::PlainText);
    code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    code->setAccessibleName(QStringLiteral("Азбука Морзе"));
    QFont mono = code->font();
    mono.setFamily(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    mono.setBold(true);
    // Dots are small: the code is drawn half as large again as the text.
    mono.setPointSizeF(mono.pointSizeF() * 1.5);
    code->setFont(mono);

    cutLabel = new QLabel(morse::cutNote());
    cutLabel->setTextFormat(Qt::PlainText);
    cutLabel->setWordWrap(true);
    cutLabel->setAccessibleName(QStringLiteral("Текст сокращён"));
    cutLabel->hide();

    lightKey = new QPushButton(QStringLiteral("Свет"));
    lightKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    lightKey->setToolTip(QStringLiteral("Показать сигнал огнём (Ctrl+L)"));
    soundKey = new QPushButton(soundWord);
    soundKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    soundKey->setToolTip(QStringLiteral("Передать сигнал звуком (Ctrl+K)"));
    bothKey = new QPushButton(QStringLiteral("Свет и звук"));
    bothKey->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    bothKey->setToolTip(QStringLiteral("Огнём и звуком вместе (Ctrl+Shift+K)"));
    pauseKey = new QPushButton(QStringLiteral("Пауза"));
    pauseKey->setToolTip(QStringLiteral("Приостановить огонь"));
    // Pausing concerns the lamp alone, so the key stays off until flash() starts it.
    pauseKey->setEnabled(false);
    auto *stopKey = new QPushButton(QStringLiteral("Стоп"));
    stopKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Period));
    stopKey->setToolTip(QStringLiteral("Остановить огонь и звук (Ctrl+.)"));
    for (QPushButton *b : {lightKey, soundKey, bothKey, pauseKey, stopKey})
        b->setAccessibleName(b->text());

    signalLamp = new MorseLamp;
    signalLamp->hide();

    auto *keys = new QHBoxLayout;
    for (QPushButton *b : {lightKey, soundKey, bothKey, pauseKey, stopKey})
        keys->addWidget(b);
    keys->addStretch();
    auto *text = new QVBoxLayout;
    text->addWidget(code);
    text->addWidget(cutLabel);
    text->addLayout(keys);
    text->addStretch();
    // The lamp beside the code, so that it does not push the window's
    // content down when it appears.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(text, 1);
    layout->addWidget(signalLamp, 0, Qt::AlignTop);

    connect(lightKey, &QPushButton::clicked, this, &MorseRow::light);
    connect(soundKey, &QPushButton::clicked, this, &MorseRow::sound);
    connect(bothKey, &QPushButton::clicked, this, &MorseRow::both);
    connect(pauseKey, &QPushButton::clicked, this, &MorseRow::togglePause);
    connect(stopKey, &QPushButton::clicked, this, &MorseRow::stop);
    connect(signalLamp, &MorseLamp::finished, this, [this] { pauseKey->setEnabled(false); });
}

// Stops first, because whatever is being sent belongs to the old text. One character without Morse
// rejects the whole text, which is replaced by an empty one; a text that yields no words likewise
// disables the three start buttons and returns false.
bool MorseRow::setText(const QString &newText)
{
    stop();
    text = morse::readText(newText);
    if (text.badCharacter)
        text = {};
    code->setText(morse::written(text));
    cutLabel->setVisible(text.cut);
    const bool any = !text.words.isEmpty();
    for (QPushButton *b : {lightKey, soundKey, bothKey})
        b->setEnabled(any);
    return any;
}

QString MorseRow::written() const
{
    return code->text();
}

// Nothing is cached, so settings given through setSending() count from the next start.
QList<morse::Element> MorseRow::elements() const
{
    return morsetone::bounded(morse::schedule(text, current.speed()));
}

void MorseRow::light()
{
    if (tonePlayer)
        tonePlayer->stop();
    // Cleared so that a signal still to come from the player cannot start the lamp a second time.
    lightWithSound = false;
    flash();
}

void MorseRow::flash(double delayMs, MorseLamp::TimeSource following)
{
    signalLamp->show();
    signalLamp->start(elements(), delayMs, std::move(following));
    pauseKey->setEnabled(true);
    // The previous run may have been left paused, with the key reading «Дальше».
    pauseKey->setText(QStringLiteral("Пауза"));
}

void MorseRow::sound()
{
    signalLamp->stop();
    startSound(false);
}

void MorseRow::both()
{
    signalLamp->stop();
    signalLamp->show();
    // Without sound the light goes on its own.
    if (!startSound(true))
        flash();
}

bool MorseRow::startSound(bool withLight)
{
    if (!tonePlayer) {
        // Made once and kept, so the connections below are not repeated at later starts.
        tonePlayer = new MorsePlayer(this);
        connect(tonePlayer, &MorsePlayer::unavailable, this, &MorseRow::soundUnavailable);
        // The light starts with the first samples at the output, and then
        // follows what the output has played, so that the two stay in step.
        connect(tonePlayer, &MorsePlayer::started, this, [this] {
            // Sound alone comes through this connection too and must leave the lamp dark.
            if (!lightWithSound)
                return;
            // The lead-in is passed as the lamp's delay, so the first flash falls 20 ms after the
            // output starts, where the tone begins.
            flash(MorsePlayer::leadInMs, [player = tonePlayer] { return player->playedMs(); });
        });
    }
    // Set before play(), which can emit unavailable() before it returns; that handler and the
    // started() one both read the flag.
    lightWithSound = withLight;
    return tonePlayer->play(elements(), current.hz, current.volumePercent / 100.0);
}

// Runs when the output cannot be opened and also when it fails under way. The buttons stay
// enabled, so another press tries again.
void MorseRow::soundUnavailable(const QString &reason)
{
    for (QPushButton *b : {soundKey, bothKey}) {
        b->setText(unavailableWord + reason);
        b->setToolTip(plainToolTip(b->text()));
    }
    // The light still goes when it was asked for with the sound.
    if (lightWithSound) {
        // Cleared first, so that a second report does not restart the light. With no time source
        // given, the lamp then starts from the beginning on its own.
        lightWithSound = false;
        flash();
    }
}

// Only the lamp is told; a tone under way is not paused.
void MorseRow::togglePause()
{
    if (signalLamp->isPaused()) {
        signalLamp->resume();
        pauseKey->setText(QStringLiteral("Пауза"));
    } else {
        signalLamp->pause();
        pauseKey->setText(QStringLiteral("Дальше"));
    }
}

// Also called by setText(), so it has to work when nothing runs and before any player has been
// made.
void MorseRow::stop()
{
    if (tonePlayer)
        tonePlayer->stop();
    lightWithSound = false;
    signalLamp->stop();
    pauseKey->setEnabled(false);
}
