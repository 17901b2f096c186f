// SPDX-License-Identifier: GPL-3.0-or-later
// app: the main window, its controls, start-up and shut-down.
#pragma once

#include "app/mainwindowcontrols.h"
#include "ui/flagpictures.h"

#include <QString>
#include <QWidget>

#include <memory>

class AboutButton;
class ClubLink;
class Decoding;
class FlagShow;
class LearningWindows;
class QLockFile;
class Subsections;
class Tables;

namespace form1 {

// What Text1 shows after start-up.
inline const QString startupHint =
    QStringLiteral("Для разбора сигнала выберите кнопкой Общий или Медицинский разделы. "
                   "Однобуквенный сигнал можно разобрать сразу.");
inline const QString secondCopyPrompt = QStringLiteral("Гром и молния!\nПрограмма уже на борту!");
inline const QString secondCopyTitle = QStringLiteral("МТ \"КРЮ-71\"");
inline const QString exitPrompt = QStringLiteral("Гром и молния!\nХотите сойти с борта ?");
inline const QString exitTitle = QStringLiteral("КРЮ-71");

} // namespace form1

// The main window: builds and places its controls and hands each subsystem
// the ones it works on; start-up, the single-copy lock and shut-down are its own.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    // `programFolder` holds the data folder "Data" and receives the club
    // link's shortcut file; `lockPath` is the single-copy lock.
    explicit Form1(const QString &programFolder = QString(), const QString &lockPath = QString());
    ~Form1() override;

    // Start-up: returns false when another copy already runs (after telling
    // the user so); the caller then ends the program without showing us.
    bool Load();
    // Shows the window centred on the screen, also where no window manager
    // would centre it.
    void showCentered();

    QString programFolder() const { return folder; }
    const MainControls &controls() const { return c; }
    FlagPictures &flags() { return flagPictures; }
    const FlagPictures::CatalogueElement &Picture6(int i) { return flagPictures.Picture6(i); }

    Decoding &decoding() const { return *decoder; }
    Tables &tables() const { return *tableViewer; }
    Subsections &subsections() const { return *browser; }
    FlagShow &flagShow() const { return *flagShower; }
    AboutButton &about() const { return *aboutButton; }
    ClubLink &clubLink() const { return *club; }
    LearningWindows &learningWindows() const { return *learning; }

    // The answer to the exit question asked last; 0 before any.
    int answer() const { return exitAnswer; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Image5MouseDown();
    void Image5MouseUp();

    QString folder;
    QString singleCopyLockPath;
    std::unique_ptr<QLockFile> singleCopyLock;
    FlagPictures flagPictures;
    MainControls c;
    Decoding *decoder;
    Tables *tableViewer;
    Subsections *browser;
    FlagShow *flagShower;
    AboutButton *aboutButton;
    ClubLink *club;
    LearningWindows *learning;
    int exitAnswer = 0;
};
