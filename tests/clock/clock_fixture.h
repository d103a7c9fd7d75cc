#pragma once
// A fresh headless host per test with the clock's module, a fixed local time, and small
// readers for what the clock drew and reported.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "clock/clock_class.h"
#include "container/headless/host.h"
#include "host/variant.h"
#include "runtime/server.h"

namespace clock_test {

using headless::LogEntry;

// 14:30:15.5 on 18 December 2026.
inline constexpr double kAfternoon = 14 * 3600 + 30 * 60 + 15.5;
inline constexpr host::CivilDate kDay{2026, 12, 18};

class ClockTest : public ::testing::Test {
protected:
    ClockTest() { host.setLocalTime(kAfternoon, kDay); }
    // The zone menu form lives in the thread's data; each test starts without one.
    ~ClockTest() override { rt::releaseThreadData(); }

    // A new clock as a container places it: created, initialised, first-time properties,
    // sized to the design size unless told otherwise.
    headless::ControlSite& newClock(bool runMode = true, std::string name = "Clock1",
                                    float width = 3060, float height = 2895)
    {
        host.setUserMode(runMode);
        headless::ControlSite& clock = host.create(varnolt::kModule, varnolt::kClockClass, name);
        EXPECT_EQ(clock.initNew(), host::Status::Ok);
        if (width > 0) {
            EXPECT_EQ(clock.resize(width, height), host::Status::Ok);
        }
        return clock;
    }

    // Names of the change notifications and events logged since the last clearLog().
    std::vector<std::string> logged(LogEntry::Kind kind) const
    {
        std::vector<std::string> names;
        for (const LogEntry& entry : host.log())
            if (entry.kind == kind) names.push_back(entry.name);
        return names;
    }

    headless::Host host;
};

inline double number(const host::Variant& v)
{
    double value = NAN;
    EXPECT_TRUE(host::numericValue(v, value)) << "not a number: type " << host::varTypeName(v.type());
    return value;
}

inline double number(const headless::Result& r)
{
    EXPECT_EQ(r.status, host::Status::Ok);
    return number(r.value);
}

template <typename T>
std::vector<T> opsOf(const display::DisplayList& ops)
{
    std::vector<T> found;
    for (const display::Op& op : ops)
        if (const T* item = std::get_if<T>(&op)) found.push_back(*item);
    return found;
}

inline double length(const display::Segment& s) { return std::hypot(s.x2 - s.x1, s.y2 - s.y1); }

// Puts a marker on the surface; a redraw clears it away.
inline void markSurface(headless::ControlSite& clock)
{
    clock.surface().cls();
    clock.surface().line(-1, -1, -2, -2);
}
inline bool redrawn(headless::ControlSite& clock)
{
    for (const display::Segment& s : opsOf<display::Segment>(clock.surface().ops()))
        if (s.x1 == -1 && s.y1 == -1) return false;
    return true;
}

}  // namespace clock_test
