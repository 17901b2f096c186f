// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace {

// The application's style, except that a selector's list drops down under it
// with a scroll bar instead of covering the screen around the chosen item as
// some styles have it. One object serves every selector; a style sheet on
// each would be parsed, matched and drawn through for every one of them.
class SelectorStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

QStyle *selectorStyle()
{
    // Made again if an application was taken down with the last one.
    static QPointer<QStyle> style;
    if (!style) {
        style = new SelectorStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

// The shared palettes, kept by the application: a palette may hold the
// window's background picture, which must not outlive it.
class PaletteStore : public QObject
{
public:
    std::vector<QPalette> palettes;
};

std::vector<QPalette> &keptPalettes()
{
    // Made again if an application was taken down with the last one.
    static QPointer<PaletteStore> store;
    if (!store) {
        store = new PaletteStore;
        store->setParent(qApp);
    }
    return store->palettes;
}

} // namespace

QPalette sharedPalette(const QPalette &palette)
{
    // A handful of colour sets serve all the controls of a window; a palette
    // beyond as many is drawn with as it is.
    constexpr std::size_t kept = 16;
    std::vector<QPalette> &palettes = keptPalettes();
    QPalette shared = palette;
    const auto found = std::find(palettes.begin(), palettes.end(), palette);
    if (found != palettes.end())
        shared = *found;
    else if (palettes.size() < kept)
        palettes.push_back(palette);
    // The colour group in use belongs to each copy, not to the colours.
    shared.setCurrentColorGroup(palette.currentColorGroup());
    return shared;
}

void CommandButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette = sharedPalette(option.palette);
    painter.drawControl(QStyle::CE_PushButton, option);
}

Selector::Selector(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    keepDesktopLook();
    connect(this, &QComboBox::activated, this, &Selector::Click);
}

void Selector::prepareList()
{
    // The list is built when it is first opened, not for a first paint that
    // does not show it; giving the selector its style builds it.
    if (listPrepared)
        return;
    listPrepared = true;
    setStyle(selectorStyle());
    view()->setTextElideMode(Qt::ElideRight);
    // A list made before the selector had its style (a screen reader may ask
    // for it) was set up to cover the screen, without a scroll bar; the style
    // change does not undo that.
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    keepDesktopLook();
}

void Selector::keepDesktopLook()
{
    // The frame is drawn in the desktop's window colour, not in that of the
    // picture behind the selector.
    if (palette().color(QPalette::Window) != QGuiApplication::palette().color(QPalette::Window)) {
        QPalette own = palette();
        own.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
        setPalette(own);
    }
    if (!listPrepared)
        return;
    // The open list speaks in the desktop's font and colours, whatever the
    // selector itself is given: every role given, or the list would take the
    // selector's colours for those that are not.
    QPalette desktop = QGuiApplication::palette();
    desktop.setResolveMask(~QPalette::ResolveMask(0));
    QWidget *list = view()->window();
    list->setFont(QApplication::font());
    list->setPalette(desktop);
}

void Selector::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        keepDesktopLook();
}

void Selector::deselect()
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(-1);
}

bool Selector::selectByText(const QString &text)
{
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 || text.isEmpty())
        return false;
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    emit Click();
    return true;
}

int Selector::listWidthHint() const
{
    const QFontMetrics metrics(view()->font());
    int longest = 0;
    for (int i = 0; i < count(); ++i)
        longest = qMax(longest, metrics.horizontalAdvance(itemText(i)));
    // The item's own padding on both sides, the list's frame and a scroll bar.
    const int padding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view()) +
                             style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, view()) +
                             metrics.averageCharWidth());
    return longest + padding + view()->verticalScrollBar()->sizeHint().width();
}

void Selector::showPopup()
{
    prepareList();
    // No wider than the screen: a longer line is cut with an ellipsis there
    // (its tooltip shows it whole).
    const QScreen *shownOn = screen();
    const QRect available = shownOn ? shownOn->availableGeometry() : QRect();
    int width = listWidthHint();
    if (shownOn)
        width = qMin(width, available.width());
    view()->setMinimumWidth(width);
    QComboBox::showPopup();
    QWidget *popup = view()->window();
    const int overflow = popup->width() - available.width();
    if (shownOn && overflow > 0) {
        view()->setMinimumWidth(width - overflow);
        popup->setMinimumWidth(available.width());
        popup->setGeometry(popup->geometry().intersected(available));
    }
}

