// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/messagebox.h"

#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

MessageBoxResponder &responder()
{
    // Created at first use, so a setter may run at any time, even during static initialisation.
    static MessageBoxResponder instance;
    return instance;
}

MessageBoxInspector &inspector()
{
    static MessageBoxInspector instance;
    return instance;
}

// The two masks split a style: mbYesNo, mbQuestion and mbDefaultButton2 make 4 + 32 + 256 = 292,
// which gives 4 here and 32 under `iconBits`; 256 lies outside both.
constexpr int buttonBits = 0x7;
constexpr int iconBits = 0x70;

QMessageBox::Icon iconOf(MessageBoxStyles style)
{
    // Compared as a whole number, not flag by flag: mbExclamation is 48, which contains the bits
    // of both mbCritical (16) and mbQuestion (32).
    switch (style.toInt() & iconBits) {
    case mbCritical:
        return QMessageBox::Critical;
    case mbQuestion:
        return QMessageBox::Question;
    case mbExclamation:
        return QMessageBox::Warning;
    case mbInformation:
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

void setMessageBoxInspector(MessageBoxInspector i)
{
    inspector() = std::move(i);
}

MessageBoxAnswer messageBox(QWidget *parent, const QString &prompt, MessageBoxStyles style,
                            const QString &title)
{
    // Answers before any box is built, so `parent` goes unused.
    if (responder())
        return responder()(prompt, style, title);

    QMessageBox box(iconOf(style), title, prompt, QMessageBox::NoButton, parent);
    // Prompts carry file names and other text from outside the program.
    box.setTextFormat(Qt::PlainText);
    struct Choice
    {
        QMessageBox::StandardButton button;
        MessageBoxAnswer answer;
    };
    // The order matters: the first entry is the usual default, the second serves mbDefaultButton2,
    // and the last answers for Escape.
    QList<Choice> choices;
    switch (style.toInt() & buttonBits) {
    case mbYesNo:
        choices = {{QMessageBox::Yes, answerYes}, {QMessageBox::No, answerNo}};
        break;
    case mbOkCancel:
        choices = {{QMessageBox::Ok, answerOk}, {QMessageBox::Cancel, answerCancel}};
        break;
    case mbYesNoCancel:
        choices = {{QMessageBox::Yes, answerYes},
                   {QMessageBox::No, answerNo},
                   {QMessageBox::Cancel, answerCancel}};
        break;
    // Unnamed codes such as 2 also get a lone OK, so the list is never empty and its first and
    // last entries can be read unchecked.
    default:
        choices = {{QMessageBox::Ok, answerOk}};
        break;
    }
    for (const Choice &c : choices)
        box.addButton(c.button);
    // The size check keeps a lone OK as default when mbDefaultButton2 is set; index 1 would be out
    // of range.
    const bool second = style.testFlag(mbDefaultButton2) && choices.size() > 1;
    box.setDefaultButton(choices.at(second ? 1 : 0).button);
    // Closing the box without a button counts as its last button (No, Cancel or OK).
    box.setEscapeButton(box.button(choices.last().button));
    if (inspector())
        return inspector()(box);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const Choice &c : choices) {
        if (c.button == pressed)
            return c.answer;
    }
    // Reached when the box closed with no button matching a choice; it counts as Escape.
    return choices.last().answer;
}
