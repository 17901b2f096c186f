// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/resultdelegate.h"

#include "core/morse.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QListView>
#include <QListWidgetItem>
#include <QPainter>
#include <QTextDocument>
#include <QtMath>

namespace {

constexpr int margin = 4; // around the text of a row

// The Morse line of a row: a fixed-width face, so that dots and dashes line
// up and stand apart, bold and a quarter larger than the meaning, as a dot of
// the text's own size is hard to tell from a blank. Drawn as plain text under
// the rich text, not as part of it: no markup to parse for it on each paint.
QFont morseFont(const QFont &text)
{
    QFont mono = text;
    mono.setFamily(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    mono.setBold(true);
    mono.setPointSizeF(text.pointSizeF() * 1.25);
    return mono;
}

void prepare(QTextDocument &document, const QString &html, const QFont &font, int width)
{
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setHtml(html);
    document.setTextWidth(width);
}

} // namespace

ResultDelegate::ResultDelegate(QListView *view) : QStyledItemDelegate(view), list(view) {}

QString ResultDelegate::richText(const finder::SearchResult &result)
{
    const QString &meaning = result.entry->meaning;
    QString html =
        QStringLiteral("<b>") + result.entry->code.toHtmlEscaped() + QStringLiteral("</b> — ");
    qsizetype at = 0;
    for (const finder::MatchRange &range : result.ranges) {
        html += meaning.mid(at, range.start - at).toHtmlEscaped();
        html += QStringLiteral("<b><u>") + meaning.mid(range.start, range.length).toHtmlEscaped() +
                QStringLiteral("</u></b>");
        at = range.start + range.length;
    }
    html += meaning.mid(at).toHtmlEscaped();
    return html;
}

QString ResultDelegate::codeRichText(const QString &code, const QString &meaning)
{
    return QStringLiteral("<b>") + code.toHtmlEscaped() + QStringLiteral("</b> — ") +
           meaning.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString ResultDelegate::morseOf(const QString &code)
{
    if (code.isEmpty())
        return {};
    const morse::Text text = morse::readText(code);
    return text.badCharacter ? QString() : morse::written(text);
}

void ResultDelegate::addMorse(QListWidgetItem *item, const QString &code)
{
    const QString written = morseOf(code);
    item->setData(morseRole, written);
    item->setData(Qt::AccessibleTextRole,
                  written.isEmpty() ? item->text()
                                    : item->text() + QStringLiteral(". Азбука Морзе: ") + written);
}

const QFont &ResultDelegate::morseFontFor(const QFont &text) const
{
    // Matching a font and measuring it costs more than laying out a row:
    // done once for the list's font.
    if (!(morseFontOf == text) || morseHeight < 0) {
        morseFontOf = text;
        morseFontMade = morseFont(text);
        morseHeight = QFontMetrics(morseFontMade).height();
    }
    return morseFontMade;
}

int ResultDelegate::textWidth() const
{
    return qMax(100, list->viewport()->width() - 2 * margin);
}

void ResultDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    item.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    QTextDocument document;
    prepare(document, index.data(richTextRole).toString(), option.font, textWidth());
    QAbstractTextDocumentLayout::PaintContext context;
    const bool selected = option.state & QStyle::State_Selected;
    context.palette = option.palette;
    context.palette.setColor(
        QPalette::Text,
        option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->save();
    painter->translate(option.rect.topLeft() + QPoint(margin, margin));
    painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
    document.documentLayout()->draw(painter, context);
    const QString written = index.data(morseRole).toString();
    if (!written.isEmpty()) {
        painter->setFont(morseFontFor(option.font));
        painter->setPen(context.palette.color(QPalette::Text));
        const int top = qCeil(document.size().height());
        painter->drawText(QRect(0, top, textWidth(), morseHeight),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, written);
    }
    painter->restore();
}

QSize ResultDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The height of the text as it is drawn, so that the gaps between the
    // rows are even; laid out once per text and width, as the list asks for
    // a row's size more than once a keystroke.
    const int width = textWidth();
    const QString html = index.data(richTextRole).toString();
    if (heightWidth != width || heights.size() > heightCacheLimit) {
        heights.clear();
        heightWidth = width;
    }
    auto found = heights.constFind(html);
    if (found == heights.constEnd()) {
        QTextDocument document;
        prepare(document, html, option.font, width);
        found = heights.insert(html, qCeil(document.size().height()));
    }
    const bool withMorse = !index.data(morseRole).toString().isEmpty();
    if (withMorse)
        morseFontFor(option.font);
    return QSize(width + 2 * margin, *found + (withMorse ? morseHeight : 0) + 2 * margin);
}
