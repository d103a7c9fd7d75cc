#pragma once
// What a sited control shows, as the script's dump JSON and as an SVG scene.

#include "container/headless/control_site.h"
#include "container/script/values.h"
#include "container/svg/svg_writer.h"

namespace script {

// {"surface":{...,"ops":[...]},"labels":{...},"lines":{...},"timers":{...}}
Json dumpJson(headless::ControlSite& site);

// The surface drawing with the site's lines and labels, for svg::write.
svg::Scene sceneOf(headless::ControlSite& site);

}  // namespace script
