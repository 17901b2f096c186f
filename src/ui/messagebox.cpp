// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/messagebox.h"

#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

MessageBoxResponder &responder()
{
    static MessageBoxResponder instance;
    return instance;
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case 16:
        return QMessageBox::Critical;
    case mbQuestion:
        return QMessageBox::Question;
    case mbExclamation:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

void setMessageBoxResponder(MessageBoxResponder r)
{
    responder() = std::move(r);
}

int messageBox(QWidget *parent, const QString &prompt, int style, const QString &title)
{
    if (responder())
        return responder()(prompt, style, title);

    QMessageBox box(iconOf(style), title, prompt, QMessageBox::NoButton, parent);
    struct Choice
    {
        QMessageBox::StandardButton button;
        int answer;
    };
    QList<Choice> choices;
    switch (style & 0x7) {
    case mbYesNo:
        choices = {{QMessageBox::Yes, answerYes}, {QMessageBox::No, answerNo}};
        break;
    case 1:
        choices = {{QMessageBox::Ok, answerOk}, {QMessageBox::Cancel, answerCancel}};
        break;
    case 3:
        choices = {{QMessageBox::Yes, answerYes},
                   {QMessageBox::No, answerNo},
                   {QMessageBox::Cancel, answerCancel}};
        break;
    default:
        choices = {{QMessageBox::Ok, answerOk}};
        break;
    }
    for (const Choice &c : choices)
        box.addButton(c.button);
    box.setDefaultButton(choices.first().button);
    // Closing the box without a button counts as its last button (No, Cancel or OK).
    box.setEscapeButton(box.button(choices.last().button));
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const Choice &c : choices) {
        if (c.button == pressed)
            return c.answer;
    }
    return choices.last().answer;
}
