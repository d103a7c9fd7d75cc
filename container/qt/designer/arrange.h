#pragma once
// Arranging several selected controls against the first one selected, the reference: align
// an edge, or give them its size.

#include <QList>
#include <QRect>
#include <QString>
#include <array>

namespace qthost {

enum class Arrangement { AlignLeft, AlignRight, AlignTop, AlignBottom, SameSize };

struct ArrangementInfo {
    Arrangement arrangement;
    const char* name;  // the action's object name
    const char* text;  // its menu text, which is also the undo text
};

inline constexpr std::array<ArrangementInfo, 5> kArrangements{{
    {Arrangement::AlignLeft, "alignLeft", "Align &Left"},
    {Arrangement::AlignRight, "alignRight", "Align &Right"},
    {Arrangement::AlignTop, "alignTop", "Align &Top"},
    {Arrangement::AlignBottom, "alignBottom", "Align &Bottom"},
    {Arrangement::SameSize, "sameSize", "Make Same &Size"},
}};

// The rectangles after the arrangement; rects[0] is the reference and stays as it is.
QList<QRect> arranged(const QList<QRect>& rects, Arrangement arrangement);

}  // namespace qthost
