// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form1.h"

#include "app/learningwindows.h"
#include "app/singlecopy.h"
#include "core/layout.h"
#include "extras/aboutbutton.h"
#include "extras/captionpainter.h"
#include "extras/clublink.h"
#include "extras/flagshow.h"
#include "reference/subsections.h"
#include "reference/tables.h"
#include "signals/decoding.h"
#include "ui/appearance.h"
#include "ui/backgroundarea.h"
#include "ui/clickablelabel.h"
#include "ui/controls.h"
#include "ui/messagebox.h"
#include "ui/pictures.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLockFile>
#include <QScreen>

#include <cstdio>

namespace {

// Assembles the main window and carries it from start-up to closing. The constructor puts the
// controls on a fixed-size client area and hands overlapping sets of them to the subsystems, so
// that several write to the same Text1, combo boxes and picture slots. Load() follows
// construction, and only when it returns true should showCentered() be called. Leaving by the
// picture button runs from press to release, a question and close(); every way of closing ends in
// closeEvent(), which also shuts the secondary windows.
QWidget *makeClient(QWidget *window)
{
    auto *client = new BackgroundArea(window);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(form1ClientWidth, form1ClientHeight);
    return client;
}

} // namespace

Form1::Form1(const QString &programFolder, const QString &lockPath)
    : folder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder),
      singleCopyLockPath(lockPath.isEmpty() ? defaultSingleCopyLockPath() : lockPath)
{
    // The buttons are listed one by one so that maximising is left out, in keeping with the fixed
    // size set below.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Морской интернет-клуб \"Тарвик\""));
    setWindowIcon(lifebuoyIcon());
    setFont(dialogFont());

    QWidget *client = makeClient(this);
    setFixedSize(client->size());
    c = buildMainControls(client, this);

    const QString dataFolder = folder + QStringLiteral("/Data");
    const PictureSlots flagSlots{c.Picture1, c.Picture2, c.Picture3};
    flagShower =
        new FlagShow({c.Timer1, c.Timer2, c.Timer3, c.Image1, c.Combo1, c.Text1, flagSlots},
                     &flagPictures, this);
    // Given to both the decoder and the browser, so that either can stop a running flag show
    // before using the same pictures. It reads flagShower when called, so the flag show is made
    // first.
    const std::function<void()> stopFlagShow = [this] { flagShower->stop(); };
    const auto headings = c.headings();
    decoder = new Decoding({c.Combo1, c.Combo2, c.Combo3, c.Combo4, c.Combo5, c.Combo6, c.Command1,
                            c.Command10, c.Command11, c.Text1, flagSlots, c.Image6,
                            QList<QLabel *>(headings.begin(), headings.end())},
                           {dataFolder, &flagPictures, stopFlagShow}, this);
    tableViewer = new Tables(
        {c.Command4, c.Command5, c.Command6, c.Command7, c.Command8, c.Command9, c.Text1},
        dataFolder, this);
    browser =
        new Subsections({c.Combo1, c.Combo2, c.Combo3, c.Combo4, c.Combo5, c.Combo6, c.Combo7,
                         c.Combo8, c.Command2, c.Command3, headings, c.Text1, flagSlots, c.Image6},
                        {dataFolder, stopFlagShow}, this);
    aboutButton = new AboutButton({c.Image3, c.Image2}, this);
    club = new ClubLink(c.Image6, folder, this);
    // Takes the decoder, so it must be made after it.
    learning = new LearningWindows(this, decoder, dataFolder, this);

    connect(c.Image5, &ClickableLabel::pressed, this, &Form1::Image5MouseDown);
    connect(c.Image5, &ClickableLabel::released, this, &Form1::Image5MouseUp);
}

// Defined here, where QLockFile is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
Form1::~Form1() = default;

bool Form1::Load()
{
    installCaptionPainter(this);
    addCaptionAction(this, learning->finderAction(), Glyph::Find,
                     QStringLiteral("Поиск сигнала (Ctrl+F)"));
    addCaptionAction(this, learning->trainerAction(), Glyph::Train,
                     QStringLiteral("Тренировка (Ctrl+T)"));

    // There are three outcomes: a lock held by another copy ends start-up, an unavailable one is
    // reported and start-up goes on, and otherwise the lock is ours.
    SingleCopyLock taken = takeSingleCopyLock(singleCopyLockPath);
    if (taken.outcome == SingleCopyLock::Outcome::HeldByOther) {
        messageBox(nullptr, form1::secondCopyPrompt, mbOkOnly | mbExclamation,
                   form1::secondCopyTitle);
        return false;
    }
    // A lock that cannot be taken at all must not keep the program from
    // starting; it only says why.
    if (taken.outcome == SingleCopyLock::Outcome::Unavailable)
        std::fprintf(stderr, "%s\n", qUtf8Printable(taken.reason));
    // Kept in a member because QLockFile unlocks when destroyed: held only in a local, the lock
    // would be gone when Load() returns and a second copy could start.
    singleCopyLock = std::move(taken.lock);

    c.Text1->setText(form1::startupHint);
    c.Combo7->deselect();
    flagShower->showIndex = 0;
    return true;
}

void Form1::showCentered()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        // The size is fixed in the constructor, so it is right before the window is shown. On a
        // free area of 1920 by 1040 at the origin the centre is (959, 519), and a window of 800 by
        // 600 goes to (559, 219).
        move(available.center() - QPoint(width() / 2, height() / 2));
    }
    showNormal();
    c.Picture1->setFocus();
}

void Form1::Image5MouseDown()
{
    c.Image5->hide();
    c.Image4->show();
}

void Form1::Image5MouseUp()
{
    // The unpressed picture is put back before the question, since messageBox() returns only once
    // it is answered.
    c.Image5->show();
    c.Image4->hide();
    exitAnswer = messageBox(this, form1::exitPrompt, mbYesNo | mbQuestion, form1::exitTitle);
    // Only answerNo keeps the window open; any other result goes on to close().
    if (exitAnswer == answerNo)
        return;
    close();
}

void Form1::closeEvent(QCloseEvent *event)
{
    // Closing always goes ahead, and takes the about, finder and training
    // windows along.
    event->accept();
    aboutButton->closeAboutWindow();
    learning->closeAll();
}
