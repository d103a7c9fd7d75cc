// Scripts at scale. A script that makes thousands of controls: the time per `new` stays the same from a
// thousand to ten thousand (each unnamed control's name is found without trying every
// number from 1, and a control is found by name without going through them all).

#include <benchmark/benchmark.h>

#include <sstream>

#include "compass/module.h"
#include "container/script/interpreter.h"
#include "runtime/server.h"

namespace {

host::Status resolve(std::string_view, rt::Ref<rt::Control>& control, std::string&)
{
    return rt::createInstance(sorvent::kModule, sorvent::kBussolaClass, rt::Control::iid, control.put());
}

void BM_ScriptNew(benchmark::State& state)
{
    std::string text;
    for (long i = 0; i < state.range(0); ++i) text += "new Sorvent.Bussola\n";
    for (auto _ : state) {
        std::ostringstream out;
        std::istringstream in(text);
        script::Interpreter interpreter(resolve, out);
        if (!interpreter.run(in)) state.SkipWithError("a new failed");
    }
    state.counters["per_new"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScriptNew)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A compass loaded from a property bag of thousands of entries (keys it does not read): the
// time per entry stays the same from 4 000 to 40 000.
void BM_ScriptLoad(benchmark::State& state)
{
    std::string text = "new Sorvent.Bussola\nload [";
    for (long i = 0; i < state.range(0); ++i)
        text += (i ? "," : "") + std::string("{\"key\":\"Key") + std::to_string(i) + "\",\"type\":\"I4\",\"value\":1}";
    text += "]\n";
    for (auto _ : state) {
        std::ostringstream out;
        std::istringstream in(text);
        script::Interpreter interpreter(resolve, out);
        if (!interpreter.run(in)) state.SkipWithError("the load failed");
    }
    state.counters["per_entry"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScriptLoad)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
