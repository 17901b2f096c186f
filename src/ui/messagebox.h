// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QWidget;

// Style codes: buttons in the low bits, the icon above them.
inline constexpr int mbOkOnly = 0;
inline constexpr int mbYesNo = 4;
inline constexpr int mbQuestion = 32;
inline constexpr int mbExclamation = 48;

// Answer codes.
inline constexpr int answerOk = 1;
inline constexpr int answerCancel = 2;
inline constexpr int answerYes = 6;
inline constexpr int answerNo = 7;

// Shows a modal message box and returns the code of the button that closed it.
// Timers keep ticking while it waits.
int messageBox(QWidget *parent, const QString &prompt, int style, const QString &title);

// Lets a test answer every message box instead of a person: the responder gets
// the prompt, style and title and returns the answer code. An empty function
// restores the real boxes.
using MessageBoxResponder = std::function<int(const QString &, int, const QString &)>;
void setMessageBoxResponder(MessageBoxResponder responder);
