// Large files: form documents of 40 000 controls or 40 000 properties loaded and saved (each
// name and key is checked for repeats in constant time), and a class looked up in a registry
// of 20 000 classes, once parsed and every time parsed again.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "container/document/form_document.h"
#include "container/document/png_picture.h"
#include "runtime/registry.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own, removed at the end.
class Scratch {
public:
    Scratch()
    {
        std::string pattern = (fs::temp_directory_path() / "bench-files-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
    }
    ~Scratch() { fs::remove_all(folder_); }
    std::string file(const char* name) const { return (folder_ / name).string(); }

private:
    fs::path folder_;
};

doc::FormDocument manyControls(int count)
{
    doc::FormDocument form;
    for (int i = 0; i < count; ++i)
        form.controls.push_back({.name = "Clock" + std::to_string(i), .classId = "Delvaro.Clock", .width = 3060,
                                 .height = 2895});
    return form;
}

doc::FormDocument manyProperties(int count)
{
    doc::FormDocument form;
    form.controls.push_back({.name = "Clock1", .classId = "Delvaro.Clock"});
    for (int i = 0; i < count; ++i)
        form.controls[0].properties.push_back({u"Key" + host::fromUtf8(std::to_string(i)), host::Long{i}});
    return form;
}

template <doc::FormDocument (*Make)(int)>
void BM_Load(benchmark::State& state)
{
    Scratch scratch;
    std::string file = scratch.file("form.json"), error;
    if (!doc::save(file, Make(static_cast<int>(state.range(0))), error)) state.SkipWithError(error.c_str());
    for (auto _ : state) {
        doc::FormDocument form;
        if (!doc::load(file, doc::PngPicture::fromPng, form, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(form);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
}
BENCHMARK(BM_Load<manyControls>)->Name("BM_LoadControls")->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load<manyProperties>)->Name("BM_LoadProperties")->Arg(40000)->Unit(benchmark::kMillisecond);

template <doc::FormDocument (*Make)(int)>
void BM_Save(benchmark::State& state)
{
    Scratch scratch;
    std::string file = scratch.file("form.json"), error;
    doc::FormDocument form = Make(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!doc::save(file, form, error)) state.SkipWithError(error.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Save<manyControls>)->Name("BM_SaveControls")->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save<manyProperties>)->Name("BM_SaveProperties")->Arg(40000)->Unit(benchmark::kMillisecond);

std::string registryOf(const Scratch& scratch, int classes)
{
    std::string file = scratch.file("registry.json");
    rt::updateRegistry(file, [&](std::vector<rt::RegisteredClass>& list) {
        for (int i = 0; i < classes; ++i) {
            rt::RegisteredClass c;
            c.name = "Gauge";
            c.clsid.data1 = static_cast<std::uint32_t>(i + 1);
            c.progId = "Bench.Gauge" + std::to_string(i);
            c.threadingModel = "Apartment";
            c.library = "/opt/controls/libgauge" + std::to_string(i) + ".so";
            list.push_back(std::move(c));
        }
    });
    return file;
}

// What creating a control costs in the registry: while its file is unchanged (written an
// hour ago), just after it was written (its text is read and compared, since the file could
// change again within the file system's time granularity), and after every change (a parse).
enum class Registry { Unchanged, JustWritten, ChangedEachTime };

template <Registry kind>
void BM_LookUp(benchmark::State& state)
{
    Scratch scratch;
    std::string file = registryOf(scratch, static_cast<int>(state.range(0)));
    if (kind == Registry::Unchanged)
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::string text;
    if (kind == Registry::ChangedEachTime) text = [&] { std::ifstream in(file); return std::string{std::istreambuf_iterator<char>(in), {}}; }();
    std::size_t digit = text.rfind("libgauge") + 8;
    for (auto _ : state) {
        if (kind == Registry::ChangedEachTime) {
            state.PauseTiming();
            text[digit] = text[digit] == '1' ? '2' : '1';  // in place: same inode, same size
            std::ofstream(file, std::ios::binary | std::ios::in) << text;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(rt::lookUpClass({file}, "bench.gauge12345"));
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
}
BENCHMARK(BM_LookUp<Registry::Unchanged>)->Name("BM_LookUpUnchangedRegistry")->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookUp<Registry::JustWritten>)->Name("BM_LookUpJustWrittenRegistry")->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookUp<Registry::ChangedEachTime>)->Name("BM_LookUpChangedRegistry")->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
