// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/layout.h"

#include <cmath>
#include <iterator>

namespace {

// Keeps the design rectangles of two windows in fixed tables and converts them to pixels. A caller
// first asks controlTwips for a control's rectangle by name, then passes it to twipsToPixels. The
// two steps share no state beyond the constant tables, so the order of the rows matters only if a
// name occurs twice in one table.
struct Placement
{
    const char *name;
    TwipRect twips;
};

// Left, Top, Width, Height of every control of the main window.
constexpr Placement form1Placements[] = {
    {"Combo1", {1913, 3240, 1590, 315}},    {"Combo2", {3840, 3240, 1590, 315}},
    {"Combo3", {5640, 3240, 1590, 315}},    {"Combo4", {7440, 3240, 1590, 315}},
    {"Combo5", {5640, 3240, 1590, 315}},    {"Combo6", {7440, 3240, 1590, 315}},
    {"Combo7", {1913, 5040, 7095, 315}},    {"Combo8", {1920, 5040, 7095, 315}},

    {"Command1", {1913, 5520, 2295, 255}},  {"Command2", {4313, 5520, 2295, 255}},
    {"Command3", {6713, 5520, 2295, 255}},  {"Command4", {9360, 3240, 1335, 255}},
    {"Command5", {9360, 3720, 1335, 255}},  {"Command6", {9360, 4200, 1335, 255}},
    {"Command7", {120, 3240, 1335, 255}},   {"Command8", {120, 3720, 1335, 255}},
    {"Command9", {120, 4200, 1335, 255}},   {"Command10", {2880, 3960, 2295, 255}},
    {"Command11", {5760, 3960, 2295, 255}},

    {"Text1", {1913, 1680, 7095, 1335}},

    {"Picture1", {120, 120, 1110, 735}},    {"Picture2", {120, 960, 1110, 735}},
    {"Picture3", {120, 1800, 1110, 735}},

    {"Image1", {9480, 120, 1365, 1065}},    {"Image3", {120, 6840, 1275, 930}},
    {"Image2", {120, 6840, 1365, 870}},     {"Image5", {9480, 6840, 1275, 930}},
    {"Image4", {9480, 6840, 1365, 870}},    {"Image6", {4800, 6240, 1320, 465}},

    {"Label19", {2963, 240, 4995, 420}},    {"Label1", {4868, 1080, 1620, 285}},
    {"Label2", {4905, 4560, 1575, 285}},    {"Label3", {2400, 3600, 570, 225}},
    {"Label4", {4320, 3600, 570, 225}},     {"Label5", {6120, 3600, 570, 225}},
    {"Label6", {7920, 3600, 570, 225}},     {"Label9", {2190, 6000, 1590, 225}},
    {"Label10", {5790, 6000, 2985, 225}},   {"Label11", {2190, 6240, 2775, 225}},
    {"Label12", {5790, 6240, 1425, 225}},   {"Label13", {2190, 6480, 570, 225}},
    {"Label14", {5790, 6480, 1950, 225}},   {"Label15", {2190, 6720, 525, 225}},
    {"Label16", {5790, 6720, 1785, 225}},   {"Label17", {4020, 6240, 2880, 225}},
    {"Label18", {4560, 6600, 1830, 225}},   {"Label31", {4140, 7230, 855, 255}},
    {"Label33", {4980, 7200, 210, 345}},    {"Label32", {5220, 7230, 1560, 225}},
    {"Label30", {4740, 7470, 1455, 255}},
};

// The controls of the about window.
constexpr Placement sprPlacements[] = {
    {"Label19", {375, 120, 3930, 330}},  {"Label1", {1860, 480, 960, 285}},
    {"Label2", {1883, 840, 915, 225}},   {"Label3", {180, 1320, 4335, 450}},
    {"Label4", {1020, 1920, 2640, 225}}, {"Command1", {2093, 2400, 495, 375}},
};

// Dividing as double and then rounding gives the nearest pixel, where integer division would cut
// off the fraction: 1913 twips are 127.53 pixels and become 128, not 127.
int toPixels(int twips)
{
    return int(std::lround(double(twips) / twipsPerPixel));
}

} // namespace

QRect twipsToPixels(const TwipRect &twips)
{
    // Each of the four values is rounded by itself, so a control's size does not depend on its
    // position: a width of 1590 twips is 106 pixels wherever the control stands.
    return QRect(toPixels(twips.left), toPixels(twips.top), toPixels(twips.width),
                 toPixels(twips.height));
}

TwipRect controlTwips(const QString &name, bool aboutWindow)
{
    // Both windows use names such as "Label19", with left edges of 2963 and 375 twips, so the
    // table has to be chosen before the search. The end pointer must come from the same table as
    // the start.
    const auto *first = aboutWindow ? std::begin(sprPlacements) : std::begin(form1Placements);
    const auto *last = aboutWindow ? std::end(sprPlacements) : std::end(form1Placements);
    for (const auto *p = first; p != last; ++p) {
        // The comparison is case-sensitive, so "label19" finds nothing.
        if (name == QLatin1String(p->name))
            return p->twips;
    }
    return {0, 0, 0, 0};
}
