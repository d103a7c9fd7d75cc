// The compass object as a host sees it: its type description, its design, its stored
// values and the puts that set them.

#include <gtest/gtest.h>

#include <cstring>

#include "compass/module.h"
#include "tests/compass/probe.h"

namespace {

using compass_test::Placed;
using host::Status;

// Reads the module's own description, not the probe's copy, and needs no host or instance. A
// container relies on these identifiers, flags and member ids to find and bind the control, so a
// change here breaks existing users even when the drawing still works.
TEST(BussolaDescription, IdentityInterfacesAndMembers)
{
    const rt::ClassDescription& cls = sorvent::kBussolaClass;
    EXPECT_EQ(cls.name, "Bussola");
    EXPECT_EQ(cls.progId, "Sorvent.Bussola");
    EXPECT_EQ(cls.clsid.toString(), "{271E0DB7-2A69-11D5-A7CB-00A0C96F7F74}");
    EXPECT_TRUE(cls.isControl);
    EXPECT_EQ(cls.threadingModel, "Apartment");
    EXPECT_EQ(cls.defaultInterface.name, "_Bussola");
    EXPECT_EQ(cls.defaultInterface.iid.toString(), "{271E0DB6-2A69-11D5-A7CB-00A0C96F7F74}");
    EXPECT_EQ(cls.defaultInterface.flags, "dual hidden nonextensible");
    EXPECT_EQ(cls.eventInterface.name, "__Bussola");
    EXPECT_EQ(cls.eventInterface.iid.toString(), "{271E0DB8-2A69-11D5-A7CB-00A0C96F7F74}");
    EXPECT_TRUE(cls.events.empty());
    EXPECT_EQ(cls.miscStatus, 0x00030191u);
    // Stops the test on null, because the next lines dereference the toolbox.
    ASSERT_NE(cls.toolbox, nullptr);
    EXPECT_EQ(cls.toolbox->resourceId, 30000u);
    // Each pixel value must fit in four bits, 0 to 15.
    for (std::uint8_t pixel : cls.toolbox->pixels) EXPECT_LT(pixel, 16);

    const rt::TypeLibraryInfo& library = sorvent::kModule.typeLibrary;
    EXPECT_EQ(library.name, "Sorvent");
    EXPECT_EQ(library.id.toString(), "{271E0DB9-2A69-11D5-A7CB-00A0C96F7F74}");
    EXPECT_EQ(library.majorVersion, 2);
    EXPECT_EQ(library.minorVersion, 0);
    EXPECT_EQ(library.locale, 1033u);
    EXPECT_EQ(library.help, "Sorvent");
    ASSERT_EQ(sorvent::kModule.classes.size(), 1u);
    // Compared by address: the module must list this very description, not an equal copy.
    EXPECT_EQ(sorvent::kModule.classes[0], &cls);

    struct Row {
        const char16_t* name;
        host::DispId id;
        rt::MemberKind kind;
        rt::TypeCode param;  // Void for no parameter
    };
    constexpr Row kRows[] = {
        {u"ImpostaAnglo", 0x68030001, rt::MemberKind::Property, rt::TypeCode::Integer},
        {u"Delay", 0x68030000, rt::MemberKind::Property, rt::TypeCode::Long},
        {u"DisegnaLancetta", 0x60030003, rt::MemberKind::Method, rt::TypeCode::Void},
        {u"StartStop", 0x60030005, rt::MemberKind::Method, rt::TypeCode::Void},
    };
    // Together with the lookups below, the exact count rules out extra members: four distinct
    // names are found among four entries.
    ASSERT_EQ(cls.members.size(), std::size(kRows));
    for (const Row& row : kRows) {
        SCOPED_TRACE(host::toUtf8(row.name));
        const rt::Member* member = cls.findMember(row.name);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->id, row.id);
        EXPECT_EQ(member->kind, row.kind);
        // NoMemberIsReadable checks the same rule from the host's side, where a get answers
        // MemberNotFound.
        EXPECT_EQ(member->get, nullptr) << "nothing of the compass is readable";
        if (row.param == rt::TypeCode::Void) {
            EXPECT_EQ(member->paramCount, 0u);
            EXPECT_EQ(member->type, rt::TypeCode::Void);
        } else {
            ASSERT_EQ(member->paramCount, 1u);
            EXPECT_EQ(member->params[0].type, row.param);
            // By reference, so a put can change the caller's variable. Delay uses this to hand
            // back its capped value.
            EXPECT_TRUE(member->params[0].byRef);
            EXPECT_NE(member->put, nullptr);
        }
    }
}

