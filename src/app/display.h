// SPDX-License-Identifier: GPL-3.0-or-later
// app: the main window, its controls, start-up and shut-down.
#pragma once

#include <QByteArray>
#include <QString>

// What the program is asked to show its windows on: the platform (Qt's
// `-platform` argument or QT_QPA_PLATFORM, empty for Qt's default) and the
// X and Wayland displays named by the environment.
struct DisplayRequest
{
    QByteArray platform;
    QByteArray display;
    QByteArray waylandDisplay;
};

DisplayRequest displayRequest(int argc, char **argv);

// «Нет графического дисплея: …» with what was tried, when no window could be
// shown whatever Qt tries: an X platform (the default one included) with
// neither an X nor a Wayland display named. Empty otherwise; whether a named
// display answers is only known once Qt connects to it (see DisplayWatch).
QString missingDisplayMessage(const DisplayRequest &request);

// The same message for a display that was named but could not be reached.
QString unreachableDisplayMessage(const DisplayRequest &request);

// Held while the application object connects to the display. Qt ends the
// process with an abort when no platform can be set up; while a watch is
// held that ends instead with the message above on standard error and exit
// status 1. Other messages pass to standard error as they are.
class DisplayWatch
{
public:
    DisplayWatch();
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch &) = delete;
    DisplayWatch &operator=(const DisplayWatch &) = delete;

private:
    QtMessageHandler previous;
};
