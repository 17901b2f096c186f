// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include <QComboBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <optional>

// One palette object for all palettes of the same colours, drawing in the
// colour group `palette` draws in. Styles keep what they have drawn of a
// control for the next one of the same size, state and palette object;
// controls that each set their own colours hold a palette object each, so
// controls that look alike are drawn afresh one by one unless they are drawn
// with the shared one.
QPalette sharedPalette(const QPalette &palette);

// A push button drawn with the shared palette of its colours: buttons that
// look alike are drawn once.
class CommandButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A drop-down list without an edit field, as every selector of the main window
// is. The user can only choose an item; a choice raises Click, also when the
// chosen item was chosen already.
class Selector : public QComboBox
{
    Q_OBJECT

public:
    explicit Selector(QWidget *parent = nullptr);

    int listIndex() const { return currentIndex(); }
    QString text() const { return currentText(); }

    // No item chosen, an empty shown text; Click is not raised.
    void deselect();
    // Chooses the item whose text is exactly `text` (case-sensitive) and runs
    // Click to its end before returning, also when that item was chosen
    // already. A text that matches no item changes nothing, raises nothing and
    // returns false.
    bool selectByText(const QString &text);

    // The width the drop-down list needs to show its longest item whole,
    // scroll bar and frame included; the closed selector keeps its own width.
    int listWidthHint() const;
    void showPopup() override;

signals:
    void Click();

protected:
    // The closed selector shows a chosen item too long for it cut with an
    // ellipsis.
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void prepareList();
    void keepDesktopLook();

    bool listPrepared = false;
};

// A scroll bar that is painted again only when what it shows changes. Its
// picture is made of its range, page step and slider position, and a range
// that holds one position (nothing to scroll) looks the same whatever its page
// step: a text area that lays out a new text of a few lines sets a new page
// step on a scroll bar that has nothing to scroll, and would have it painted
// again for the same picture.
class TextScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit TextScrollBar(QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Picture
    {
        int minimum = 0;
        int maximum = 0;
        int position = 0;
        int pageStep = 0;
        bool operator==(const Picture &) const = default;
    };
    Picture picture() const;

    // What the last paint showed; none before the first.
    std::optional<Picture> painted;
};

// The read-only, multi-line text area. It keeps its text exactly as the
// program set it, CR LF line ends included, while the user sees lines; the
// user can select and copy but not type.
class TextArea : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TextArea(QWidget *parent = nullptr);

    QString text() const { return storedText; }
    // Replaces the text at once; the display follows when control returns to
    // the event loop, so a handler that sets the text several times lays it
    // out only once.
    void setText(const QString &text);
    // Brings the display up to date now.
    void showStoredText();

    // The characters, from the first line on, whose shaped glyphs are kept
    // from their layout to their paint, so that painting does not shape them
    // again.
    static constexpr qsizetype shapedCharsKept = 2048;

private:
    void keepShapedText();

    QString storedText;
    bool displayPending = false;
};
