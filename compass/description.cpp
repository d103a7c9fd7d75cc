// The type description of Bussola and of the Sorvent module: identity, interface members,
// design and host events, from which the runtime builds registration and dispatch.

#include "compass/bussola.h"
#include "compass/module.h"
#include "compass/toolbox.h"

namespace sorvent {

namespace {

using rt::guid;

// Both properties are registered through putOnly, so a client can write them but not read them
// back. The identifiers come from module.h and don't follow the order of the rows: ImpostaAnglo
// stands first with 0x68030001, Delay second with 0x68030000.
constexpr rt::Member kMembers[] = {
    rt::putOnly<&Bussola::setImpostaAnglo>("ImpostaAnglo", kImpostaAngloId),
    rt::putOnly<&Bussola::setDelay>("Delay", kDelayId),
    rt::method<&Bussola::DisegnaLancetta>("DisegnaLancetta", kDisegnaLancettaId),
    rt::method<&Bussola::StartStop>("StartStop", kStartStopId),
};

// The position and caption last only until the first drawing: placeLabel moves the label to the
// lower right corner and each needle step replaces the text. Width and height stay in force, since
// placeLabel subtracts them from the surface size. Colours are 0x00BBGGRR, so 0x00000080 is dark
// red.
constexpr host::LabelDesign kLabels[] = {
    {.name = "Label1",
     .caption = u"\"360\u00B0\"",
     .backColor = {0x00C0FFFF},
     .foreColor = {0x00000080},
     .backStyle = 1,
     .font = {u"Times New Roman", 7.5f, true},
     .left = -240, .top = 0, .width = 492, .height = 228,
     .visible = true},
};

// Placeholders: the first needle drawing places and shows them.
constexpr host::Color kNeedleBlue{0x00FF0000};
// No end point here survives a needle drawing. anchorNeedle sets the start of Line2, Line4 and
// Line5, and moveNeedle sets their far ends and both ends of Line1 and Line3.
constexpr host::LineDesign kLines[] = {
    {.name = "Line1", .color = kNeedleBlue, .visible = false, .x1 = 0, .y1 = 0, .x2 = 0, .y2 = 600},
    {.name = "Line2", .color = kNeedleBlue, .visible = false, .x1 = 120, .y1 = 0, .x2 = 120, .y2 = 600},
    {.name = "Line3", .color = kNeedleBlue, .visible = false, .x1 = 240, .y1 = 0, .x2 = 240, .y2 = 600},
    {.name = "Line4", .color = kNeedleBlue, .visible = false, .x1 = 360, .y1 = 0, .x2 = 360, .y2 = 600},
    {.name = "Line5", .color = kNeedleBlue, .visible = false, .x1 = 480, .y1 = 0, .x2 = 480, .y2 = 600},
};

// Recompose on resize, cannot link inside, inside-out, activate when visible, simple
// frame, set client site first.
constexpr std::uint32_t kMiscStatus = 0x00030191;

}  // namespace

// The extern declaration in module.h gives this constant external linkage; without that include,
// constexpr would keep it private to this file. The solid fillStyle and fillColor are what turn
// the circle of DisegnaBussola into a pale yellow disc.
constexpr rt::ClassDescription kBussolaClass{
    .name = "Bussola",
    .clsid = guid("{271E0DB7-2A69-11D5-A7CB-00A0C96F7F74}"),
    .progId = "Sorvent.Bussola",
    .isControl = true,
    .threadingModel = "Apartment",
    .defaultInterface = {"_Bussola", guid("{271E0DB6-2A69-11D5-A7CB-00A0C96F7F74}"),
                         "dual hidden nonextensible"},
    .eventInterface = {"__Bussola", guid("{271E0DB8-2A69-11D5-A7CB-00A0C96F7F74}"),
                       "dispatch source"},
    .miscStatus = kMiscStatus,
    .toolbox = &kToolboxBitmap,
    .members = kMembers,
    .events = {},
    .design = {.surface = {.width = 2700, .height = 2145,
                           .backColor = {0x00C0FFC0},
                           .fillStyle = host::FillStyle::Solid,
                           .fillColor = {0x00C0FFFF},
                           .font = {u"MS Sans Serif", 8.25f, true}},
               .labels = kLabels,
               .lines = kLines},
    .handlers = rt::handlersOf<Bussola>(),
};

namespace {
constexpr const rt::ClassDescription* kClasses[] = {&kBussolaClass};
}  // namespace

// Also declared extern in module.h, because entry_points.cpp passes it by name to the macro that
// makes the exported functions.
constexpr rt::ModuleDescription kModule{
    .typeLibrary = {"Sorvent", guid("{271E0DB9-2A69-11D5-A7CB-00A0C96F7F74}"), 2, 0, 1033,
                    "Sorvent"},
    .classes = kClasses,
};

}  // namespace sorvent
