// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/morseprompt.h"

#include "core/morse.h"
#include "core/morsetone.h"
#include "ui/morselamp.h"
#include "ui/morseplayer.h"
#include "ui/morserow.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

using training::Side;

namespace {

// Sends a Morse question by lamp, tone or both, and shows its dots and dashes after the answer.
// ask() stores the question and hands over to replay(), which stops the previous sending before
// starting anew. A question by light alone goes straight to flash(); one with sound goes to the
// player, whose signals update the sound line and start the lamp. `lightWithSound` and
// `soundReason` carry the state between the request and those signals. Speed, pitch and volume are
// read from the sending row at each sending, so a change there takes effect on the next replay.
const QString orderKey = QStringLiteral("morse/order");
// The lamp of the question, large enough to read across a room.
constexpr int promptLampSide = 180;

// Plain text keeps Qt from reading markup into whatever string the label is given.
QLabel *plainLabel()
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

MorsePrompt::MorsePrompt(QWidget *parent) : QWidget(parent)
{
    signalLamp = new MorseLamp;
    signalLamp->setFixedSize(promptLampSide, promptLampSide);
    signalLamp->setAccessibleName(QStringLiteral("Сигнальный огонь"));
    // In the lamp's place when only the sound is sent: a note, bright while
    // the tone plays.
    soundMark = plainLabel();
    soundMark->setObjectName(QStringLiteral("soundMark"));
    soundMark->setFixedSize(promptLampSide, promptLampSide);
    soundMark->setAlignment(Qt::AlignCenter);
    soundMark->setText(QStringLiteral("\u266A"));
    soundMark->setAccessibleName(QStringLiteral("Звук вопроса"));
    QFont note = soundMark->font();
    // Half the side of the square, 90 of 180 pixels, so the note fits whatever the default font
    // size is.
    note.setPixelSize(promptLampSide / 2);
    soundMark->setFont(note);
    // Without this the label would not paint the Window colour that showPlaying() sets.
    soundMark->setAutoFillBackground(true);
    showPlaying(false);
    soundMark->hide();
    soundState = plainLabel();
    soundState->setObjectName(QStringLiteral("morseSound"));
    soundState->setWordWrap(true);
    soundState->setAccessibleName(QStringLiteral("Звук"));
    written = plainLabel();
    written->setObjectName(QStringLiteral("morseWritten"));
    written->setAccessibleName(QStringLiteral("Азбука Морзе принятого"));
    QFont mono = written->font();
    mono.setFamily(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    mono.setBold(true);
    mono.setPointSizeF(mono.pointSizeF() * 1.5);
    written->setFont(mono);
    replayKey = new QPushButton(QStringLiteral("Повторить (Ctrl+R)"));
    replayKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    replayKey->setAccessibleName(QStringLiteral("Повторить"));
    replayKey->setAccessibleDescription(QStringLiteral("Передать вопрос ещё раз"));
    sendingRow = new MorseSendingRow;

    orderBox = new QComboBox;
    for (koch::Order o : koch::orders)
        orderBox->addItem(koch::orderName(o), int(o));
    orderBox->setAccessibleName(QStringLiteral("Порядок знаков"));
    {
        QSettings settings;
        const int saved = settings.value(orderKey, 0).toInt();
        // findData() gives -1 for a saved number that matches no order, and qMax() turns that into
        // the first entry.
        orderBox->setCurrentIndex(qMax(0, orderBox->findData(saved)));
    }
    auto *orderLabel = new QLabel(QStringLiteral("По&рядок:"));
    // With a buddy set, the label's underlined letter moves the focus to the box.
    orderLabel->setBuddy(orderBox);
    kochState = plainLabel();
    kochState->setObjectName(QStringLiteral("kochState"));
    kochState->setWordWrap(true);
    kochState->setAccessibleName(QStringLiteral("Изучаемые знаки"));
    kochRow = new QWidget;
    auto *kochLayout = new QVBoxLayout(kochRow);
    kochLayout->setContentsMargins(0, 0, 0, 0);
    auto *orderLine = new QHBoxLayout;
    orderLine->addWidget(orderLabel);
    orderLine->addWidget(orderBox);
    orderLine->addWidget(new QLabel(QStringLiteral("(со следующего раунда)")));
    orderLine->addStretch();
    auto *rule = plainLabel();
    rule->setWordWrap(true);
    rule->setText(koch::ruleText());
    rule->setAccessibleName(QStringLiteral("Когда приходит новый знак"));
    // Two lines hold the state of all the characters.
    kochState->setMinimumHeight(2 * kochState->fontMetrics().lineSpacing());
    // Text of a single line stays at the top of the reserved height instead of being centred in
    // it.
    kochState->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    kochLayout->addLayout(orderLine);
    kochLayout->addWidget(rule);
    kochLayout->addWidget(kochState);
    // The question is as tall in every Morse exercise.
    QSizePolicy keepRow = kochRow->sizePolicy();
    // showKoch() hides the row for other exercises; its space is kept so that the layout does not
    // jump.
    keepRow.setRetainSizeWhenHidden(true);
    kochRow->setSizePolicy(keepRow);

    auto *keys = new QHBoxLayout;
    keys->addWidget(replayKey);
    keys->addWidget(soundState, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(keys);
    right->addWidget(written);
    right->addWidget(sendingRow);
    right->addWidget(kochRow);
    right->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(signalLamp, 0, Qt::AlignTop);
    layout->addWidget(soundMark, 0, Qt::AlignTop);
    layout->addLayout(right, 1);

    connect(replayKey, &QPushButton::clicked, this, &MorsePrompt::replay);
    // `activated` comes only from the user's own choice, so setting the box from code neither
    // saves the order nor emits orderChosen().
    connect(orderBox, &QComboBox::activated, this, &MorsePrompt::saveOrder);
}

// The widgets and the player have this widget as an ancestor, so Qt deletes them with it.
MorsePrompt::~MorsePrompt() = default;

// The written line is cleared before sending, so the dots and dashes of the last answer do not
// stay beside the new question.
void MorsePrompt::ask(const QString &newCode, Side newSide)
{
    code = newCode;
    side = newSide;
    written->clear();
    replay();
}

void MorsePrompt::replay()
{
    // Stopping comes first: it also clears `lightWithSound`, which must not carry over from the
    // previous question.
    stop();
    // Ctrl+R before the first question has nothing to send.
    if (code.isEmpty())
        return;
    const bool sound = side == Side::Sound || side == Side::SoundAndLight;
    const bool light = side == Side::Light || side == Side::SoundAndLight;
    signalLamp->setVisible(light);
    // The mark takes the lamp's place, so exactly one of the two is shown.
    soundMark->setVisible(!light);
    if (!sound) {
        soundState->setText(QStringLiteral("Только огонь"));
        flash(0);
        return;
    }
    // The player is made at the first question with sound and then reused, so its signals are
    // connected once and do not fire twice per sending.
    if (!player) {
        player = new MorsePlayer(this);
        connect(player, &MorsePlayer::unavailable, this, &MorsePrompt::soundUnavailable);
        // The light starts with the first samples at the output, in step.
        connect(player, &MorsePlayer::started, this, [this] {
            // Sound that starts proves the output works again, so an earlier failure is forgotten.
            soundReason.clear();
            soundState->setText(QStringLiteral("Звук: идёт передача"));
            showPlaying(true);
            // Then the light follows what the output has played.
            if (lightWithSound)
                flash(MorsePlayer::leadInMs, [p = player] { return p->playedMs(); });
        });
        // After a failure the reason stays on the line instead of being replaced by word that the
        // sound was sent.
        connect(player, &MorsePlayer::finished, this, [this] {
            showPlaying(false);
            if (soundReason.isEmpty())
                soundState->setText(QStringLiteral("Звук передан"));
        });
    }
    // Set before play(), because the handlers for a started and an unavailable sound both read it.
    lightWithSound = light;
    soundState->setText(soundReason.isEmpty() ? QStringLiteral("Звук: идёт передача")
                                              : unavailableWord + soundReason);
    // The volume is kept in per cent and passed as a fraction: 40 becomes 0.4.
    const MorseSending s = sendingRow->sending();
    const QList<morse::Element> elements =
        morsetone::bounded(morse::schedule(morse::readText(code), s.speed()));
    // Without sound, soundUnavailable() has been told and flashes the light.
    player->play(elements, s.hz, s.volumePercent / 100.0);
}

// Builds its schedule from the same code, speed and bounds as the player's, so lamp and tone share
// one rhythm. `delayMs` is 0 for light on its own and the player's lead-in when it goes with
// sound; `following` is then the player's clock, and is empty otherwise.
void MorsePrompt::flash(double delayMs, MorseLamp::TimeSource following)
{
    const MorseSending s = sendingRow->sending();
    signalLamp->start(morsetone::bounded(morse::schedule(morse::readText(code), s.speed())),
                      delayMs, std::move(following));
}

void MorsePrompt::soundUnavailable(const QString &reason)
{
    // Kept beyond this sending: the next replay() shows it at once, until a sound does start.
    soundReason = reason;
    soundState->setText(unavailableWord + reason);
    // The light still goes when it was asked for with the sound.
    if (lightWithSound) {
        // Cleared first, so a second report for the same sending does not start the lamp again.
        lightWithSound = false;
        flash(0);
    }
}

// Changes colours only; whether the mark is visible is decided in replay().
void MorsePrompt::showPlaying(bool playing)
{
    QPalette colours = soundMark->palette();
    colours.setColor(QPalette::Window, MorseLamp::groundColor);
    colours.setColor(QPalette::WindowText, playing ? MorseLamp::litColor : MorseLamp::darkColor);
    soundMark->setPalette(colours);
}

void MorsePrompt::stop()
{
    // There is no player until a question with sound has been asked.
    if (player)
        player->stop();
    showPlaying(false);
    lightWithSound = false;
    signalLamp->stop();
}

// Writes out the text it is given, not the stored question, and leaves any sending under way
// alone.
void MorsePrompt::reveal(const QString &answered)
{
    const morse::Text text = morse::readText(answered);
    written->setText(answered + QStringLiteral("   ") + morse::written(text));
}

// The state text is set even when the row is hidden, so it is never left over from another
// exercise.
void MorsePrompt::showKoch(bool shown, const QString &state)
{
    kochRow->setVisible(shown);
    kochState->setText(state);
}

koch::Order MorsePrompt::order() const
{
    // Reads the item's data rather than its position, so the list may be rearranged without
    // changing what a choice means.
    return koch::Order(orderBox->currentData().toInt());
}

void MorsePrompt::saveOrder()
{
    QSettings settings;
    // Saved as the number the constructor looks up, and before the signal, so a slot that reads
    // the setting finds the new order.
    settings.setValue(orderKey, int(order()));
    emit orderChosen();
}

void MorsePrompt::hideEvent(QHideEvent *event)
{
    // Without this, tone and lamp would run on after the prompt has left the screen.
    stop();
    QWidget::hideEvent(event);
}
