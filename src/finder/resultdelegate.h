// SPDX-License-Identifier: GPL-3.0-or-later
// finder: finding signals by code or by words, its window and its command line.
#pragma once

#include "finder/signalindex.h"

#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>

class QListView;
class QListWidgetItem;

// A finder result drawn as rich text, the code in bold and the words the query
// matched marked, wrapped to the list's width, and under it the code in Morse.
class ResultDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The rich text of a result is held in this role of its item.
    static constexpr int richTextRole = Qt::UserRole + 1;
    // Its code in Morse, drawn on a line of its own under the text.
    static constexpr int morseRole = Qt::UserRole + 2;

    explicit ResultDelegate(QListView *view);

    // The rich text for a result: the code, a dash, the meaning with the
    // matched ranges in bold.
    static QString richText(const finder::SearchResult &result);
    // The rich text for a code and its meaning, nothing marked.
    static QString codeRichText(const QString &code, const QString &meaning);
    // The dots and dashes of a code as `--morse` prints them; empty for no
    // code, or one with a character that has no Morse.
    static QString morseOf(const QString &code);
    // Gives a row of `code` its Morse, and a screen reader the row's text
    // followed by the Morse.
    static void addMorse(QListWidgetItem *item, const QString &code);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int textWidth() const;
    // The font of the Morse line for the text's `font`, and its height.
    const QFont &morseFontFor(const QFont &font) const;

    // Heights of the texts laid out at `heightWidth`, a few keystrokes' worth.
    static constexpr qsizetype heightCacheLimit = 2000;
    QListView *list;
    mutable QHash<QString, int> heights;
    mutable int heightWidth = -1;
    mutable QFont morseFontOf;
    mutable QFont morseFontMade;
    mutable int morseHeight = -1;
};