// Calls no method and makes no put, so it sees the control before any drawing.
// NegativeAngleShowsTheLinesWithoutMovingThem relies on the line ends checked here.
TEST(BussolaDesign, SurfaceLabelAndLinesStartAtTheirDesignValues)
{
    Placed placed;
    const display::RecordingSurface& surface = placed.site.surface();
    EXPECT_EQ(surface.width(), 2700);
    EXPECT_EQ(surface.height(), 2145);
    EXPECT_EQ(surface.backColor(), host::Color{0x00C0FFC0});
    EXPECT_EQ(surface.fillStyle(), host::FillStyle::Solid);
    EXPECT_EQ(surface.fillColor(), host::Color{0x00C0FFFF});
    EXPECT_EQ(surface.font()->name(), u"MS Sans Serif");
    EXPECT_EQ(surface.font()->size(), 8.25f);
    EXPECT_TRUE(surface.font()->bold());

    const headless::LabelState& label = placed.site.label("Label1").state();
    EXPECT_EQ(label.caption, u"\"360\u00B0\"");
    EXPECT_EQ(label.backColor, host::Color{0x00C0FFFF});
    EXPECT_EQ(label.foreColor, host::Color{0x00000080});
    EXPECT_EQ(label.font->name(), u"Times New Roman");
    EXPECT_EQ(label.font->size(), 7.5f);
    EXPECT_TRUE(label.font->bold());
    EXPECT_EQ(label.left, -240);
    EXPECT_EQ(label.top, 0);
    EXPECT_EQ(label.width, 492);
    EXPECT_EQ(label.height, 228);
    EXPECT_TRUE(label.visible);

    // The lines stand upright 120 apart, so Line3 is at x = 120 * 2 = 240, and they stay hidden
    // until a drawing shows them.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const headless::LineState& line = placed.site.line("Line" + std::to_string(n)).state();
        const host::Single x = 120.0f * static_cast<float>(n - 1);
        EXPECT_EQ(line.color, host::Color{0x00FF0000});
        EXPECT_FALSE(line.visible);
        EXPECT_EQ(line.x1, x);
        EXPECT_EQ(line.y1, 0);
        EXPECT_EQ(line.x2, x);
        EXPECT_EQ(line.y2, 600);
    }
}

// Centre and radius are worked out when the dial is drawn, not at creation, so they are still 0
// here, and the direction names are still empty.
TEST(BussolaObject, StartsWithAngleZeroAndDelayTenThousandAndDrawsNothing)
{
    Placed placed;
    EXPECT_EQ(placed.object.storedAngle(), 0);
    EXPECT_EQ(placed.object.storedDelay(), 10000);
    EXPECT_EQ(placed.object.centroX(), 0);
    EXPECT_EQ(placed.object.raggio(), 0);
    for (int k = 0; k <= 8; ++k) EXPECT_TRUE(placed.object.punto(k).empty());
    EXPECT_TRUE(placed.site.surface().ops().empty());
}

// The stored values are therefore read through the C++ object that the probe remembers, not
// through the host.
TEST(BussolaObject, NoMemberIsReadable)
{
    Placed placed;
    for (const char* name : {"ImpostaAnglo", "Delay"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(placed.site.get(name).status, Status::MemberNotFound);
    }
}

// A put first limits the value to 214000, writes that limit back to the caller's variable, then
// stores the value times 10000. The limit has to come before the multiplication: 214001 becomes
// 214000 and stores 2140000000, which fits a Long, while 2147483647 * 10000 would not.
TEST(BussolaObject, DelayPutCapsScalesAndWritesTheCapBack)
{
    struct Case {
        host::Long put;
        Status status;
        host::Long stored;
        host::Long variableAfter;
    };
    // Negative values have no lower limit, so they can overflow: -214748 gives -2147480000 and
    // fits, -214749 gives -2147490000 and does not. A failed put keeps the initial 10000 and
    // leaves the variable alone. The lowest Long is written as a subtraction because 2147483648 is
    // not an int literal.
    constexpr Case kCases[] = {
        {214001, Status::Ok, 2140000000, 214000},
        {214000, Status::Ok, 2140000000, 214000},
        {2147483647, Status::Ok, 2140000000, 214000},
        {1, Status::Ok, 10000, 1},
        {0, Status::Ok, 0, 0},
        {-1, Status::Ok, -10000, -1},
        {-214748, Status::Ok, -2147480000, -214748},
        {-214749, Status::Overflow, 10000, -214749},
        {-2147483647 - 1, Status::Overflow, 10000, -2147483647 - 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.put);
        // A new instance for each row, so the 10000 expected after an overflow is the initial
        // value and not left over from the row before.
        Placed placed;
        headless::Result result = placed.put("Delay", host::Variant(c.put));
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(placed.object.storedDelay(), c.stored);
        // Must hold before the element is read, since operator[] does not check the index.
        ASSERT_EQ(result.args.size(), 1u);
        EXPECT_EQ(result.args[0], host::Variant(c.variableAfter));
        EXPECT_TRUE(placed.site.surface().ops().empty());
    }
}

// The angle is neither limited nor reduced to a full turn: 360 stays 360 and -1 stays -1. The
// range matters later, when a drawing counts up to the stored value.
TEST(BussolaObject, ImpostaAngloStoresAnyValueAndDrawsNothing)
{
    // One instance takes the four puts in turn, so each must replace the value before it, and the
    // checks after the loop cover them together.
    Placed placed;
    for (host::Integer angle : {host::Integer{-32768}, host::Integer{32767}, host::Integer{360},
                                host::Integer{-1}}) {
        SCOPED_TRACE(angle);
        headless::Result result = placed.put("ImpostaAnglo", host::Variant(angle));
        EXPECT_EQ(result.status, Status::Ok);
        EXPECT_EQ(placed.object.storedAngle(), angle);
        EXPECT_EQ(result.args.at(0), host::Variant(angle));
    }
    EXPECT_TRUE(placed.site.surface().ops().empty());
    EXPECT_FALSE(placed.site.line("Line1").visible());
}

// An Integer ends at 32767, so the Long 40000 cannot be converted. The put fails with Overflow and
// the stored angle keeps its initial 0.
TEST(BussolaObject, AngleOutsideTheIntegerRangeIsRefusedByConversion)
{
    Placed placed;
    EXPECT_EQ(placed.put("ImpostaAnglo", host::Variant(host::Long{40000})).status, Status::Overflow);
    EXPECT_EQ(placed.object.storedAngle(), 0);
}

}  // namespace
