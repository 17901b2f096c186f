// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>

#include <memory>

class BackgroundPixels;
class QLabel;

// The first look of a window's one-line labels, made while the rest of the
// window is built. Each label's text is measured and drawn over the
// background pixels that lie behind it on a thread of its own (one for each
// font, so that no font is loaded twice), and the label's first paint copies
// that drawing instead of laying out and rasterising its text on the GUI
// thread, where everything else of the first paint waits for it.
//
// The look is only a faster way to the same pixels. It is not used where a
// painter on an image would draw text otherwise than the widget path does
// (subpixel or unsmoothed text, a style that draws labels its own way: one
// label of the window's font is drawn both ways once to tell), where the
// background has no prepared pixels at a whole pixel ratio, where another
// control lies under the label, or where anything of the label has changed
// by its first paint; the label then paints itself as always.
class LabelLooks
{
public:
    struct Request
    {
        QLabel *label;    // its text, font, alignment, position and colours set
        bool sizedToText; // else it keeps the size it has
        bool highlight;   // else it keeps its own text colour
    };

    // Starts the drawing of `requests`, labels of one parent that the
    // background covers from its top left corner. `highlight` and
    // `classicHighlight` are the inks a highlighted label chooses from: the
    // first wherever it stands out enough from every pixel behind the label.
    LabelLooks(const QList<Request> &requests, const BackgroundPixels &background,
               const QColor &highlight, const QColor &classicHighlight);
    // Waits for any drawing still going on.
    ~LabelLooks();
    LabelLooks(const LabelLooks &) = delete;
    LabelLooks &operator=(const LabelLooks &) = delete;

    // Waits for the drawings, then sizes and colours every label as its text
    // and background ask and gives it its first look. Labels that had no
    // drawing are measured here. Once only; later calls do nothing.
    void finish();

    // How many labels were given a first look by finish().
    int looksGiven() const;

private:
    struct State;
    std::unique_ptr<State> state;
};
