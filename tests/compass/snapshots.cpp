// Writes what the compass shows at 0, 45 and 90 degrees as SVG files, for the
// documentation: compass_snapshots DIR writes DIR/compass-0.svg, -45 and -90.

#include <fstream>
#include <iostream>
#include <string>

#include "compass/module.h"
#include "container/headless/host.h"
#include "container/script/scene.h"
#include "container/svg/svg_writer.h"

int main(int argc, char** argv)
{
    // A wrong call exits with 2, a failed resize or write with 1, so that a build step can tell
    // them apart.
    if (argc != 2) {
        std::cerr << "usage: compass_snapshots DIR\n";
        return 2;
    }
    for (host::Integer angle : {host::Integer{0}, host::Integer{45}, host::Integer{90}}) {
        // Each angle gets a new host and a new compass, so no picture depends on the angle drawn
        // before it.
        headless::Host host;
        headless::ControlSite& site = host.create(sorvent::kModule, sorvent::kBussolaClass, "Bussola1");
        site.put("ImpostaAnglo", host::Variant(angle));
        if (host::Status status = site.resize(2700, 2145); host::failed(status)) {
            std::cerr << "resize failed: " << host::statusName(status) << "\n";
            return 1;
        }
        // The folder must exist already, as opening a stream makes no directories; if it does not,
        // the flush below fails.
        const std::string path = std::string(argv[1]) + "/compass-" + std::to_string(angle) + ".svg";
        std::ofstream out(path, std::ios::binary);
        out << svg::write(script::sceneOf(site));
        // The flush pushes buffered text out while its result can still be tested. It catches a
        // file that did not open as well as a full disk, which the destructor would pass over in
        // silence.
        if (!out.flush()) {
            std::cerr << "cannot write " << path << "\n";
            return 1;
        }
        std::cout << path << "\n";
    }
    return 0;
}
