// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/morsepanel.h"

#include "core/morse.h"
#include "core/morsemeanings.h"
#include "ui/morserow.h"

#include <QBoxLayout>
#include <QDir>
#include <QLabel>

MorsePanel::MorsePanel(const QString &dataFolder, QWidget *parent)
    : QWidget(parent), meanings(morsemeanings::read(QDir(dataFolder).filePath(morsemeanings::file)))
{
    signalMeaning = new QLabel(this);
    signalMeaning->setTextFormat(Qt::PlainText); // a data line is never markup
    signalMeaning->setWordWrap(true);
    signalMeaning->setObjectName(QStringLiteral("morseMeaning"));
    signalMeaning->setAccessibleName(QStringLiteral("Служебный сигнал"));
    signalMeaning->hide();
    morseRow = new MorseRow(this);
    morseRow->setObjectName(QStringLiteral("morse"));
    sendingRow = new MorseSendingRow(this);
    sendingRow->setObjectName(QStringLiteral("morseSending"));
    morseRow->setSending(sendingRow->sending());
    connect(sendingRow, &MorseSendingRow::changed, this,
            [this] { morseRow->setSending(sendingRow->sending()); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(signalMeaning);
    layout->addWidget(morseRow);
    layout->addWidget(sendingRow);
}

void MorsePanel::showFor(const QString &typed, const QString &code)
{
    const std::optional<morse::ProcedureSignal> signal = morse::procedureSignalOf(typed);
    QString sent = code;
    if (signal) {
        // The call and the answer are sent as typed, however many repeats.
        sent = typed.simplified().toUpper();
        QString meaning = meanings.value(signal->letters);
        // The meaning says what kind of signal it is; it goes on after the dash.
        if (!meaning.isEmpty())
            meaning[0] = meaning[0].toLower();
        signalMeaning->setText(
            meaning.isEmpty() ? QStringLiteral("%1 — служебный сигнал (его значение не прочитано).")
                                    .arg(signal->letters)
                              : QStringLiteral("%1 — %2").arg(signal->letters, meaning));
    }
    signalMeaning->setVisible(bool(signal));
    // A row with no code leaves nothing to send, so that no key sends the
    // Morse of the row chosen before it.
    const bool shown = morseRow->setText(sent);
    setVisible(shown || signal);
}
