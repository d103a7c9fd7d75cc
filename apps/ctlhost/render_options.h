#pragma once
// What `run` and `render` share: the options that describe a picture of a form, and
// rendering it off screen.

#include <cstddef>
#include <string>
#include <vector>

#include "apps/ctlhost/command.h"
#include "container/qt/render/render_job.h"

namespace ctlhost {

// Reads args[i] when it is --png FILE, --svg FILE, --time HH:MM:SS or --pixel-ratio R into
// job, moving i onto the option's value. Returns false when args[i] is none of these; sets
// error (and returns true) when the option has no value or a bad one.
bool readRenderOption(const std::vector<std::string>& args, std::size_t& i,
                      qthost::RenderJob& job, std::string& error);

// Renders job on Qt's offscreen platform, creating controls through the registry search
// path, and prints the absolute paths of the files written. Returns the exit status; a
// failure is reported on stderr as "ctlhost COMMAND: ...".
int renderOffscreen(const Options& options, const qthost::RenderJob& job, const char* command);

}  // namespace ctlhost
