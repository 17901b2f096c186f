// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodingwindow.h"

#include "fixtures.h"
#include "ui/controls.h"

#include <QDir>
#include <QTest>

// Gives a test a Form1 over a temporary folder, and lets it place data files and work the widgets.
// The constructor makes program/Data before it builds the form, so the folder named to Form1 is
// there from the start. Text lines become bytes first, and both write methods report success as a
// bool for the test to check.
DecodingWindow::DecodingWindow()
{
    QDir(dir.path()).mkpath(QStringLiteral("program/Data"));
    form = std::make_unique<Form1>(dir.filePath(QStringLiteral("program")),
                                   dir.filePath(QStringLiteral("kryu71.lock")));
}

QString DecodingWindow::dataFolder() const
{
    return dir.filePath(QStringLiteral("program/Data"));
}

bool DecodingWindow::writeDataFile(const QString &fileName, const QStringList &lines)
{
    return writeDataBytes(fileName, dataBytes(lines));
}

bool DecodingWindow::writeDataBytes(const QString &fileName, const QByteArray &bytes)
{
    return writeFile(dataFolder() + QLatin1Char('/') + fileName, bytes);
}

bool choose(Selector *selector, const QString &text)
{
    const int index = selector->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    selector->setCurrentIndex(index);
    // Setting the index from code does not emit activated, so it is raised by hand, even when the
    // item was current already.
    emit selector->activated(index);
    return true;
}

void press(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}
