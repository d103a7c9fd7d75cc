// What one needle step costs: the step without its pause (fourteen line puts, the caption,
// the yield to the headless host), and the pause alone at the delay set at creation.

#include <benchmark/benchmark.h>

#include "compass/module.h"
#include "compass/pause.h"
#include "container/headless/host.h"

namespace {

// A full turn with empty pauses; the one dial drawing at its start is spread over 360 steps.
void BM_NeedleStepWithoutPause(benchmark::State& state)
{
    headless::Host host;
    headless::ControlSite& site = host.create(sorvent::kModule, sorvent::kBussolaClass, "Bussola1");
    site.put("ImpostaAnglo", host::Variant(host::Integer{359}));
    site.put("Delay", host::Variant(host::Long{-1}));
    site.resize(2700, 2700);
    for (auto _ : state) {
        headless::Result result = site.call("DisegnaLancetta");
        if (!result.ok()) state.SkipWithError("DisegnaLancetta failed");
    }
    state.SetItemsProcessed(state.iterations() * 360);
}
BENCHMARK(BM_NeedleStepWithoutPause)->Unit(benchmark::kMicrosecond);

// The dial drawing alone: a negative angle runs no needle step.
void BM_DialDrawing(benchmark::State& state)
{
    headless::Host host;
    headless::ControlSite& site = host.create(sorvent::kModule, sorvent::kBussolaClass, "Bussola1");
    site.put("ImpostaAnglo", host::Variant(host::Integer{-1}));
    site.resize(2700, 2700);
    for (auto _ : state) site.call("DisegnaLancetta");
}
BENCHMARK(BM_DialDrawing)->Unit(benchmark::kMicrosecond);

// The pause after each step at the stored delay of a new instance, 10000: 10001 counts.
void BM_PauseAtDefaultDelay(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(sorvent::countOut(10000));
}
BENCHMARK(BM_PauseAtDefaultDelay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
