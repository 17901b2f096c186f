// SPDX-License-Identifier: GPL-3.0-or-later
// handbook: the Code's tables that no selector reaches, in a window of tabs.
#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;
class QTabWidget;
class QTableWidget;

// «Справочник»: a tab for each table: the icebreaker signals, each drawn as
// its hoist; the signals of distress and how each is made; the spelling
// tables with their stress; Morse code and its procedure signals. A row
// chosen (Enter, a double click, or the button) is handed on to be looked up
// in the finder. Escape closes the window.
class HandbookWindow : public QWidget
{
    Q_OBJECT

public:
    enum Tab { IcebreakerTab, DistressTab, SpellingTab, MorseTab };

    // Reads the data files of `dataFolder` (the folder holding them).
    explicit HandbookWindow(const QString &dataFolder, QWidget *parent = nullptr);

    // Opens the one window kept in `window`, or brings it to the front. The
    // window deletes itself on closing.
    static HandbookWindow *showOne(QPointer<HandbookWindow> &window, const QString &dataFolder,
                                   QWidget *parent);

    QTabWidget *tabs() const { return tabWidget; }
    QTableWidget *table(Tab tab) const;

    // What a table's row is looked up by in the finder: a code, a word.
    static constexpr int queryRole = Qt::UserRole + 1;

signals:
    // What to look up in the finder for the chosen row ("WM", "NC", "MAYDAY", "A").
    void lookUp(const QString &query);

private:
    void chooseCurrent();
    QTableWidget *addTable(const QString &tabName, const QStringList &headers,
                           const QString &accessibleName, QWidget *below = nullptr);
    void fillIcebreaker(const QString &dataFolder);
    void fillDistress(const QString &dataFolder);
    void fillSpelling(const QString &dataFolder);
    void fillMorse(const QString &dataFolder);

    QTabWidget *tabWidget = nullptr;
    QList<QTableWidget *> tables;
    QPushButton *findButton = nullptr;
    QPushButton *closeButton = nullptr;
};
