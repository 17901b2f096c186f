// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "app/display.h"
#include "app/form1.h"
#include "app/translations.h"
#include "ui/appearance.h"
#include "ui/keyboard.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <optional>
#include <utility>

int main(int argc, char **argv)
{
    // A write past the file-size limit then fails with EFBIG, which the
    // progress store reports, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // Help, version, usage errors and commands such as `--find TEXT` answer
    // without a window and without the single-copy lock.
    if (const std::optional<int> answered = app::runCommandLine(argc, argv))
        return *answered;

    // Said before Qt would end the process with an abort.
    if (const QString missing = missingDisplayMessage(displayRequest(argc, argv));
        !missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", missing.toUtf8().constData());
        return 1;
    }
    // Fontconfig's configuration is read while the application connects to
    // the display.
    std::jthread fontconfigRead = readFontconfig();
    std::optional<DisplayWatch> displayWatch(std::in_place);
    QApplication application(argc, argv);
    displayWatch.reset();
    // Ends (waiting for the thread) before the application does.
    const std::jthread fontsRead = warmUpFonts(std::move(fontconfigRead));
    application.setApplicationName(QStringLiteral("kryu71"));
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.tarvik.kryu71"));
    loadQtTranslations(application);
    installKeyboardAids();
    Form1 window;
    if (!window.Load())
        return 0;
    window.showCentered();
    return application.exec();
}
