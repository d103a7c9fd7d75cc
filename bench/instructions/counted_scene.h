#pragma once
// What the instruction counters (bench_instructions, bench_quick) share: a table of scenes,
// callgrind collecting only around a scene's measured repeats, and the command line
//
//   PROGRAM SCENE REPEATS      prints "SCENE REPEATS UNITS"
//
// UNITS being how many frames (ticks, steps, controls) one repeat holds, so that
// `valgrind --tool=callgrind --collect-atstart=no` divided by REPEATS * UNITS is per frame.

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <span>
#include <string_view>

#include "bench/scenes/scenes.h"
#include "runtime/server.h"

namespace counted {

struct Scene {
    std::string_view name;
    std::string_view what;
    int units;
    std::function<void(int repeats)> run;  // sets up, then measures the repeats
};

inline void measure(int repeats, const std::function<void()>& once)
{
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < repeats; ++i) once();
    CALLGRIND_TOGGLE_COLLECT;
}

// Runs the scene the command line names in a Qt application; without one, lists them.
inline int runScene(const char* program, std::span<const Scene> scenes, int argc, char** argv)
{
    const Scene* chosen = nullptr;
    int repeats = 0;
    if (argc == 3) {
        for (const Scene& scene : scenes)
            if (scene.name == argv[1]) chosen = &scene;
        repeats = std::atoi(argv[2]);
    }
    if (!chosen || repeats < 1) {
        std::fprintf(stderr, "usage: %s SCENE REPEATS\nscenes:\n", program);
        for (const Scene& scene : scenes)
            std::fprintf(stderr, "  %-28s %s\n", scene.name.data(), scene.what.data());
        return 2;
    }
    int qtArgc = 1;
    auto app = scenes::startQt(qtArgc, argv);
    try {
        chosen->run(repeats);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        return 1;
    }
    rt::releaseThreadData();
    std::printf("%s %d %d\n", chosen->name.data(), repeats, chosen->units);
    return 0;
}

}  // namespace counted
