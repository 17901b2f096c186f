// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/uiactions.h"

#include "ui/controls.h"

#include <QtTest>

// Stands in for the user: answers message boxes and works the widgets. The responder holds this
// object's address and reads answer at each box, so a test may change it midway. The destructor
// clears the responder rather than restoring an earlier one, so recorders should not overlap.
BoxRecorder::BoxRecorder(MessageBoxAnswer answerCode) : answer(answerCode)
{
    setMessageBoxResponder(
        [this](const QString &prompt, MessageBoxStyles style, const QString &title) {
            boxes.append({prompt, style, title});
            return answer;
        });
}

BoxRecorder::~BoxRecorder()
{
    setMessageBoxResponder({});
}

void choose(Selector *selector, int index)
{
    selector->setCurrentIndex(index);
    emit selector->activated(index);
}

bool chooseText(Selector *selector, const QString &text)
{
    const int index = selector->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    [&] { QVERIFY2(index >= 0, qPrintable(QStringLiteral("no item \"%1\"").arg(text))); }();
    // A failed QVERIFY2 leaves only the lambda, so the missing item is tested again here.
    if (index < 0)
        return false;
    choose(selector, index);
    return true;
}

void click(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}