void Selector::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.palette = sharedPalette(option.palette);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The label is drawn a pixel in from either side of the field.
    option.currentText =
        fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width() - 4);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

TextScrollBar::TextScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent) {}

TextScrollBar::Picture TextScrollBar::picture() const
{
    if (minimum() == maximum())
        return {minimum(), maximum(), minimum(), 0};
    return {minimum(), maximum(), sliderPosition(), pageStep()};
}

void TextScrollBar::sliderChange(SliderChange change)
{
    // A style that shows its scroll bars only for a while after a change
    // shows them for every change.
    const bool measured =
        change == SliderRangeChange || change == SliderStepsChange || change == SliderValueChange;
    if (measured && painted == picture() &&
        !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this))
        return;
    QScrollBar::sliderChange(change);
}

void TextScrollBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    painted = picture();
}

TextArea::TextArea(QWidget *parent) : QPlainTextEdit(parent)
{
    auto *bar = new TextScrollBar;
    setVerticalScrollBar(bar);
    // The text area pages by its lines when the user clicks beside the
    // slider; replacing the scroll bar drops that connection, and the slot is
    // reachable only by its name.
    connect(bar, SIGNAL(actionTriggered(int)), this,
            SLOT(_q_verticalScrollbarActionTriggered(int)));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setAccessibleName(QStringLiteral("Прокрутка текста"));
    setUndoRedoEnabled(false);
}

void TextArea::setText(const QString &text)
{
    if (text == storedText)
        return;
    storedText = text;
    if (!displayPending) {
        displayPending = true;
        QMetaObject::invokeMethod(this, &TextArea::showStoredText, Qt::QueuedConnection);
    }
}

void TextArea::keepShapedText()
{
    // A line's layout drops its shaped glyphs once its lines are broken, and
    // painting it shapes the text again. The first lines, up to a bound that
    // holds any meaning, keep theirs (some 35 bytes a character), so a long
    // listing costs no more than they do. The glyphs kept are the ones
    // painting would shape again, so what is drawn is the same.
    qsizetype kept = 0;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        kept += block.length();
        if (kept > shapedCharsKept)
            break;
        block.layout()->setCacheEnabled(true);
    }
}

void TextArea::showStoredText()
{
    displayPending = false;
    // The display shows line breaks; the stored text keeps them as they came.
    QString shown = storedText;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (shown != toPlainText()) {
        // The old text replaced in one edit of the document, which is laid
        // out once; setPlainText would lay it out two more times (selecting
        // the document, then formatting it) for the same picture. Inside the
        // edit the cursor is placed by position: moving it by an operation
        // would lay its block out first.
        QTextCursor edit(document());
        edit.beginEditBlock();
        const int oldEnd = document()->characterCount() - 1;
        const QTextCursor own = textCursor();
        // The area's own cursor stays at the start when it is there and the
        // new text goes in after the old before the old is taken away; moving
        // it there again would shape the first line once more only to find
        // where the cursor stands. A selection that ends at the start goes
        // with the old text.
        const bool staysAtStart = oldEnd > 0 && own.position() == 0;
        if (staysAtStart) {
            edit.setPosition(oldEnd);
            edit.insertText(shown);
            edit.setPosition(0);
            edit.setPosition(oldEnd, QTextCursor::KeepAnchor);
            edit.removeSelectedText();
        } else {
            edit.setPosition(oldEnd, QTextCursor::KeepAnchor);
            edit.insertText(shown);
        }
        edit.endEditBlock();
        keepShapedText();
        // Shown from its first line, as a new text is.
        if (staysAtStart)
            verticalScrollBar()->setValue(0);
        else
            moveCursor(QTextCursor::Start);
    }
    // A screen reader hears what the area says along with its name.
    setAccessibleDescription(shown);
}
