// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include <QFlags>
#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

// Style codes, combinable: the buttons in the low bits, the icon above them.
enum MessageBoxStyle {
    mbOkOnly = 0,
    mbOkCancel = 1,
    mbYesNoCancel = 3,
    mbYesNo = 4,
    mbCritical = 16,
    mbQuestion = 32,
    mbExclamation = 48,
    mbInformation = 64,
    mbDefaultButton2 = 256, // the second button is the default, not the first
};
Q_DECLARE_FLAGS(MessageBoxStyles, MessageBoxStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(MessageBoxStyles)

// Answer codes: the button that closed the box.
enum MessageBoxAnswer {
    answerOk = 1,
    answerCancel = 2,
    answerYes = 6,
    answerNo = 7,
};

// Shows a modal message box and returns the button that closed it. Escape and
// the close box answer with its last button (No, Cancel or OK). Timers keep
// ticking while it waits.
MessageBoxAnswer messageBox(QWidget *parent, const QString &prompt, MessageBoxStyles style,
                            const QString &title);

// Lets a test answer every message box instead of a person: the responder gets
// the prompt, style and title and returns the answer. An empty function
// restores the real boxes.
using MessageBoxResponder =
    std::function<MessageBoxAnswer(const QString &, MessageBoxStyles, const QString &)>;
void setMessageBoxResponder(MessageBoxResponder responder);

// Lets a test look at the real box, built with its texts, buttons and icon,
// and answer it instead of a person; the box is not shown. A responder set
// with setMessageBoxResponder comes first. An empty function shows the real
// boxes again.
using MessageBoxInspector = std::function<MessageBoxAnswer(QMessageBox &)>;
void setMessageBoxInspector(MessageBoxInspector inspector);
