// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QLockFile;
class QPushButton;
class QTimer;
class Selector;
class TextArea;
class spr;

// The main window. It owns every control, the flag catalogue and the
// window-level variables; the event handlers of every subsystem are its
// methods (defined in that subsystem's folder) and work on the controls
// directly.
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

    // The controls, named as the window was designed.
    QWidget *client = nullptr; // the client area that holds every control
    Selector *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr;
    Selector *Combo5 = nullptr, *Combo6 = nullptr, *Combo7 = nullptr, *Combo8 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    QPushButton *Command4 = nullptr, *Command5 = nullptr, *Command6 = nullptr;
    QPushButton *Command7 = nullptr, *Command8 = nullptr, *Command9 = nullptr;
    QPushButton *Command10 = nullptr, *Command11 = nullptr;
    TextArea *Text1 = nullptr;
    QLabel *Picture1 = nullptr, *Picture2 = nullptr, *Picture3 = nullptr;
    QLabel *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr;
    QLabel *Image4 = nullptr, *Image5 = nullptr, *Image6 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label9 = nullptr, *Label10 = nullptr;
    QLabel *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr;
    QLabel *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr;
    QLabel *Label19 = nullptr, *Label30 = nullptr, *Label31 = nullptr, *Label32 = nullptr;
    QLabel *Label33 = nullptr;
    QTimer *Timer1 = nullptr, *Timer2 = nullptr, *Timer3 = nullptr;

    // The flag catalogue: picture and spoken name of every flag index. The
    // pictures are drawn on first use, so that start-up draws none of them.
    struct CatalogueElement
    {
        QPixmap Picture;
        QString ToolTipText;
    };
    const CatalogueElement &Picture6(int i);

    // Window-level variables shared by the handlers.
    QString signalCode;   // the code being looked up
    QString lineText;     // the line read last
    QString foundLine;    // the line that matched the latest lookup
    qint16 lineNo = 0;    // number of the line being examined
    qint16 answer = 0;    // answer code of the exit question
    qint16 showIndex = 0; // flag index the flag show displayed last

    // The about window while it is open.
    QPointer<spr> aboutWindow;

    // Path of a file in the data folder.
    QString dataPath(const QString &fileName) const;

    // ---- shared steps -------------------------------------------------------
    // The slot shows flag i's picture / takes its name as tooltip; an index
    // outside the catalogue changes nothing.
    void showFlagPicture(QLabel *slot, int i);
    void showFlagName(QLabel *slot, int i);
    void stopFlagShow();
    void clearPictureSlots();

    // ---- start-up and shut-down (app/) ----------------------------------------
    void Image5MouseDown();
    void Image5MouseUp();

    // ---- decoding (signals/) -----------------------------------------------
    void Combo1Click();
    void Command1Click();
    void Combo2Click();
    void Combo3Click();
    void Combo4Click();
    void Combo5Click();
    void Combo6Click();
    void Command10Click();
    void Command11Click();

    // ---- tables and subsections (reference/) ---------------------------------
    void showTable(const QString &fileName);
    // A subsection heading: fills `list` (Combo7 general, Combo8 medical) from
    // the subsection file and shows that section's flag selectors.
    void openSubsection(Selector *list, const QString &fileName);
    // A subsection pick: the picked item's code into Combo2, `second`, `third`.
    void pickSubsectionSignal(const Selector *list, Selector *second, Selector *third);
    void Command4Click();
    void Command5Click();
    void Command6Click();
    void Command7Click();
    void Command8Click();
    void Command9Click();
    void Label9Click();
    void Label10Click();
    void Label11Click();
    void Label12Click();
    void Label13Click();
    void Label14Click();
    void Label15Click();
    void Label16Click();
    void Label17Click();
    void Label18Click();
    void Combo7Click();
    void Combo8Click();
    void Command2Click();
    void Command3Click();

    // ---- presentation extras (extras/) ---------------------------------------
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Image1Click();
    void Image3MouseDown();
    void Image3MouseUp();
    void Image6Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::array<CatalogueElement, 41> catalogue;
    void buildControls();
    void connectHandlers();

    QString folder;
    QString singleCopyLockPath;
    std::unique_ptr<QLockFile> singleCopyLock;
};
