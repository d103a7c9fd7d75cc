/*
 * Describes a two-property control class to the runtime at compile time: the module lists the
 * class, the class names its members and handlers, and each member is bound to the Meter methods
 * that serve it. Reading is bound to a getter alone, which is what makes it read only.
 */
#pragma once
// A small control with what the bundled controls lack: a property that can only be read,
// and a Single.

#include "runtime/context.h"
#include "runtime/description.h"

namespace sheettest {

class Meter {
public:
    explicit Meter(rt::Context&) {}

    host::Long Reading() const { return 42; }
    host::Single Ratio() const { return ratio_; }
    void setRatio(host::Single ratio) { ratio_ = ratio; }

private:
    // 0.1 has no exact binary form: widened to a double this float reads 0.100000001490116, so a
    // field that prints the double gives itself away.
    host::Single ratio_ = 0.1f;
};

inline constexpr rt::Member kMeterMembers[] = {
    rt::property<&Meter::Reading>("Reading", 1, "What the meter reads."),
    rt::property<&Meter::Ratio, &Meter::setRatio>("Ratio", 2),
};

inline constexpr rt::ClassDescription kMeterClass{
    .name = "Meter",
    .clsid = rt::guid("{6A1F3C2E-8D4B-4E7A-9C15-2B3D4E5F6071}"),
    .progId = "Test.Meter",
    .defaultInterface = {"_Meter", rt::guid("{6A1F3C2E-8D4B-4E7A-9C15-2B3D4E5F6072}"), "dual"},
    .eventInterface = {"__Meter", rt::guid("{6A1F3C2E-8D4B-4E7A-9C15-2B3D4E5F6073}"), "source"},
    .members = kMeterMembers,
    .design = {.surface = {.width = 1440, .height = 720}},
    .handlers = rt::handlersOf<Meter>(),
};

inline constexpr const rt::ClassDescription* kMeterClasses[] = {&kMeterClass};
inline constexpr rt::ModuleDescription kMeterModule{
    .typeLibrary = {"MeterLib", rt::guid("{6A1F3C2E-8D4B-4E7A-9C15-2B3D4E5F6074}"), 1, 0},
    .classes = kMeterClasses,
};

}  // namespace sheettest
