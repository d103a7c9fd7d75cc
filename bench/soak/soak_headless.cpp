// A long run of the real controls on the headless host, as `ctlhost script` drives them: a
// clock ticking second by second with random clicks, zone choices, resizes and property
// writes, and a compass turning again and again. It measures the heap in use (mallinfo2)
// after a warm-up and at the end; a run whose heap grows by more than --bound bytes fails.
//
//   soak_headless --registry build/bin/registry.json [--ticks 86400] [--seed 1] [--bound 65536]
//
// Prints one JSON line: {"ticks":..,"heapStart":..,"heapEnd":..,"growth":..,"outputLines":..}.

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/soak/soak_actions.h"
#include "container/script/interpreter.h"
#include "runtime/loader.h"

namespace {

// Counts what the interpreter prints and keeps none of it.
class CountingBuffer final : public std::streambuf {
public:
    long long lines = 0;
    long long errors = 0;

protected:
    int_type overflow(int_type c) override
    {
        if (c == '\n') ++lines;
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize n) override
    {
        std::string_view view(text, static_cast<std::size_t>(n));
        for (char c : view) lines += c == '\n';
        if (view.starts_with("{\"error\"")) ++errors;
        return n;
    }
};

// Bytes handed out by malloc: small blocks from the arenas and large ones mapped alone.
std::size_t heapInUse()
{
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

const std::vector<std::string> kSetUp = {
    "time 00:00:00 2026-12-18",
    std::string("new Delvaro.Clock ") + soak::kClock,
    "init",
    "size 3060 2895",
    std::string("new Sorvent.Bussola ") + soak::kCompass,
    "size 2400 2400",
    "put Delay 0",
};

// The script lines of one action.
std::vector<std::string> linesOf(const soak::Action& action)
{
    using Kind = soak::Action::Kind;
    const std::string useClock = std::string("use ") + soak::kClock;
    switch (action.kind) {
    case Kind::Tick: return {"tick"};
    case Kind::Click:
        return {useClock, action.choice < 0 ? "menu dismiss" : "menu choose " + std::to_string(action.choice), "click"};
    case Kind::Resize: return {useClock, "size " + std::to_string(action.width) + " " + std::to_string(action.height)};
    case Kind::Put: return {useClock, "put " + action.member + " " + action.value};
    case Kind::Save: return {useClock, "save"};
    case Kind::Turn:
        return {std::string("use ") + soak::kCompass, "put ImpostaAnglo " + std::to_string(action.angle),
                "call DisegnaLancetta"};
    }
    return {};
}

struct Options {
    std::string registry;
    long long ticks = 86400;
    unsigned seed = 1;
    long long bound = -1;  // no check
};

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--registry") options.registry = value;
        else if (flag == "--ticks") options.ticks = std::atoll(value.c_str());
        else if (flag == "--seed") options.seed = static_cast<unsigned>(std::atoll(value.c_str()));
        else if (flag == "--bound") options.bound = std::atoll(value.c_str());
        else return false;
    }
    return argc % 2 == 1 && !options.registry.empty() && options.ticks > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: soak_headless --registry FILE [--ticks N] [--seed S] [--bound BYTES]\n");
        return 2;
    }
    rt::Loader loader({options.registry});
    CountingBuffer sink;
    std::ostream out(&sink);
    long long growth = 0;
    std::size_t heapStart = 0, heapEnd = 0;
    {
        script::Interpreter interpreter(
            [&loader](std::string_view progId, rt::Ref<rt::Control>& control, std::string& error) {
                return loader.create(progId, control, error);
            },
            out);
        int line = 0;
        auto run = [&](const std::string& command) { interpreter.runLine(command, ++line); };
        for (const std::string& command : kSetUp) run(command);
        if (interpreter.anyFailed()) {
            std::fprintf(stderr, "soak_headless: setting up the controls failed (see --registry)\n");
            return 2;
        }

        std::mt19937 random(options.seed);
        // The warm-up fills what fills once (the zone menu form, text caches, the first
        // popup), so that the measured part shows only what grows with time.
        const long long warmUp = std::min<long long>(options.ticks / 4, 600);
        for (long long tick = 0; tick < options.ticks; ++tick) {
            if (tick == warmUp) heapStart = heapInUse();
            for (const soak::Action& action : soak::secondOfWork(random))
                for (const std::string& command : linesOf(action)) run(command);
        }
        interpreter.finish();
        heapEnd = heapInUse();
        growth = static_cast<long long>(heapEnd) - static_cast<long long>(heapStart);
    }
    std::printf("{\"ticks\":%lld,\"heapStart\":%zu,\"heapEnd\":%zu,\"growth\":%lld,\"outputLines\":%lld,"
                "\"errors\":%lld}\n",
                options.ticks, heapStart, heapEnd, growth, sink.lines, sink.errors);
    if (options.bound >= 0 && growth > options.bound) {
        std::fprintf(stderr, "soak_headless: the heap grew by %lld bytes, more than the bound of %lld\n", growth,
                     options.bound);
        return 1;
    }
    return 0;
}
