#pragma once
// The class that the test control server serves: the test gauge with a full registration
// identity (earlier interface ids, type library, status bits, toolbox picture), so that
// registration and loading can be tested without the real controls.

#include "tests/support/test_control.h"

namespace served {

inline constexpr rt::ToolboxBitmap kToolbox = [] {
    rt::ToolboxBitmap bitmap{.resourceId = 30001};
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i)
        bitmap.pixels[i] = static_cast<std::uint8_t>((i % 16 + i / 16) % 16);
    return bitmap;
}();

inline constexpr rt::ClassDescription kGauge{
    .name = "Gauge",
    .clsid = rt::guid("{0C1D2E3F-4A5B-4C6D-8E7F-101112131415}"),
    .progId = "Test.ServedGauge",
    .defaultInterface = {"_Gauge", rt::guid("{0C1D2E3F-4A5B-4C6D-8E7F-101112131416}"),
                         "dual hidden nonextensible",
                         rt::guid("{0C1D2E3F-4A5B-4C6D-8E7F-1011121314A6}")},
    .eventInterface = {"__Gauge", rt::guid("{0C1D2E3F-4A5B-4C6D-8E7F-101112131417}"),
                       "dispatch source", rt::guid("{0C1D2E3F-4A5B-4C6D-8E7F-1011121314A7}")},
    .miscStatus = 0x00020191,
    .toolbox = &kToolbox,
    .members = testing_support::kGaugeMembers,
    .events = testing_support::kGaugeEvents,
    .design = testing_support::kGaugeClass.design,
    .handlers = testing_support::kGaugeClass.handlers,
};

inline constexpr const rt::ClassDescription* kClasses[] = {&kGauge};
inline constexpr rt::ModuleDescription kModule{
    .typeLibrary = {"GaugeServer", rt::guid("{0C1D2E3F-4A5B-4C6D-8E7F-101112131418}"), 3, 2, 1033,
                    "Gauge server"},
    .classes = kClasses,
};

}  // namespace served
