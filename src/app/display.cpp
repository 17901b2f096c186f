// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

QString tried(const DisplayRequest &request)
{
    QStringList parts;
    if (!request.platform.isEmpty())
        parts << QStringLiteral("платформа ") + QString::fromLocal8Bit(request.platform);
    const auto named = [&parts](const char *name, const QByteArray &value) {
        parts << QLatin1String(name) + (value.isEmpty()
                                            ? QStringLiteral(" не задан")
                                            : QLatin1Char('=') + QString::fromLocal8Bit(value));
    };
    named("DISPLAY", request.display);
    named("WAYLAND_DISPLAY", request.waylandDisplay);
    return parts.join(QStringLiteral(", "));
}

const QString heading = QStringLiteral("Нет графического дисплея: ");

void writeToStandardError(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// Qt's fatal message while the application connects can only mean that no
// platform could be set up: the request is read again from the environment,
// as Qt read it.
void watchMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        writeToStandardError(qFormatLogMessage(type, context, text));
        return;
    }
    writeToStandardError(unreachableDisplayMessage(displayRequest(0, nullptr)));
    // Nothing of the half-built application may run its destructors.
    std::_Exit(1);
}

} // namespace

DisplayRequest displayRequest(int argc, char **argv)
{
    DisplayRequest request{qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"),
                           qgetenv("WAYLAND_DISPLAY")};
    // Qt takes its own options with one dash or two; the argument wins.
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-platform" || argument == "--platform")
            request.platform = argv[i + 1];
    }
    return request;
}

QString missingDisplayMessage(const DisplayRequest &request)
{
    // Only X is sure to need a display named: Wayland has a default socket,
    // and the other platforms (offscreen, vnc, eglfs…) need none.
    const bool onX = request.platform.isEmpty() || request.platform == "xcb";
    if (!onX || !request.display.isEmpty() || !request.waylandDisplay.isEmpty())
        return QString();
    return heading + tried(request) + QLatin1Char('.');
}

QString unreachableDisplayMessage(const DisplayRequest &request)
{
    return heading + QStringLiteral("подключиться не удалось (") + tried(request) +
           QStringLiteral(").");
}

DisplayWatch::DisplayWatch() : previous(qInstallMessageHandler(watchMessages)) {}

DisplayWatch::~DisplayWatch()
{
    qInstallMessageHandler(previous);
}
