// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// What a one-line label on the main window's background shows: its text in a
// font, at a place of the client area, in an ink.
struct LabelLook
{
    QString text;
    // The job's own font, used by no widget: the copies of a QFont share the
    // engines their thread loaded, which two threads must not share.
    QFont font;
    QPoint at;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QSize fixedSize; // empty: the label is as large as its text
    QColor ink;      // invalid: the highlight that stands out from what lies behind
};

// The one-line labels a window shows when it first appears, measured and
// drawn on a thread of its own while the window builds its other controls:
// laying out and drawing a text in a font loads that font's faces and renders
// its glyphs, which the window's own thread then never does for them.
//
// The texts are drawn once the client area has painted its background the
// first time (drawOver), over the same background: the wash's colours depend
// on where each painted stretch of a line starts, which the parts of the
// client the controls cover decide. A PreparedLabel then shows the drawing
// instead of drawing its text, while it still shows that look over that
// background. Start it only where the application's style draws a label's
// text as Qt's common style does (labelsDrawnAheadFit()).
class LabelsAhead
{
public:
    // `highlight` is the desktop's highlight colour (systemColor), read here
    // on the window's thread.
    LabelsAhead(QList<LabelLook> looks, qreal devicePixelRatio, const QColor &highlight);
    ~LabelsAhead();
    LabelsAhead(const LabelsAhead &) = delete;
    LabelsAhead &operator=(const LabelsAhead &) = delete;

    const LabelLook &look(qsizetype index) const { return looks[index]; }
    qreal devicePixelRatio() const { return ratio; }
    // The label's size and ink, once every label is measured.
    QSize size(qsizetype index);
    QColor ink(qsizetype index);
    // Draws the labels over the background as the client area painted it in
    // `painted` (in its own coordinates); only the first call counts.
    void drawOver(const QRegion &painted);
    // The label as drawn, once every label is drawn, and the background it
    // was drawn over.
    QImage image(qsizetype index);
    QRegion drawnOver();

private:
    void run();
    void waitFor(int stage);

    const QList<LabelLook> looks;
    const qreal ratio;
    const QColor desktopHighlight;
    QList<QSize> sizes;
    QList<QColor> inks;
    QList<QImage> images;
    QRegion background;
    std::mutex lock;
    std::condition_variable advanced;
    int stage = 0; // 1: measured, 2: drawn
    bool backgroundPainted = false;
    bool abandoned = false;
    std::jthread worker;
};

// Whether the application's style draws a label's text as Qt's common style
// does (the fusion style; not a style sheet), so that a drawing made ahead is
// the label's own.
bool labelsDrawnAheadFit();

// A one-line label that shows its look drawn ahead while text, font, ink,
// place, size and pixel ratio are still those of the look; after any change
// it draws itself, as any label does.
class PreparedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PreparedLabel(QWidget *parent = nullptr);

    void drawAhead(std::shared_ptr<LabelsAhead> labels, qsizetype index);
    // Lets the drawing made ahead go; from its next paint on the label draws
    // itself (the same pixels).
    void forgetDrawnAhead();
    bool showsDrawnAhead() const { return ahead != nullptr; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool stillLooksAsDrawn() const;

    std::shared_ptr<LabelsAhead> ahead;
    qsizetype aheadIndex = -1;
};
