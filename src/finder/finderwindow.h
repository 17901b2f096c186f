// SPDX-License-Identifier: GPL-3.0-or-later
// finder: finding signals by code or by words, its window and its command line.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class HoistPanel;
class HoistView;
class MorsePanel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace finder {
class Finder;
struct FindOutcome;
} // namespace finder

// «Поиск сигнала»: a signal found by its code or by words of its meaning. A
// code shows its hoist and meaning; words show the matching signals, best
// first, as the user types. Up and Down in the input move through the results,
// Enter or a double click chooses one, Escape closes the window.
class FinderWindow : public QWidget
{
    Q_OBJECT

public:
    // At most this many results are listed; the count names them all.
    static constexpr int shownResultLimit = 200;

    // Reads the signal files of `dataFolder` (the folder holding them).
    explicit FinderWindow(const QString &dataFolder, QWidget *parent = nullptr);
    ~FinderWindow() override;

    // Opens the one finder window kept in `window`, or brings it to the
    // front when it is open already. The window deletes itself on closing.
    static FinderWindow *showOne(QPointer<FinderWindow> &window, const QString &dataFolder,
                                 QWidget *parent);

    // Puts `text` into the input, as if typed, and shows what it finds.
    void setQuery(const QString &text);
    // The typed text's hoists, shown when the text is no code but can be spelt.
    HoistPanel *hoistPanel() const { return spellPanel; }
    // The Morse of the signal on show, or of the procedure signal typed.
    MorsePanel *morsePanel() const { return morse; }

signals:
    // The code of the chosen signal: "A" for a single letter, "CD", "CD3",
    // "MAA", "MQE32", "K1".
    void signalChosen(const QString &code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls(const QString &dataFolder);
    void queryChanged();
    void showCode(const finder::FindOutcome &outcome);
    void showWords(const finder::FindOutcome &outcome);
    // A text read as more than one known code: one row for each.
    void showReadings(const finder::FindOutcome &outcome);
    void moveCurrent(int steps);
    void chooseCurrent();
    void showMorse();

    std::unique_ptr<finder::Finder> finder;
    QLineEdit *queryEdit = nullptr;
    QLabel *countLabel = nullptr;
    QLabel *noteLabel = nullptr;
    QStackedWidget *pages = nullptr;
    QListWidget *resultList = nullptr;
    HoistView *hoistView = nullptr;
    QLabel *meaningLabel = nullptr;
    QPushButton *closeButton = nullptr;
    HoistPanel *spellPanel = nullptr;
    MorsePanel *morse = nullptr;
    QString shownCode; // the code on show, when it was found
};
