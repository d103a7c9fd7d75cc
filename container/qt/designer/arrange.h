#pragma once
// Arranging several selected controls against the first one selected, the reference: align
// an edge, or give them its size.

#include <QCoreApplication>
#include <QList>
#include <QRect>
#include <QString>
#include <array>

namespace qthost {

enum class Arrangement { AlignLeft, AlignRight, AlignTop, AlignBottom, SameSize };

struct ArrangementInfo {
    Arrangement arrangement;
    const char* name;  // the action's object name
    const char* text;  // its menu text, which is also the undo text (see arrangementText)
};

inline constexpr std::array<ArrangementInfo, 5> kArrangements{{
    {Arrangement::AlignLeft, "alignLeft", QT_TRANSLATE_NOOP("qthost::Arrangement", "Align &Left")},
    {Arrangement::AlignRight, "alignRight", QT_TRANSLATE_NOOP("qthost::Arrangement", "Align &Right")},
    {Arrangement::AlignTop, "alignTop", QT_TRANSLATE_NOOP("qthost::Arrangement", "Align &Top")},
    {Arrangement::AlignBottom, "alignBottom", QT_TRANSLATE_NOOP("qthost::Arrangement", "Align &Bottom")},
    {Arrangement::SameSize, "sameSize", QT_TRANSLATE_NOOP("qthost::Arrangement", "Make Same &Size")},
}};

// The menu text of an arrangement in the user's language.
inline QString arrangementText(const ArrangementInfo& info)
{
    return QCoreApplication::translate("qthost::Arrangement", info.text);
}

// The rectangles after the arrangement; rects[0] is the reference and stays as it is.
QList<QRect> arranged(const QList<QRect>& rects, Arrangement arrangement);

}  // namespace qthost
