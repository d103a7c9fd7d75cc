// Writes what the clock shows as SVG files, for the documentation: clock_snapshots DIR
// writes DIR/clock-design.svg (the design size), clock-small.svg (too small for numbers) and
// clock-tall.svg, all at 10:08:37 on 18 December 2026 with the zone caption shown.

#include <fstream>
#include <iostream>
#include <string>

#include "clock/clock_class.h"
#include "container/bag/memory_bag.h"
#include "container/headless/host.h"
#include "container/svg/svg_writer.h"
#include "runtime/server.h"

namespace {

// Draws the clock at several sizes without a window and turns each result into an SVG file. `main`
// gives every shot its own host, sets the time, loads the saved properties, resizes, and then
// passes the site to `sceneOf`, which gathers the recorded drawing, the lines and the labels into
// one scene for the writer. Hidden lines and labels are copied too, with their visible flag. A
// shot that fails is reported and counted, and the next one still runs.
svg::Scene sceneOf(headless::ControlSite& site)
{
    const display::RecordingSurface& surface = site.surface();
    svg::Scene scene{.width = surface.width(), .height = surface.height(),
                     .backColor = surface.backColor(), .ops = surface.ops()};
    for (const auto& [name, line] : site.lines()) {
        const headless::LineState& s = line->state();
        scene.lines.push_back({s.x1, s.y1, s.x2, s.y2, s.visible, s.color});
    }
    for (const auto& [name, label] : site.labels()) {
        const headless::LabelState& s = label->state();
        scene.labels.push_back({s.caption, s.visible, s.left, s.top, s.width, s.height,
                                s.backColor, s.foreColor, s.backStyle, s.font->attributes()});
    }
    return scene;
}

struct Shot {
    const char* file;
    float width, height;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: clock_snapshots DIR\n";
        return 2;
    }
    // Half the shorter side decides the layout: 1500 gives a radius of 750, below the 900 that
    // letters need, while 2200 gives 1100.
    const Shot shots[] = {
        {"clock-design.svg", 3060, 2895},
        {"clock-small.svg", 1500, 1500},
        {"clock-tall.svg", 2200, 3600},
    };
    int failures = 0;
    for (const Shot& shot : shots) {
        // The site belongs to this host, so the reference below is good for one pass of the loop.
        headless::Host host;
        host.setLocalTime(10 * 3600 + 8 * 60 + 37, {2026, 12, 18});
        headless::ControlSite& site = host.create(varnolt::kModule, varnolt::kClockClass, "Clock1");
        // A saved set that shows the zone caption; everything else at its default.
        bag::MemoryBag saved({{u"ZonaVisible", host::Variant(host::Boolean::True)}});
        host::Status status = site.load(saved);
        // Resizing is tried only after a successful load, so the status reported is that of the
        // first step that failed.
        if (host::succeeded(status)) status = site.resize(shot.width, shot.height);
        if (host::failed(status)) {
            std::cerr << shot.file << ": " << host::statusName(status) << "\n";
            ++failures;
            continue;
        }
        const std::string path = std::string(argv[1]) + "/" + shot.file;
        std::ofstream out(path, std::ios::binary);
        out << svg::write(sceneOf(site));
        // Flushing pushes the buffered text out before the check, so a failed open and a failed
        // write both end up here.
        if (!out.flush()) {
            std::cerr << "cannot write " << path << "\n";
            ++failures;
            continue;
        }
        std::cout << path << "\n";
    }
    // By now each host has gone out of scope with its loop pass, so no clock is left when the
    // thread's data goes.
    rt::releaseThreadData();
    return failures ? 1 : 0;
}
