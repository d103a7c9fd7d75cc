// Kill -9 at any moment of a save: a child process saves a form document (or registers a
// class) and is killed after a random delay; the file is then always the old version or the
// new one, complete, and the next save leaves no temporary file behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "container/document/form_document.h"
#include "runtime/atomic_file.h"
#include "runtime/registry.h"
#include "tests/document/document_files.h"

namespace {

using Clock = std::chrono::steady_clock;
using doc::FormDocument;

constexpr int kKills = 100;

enum class Ending { Finished, Killed };

// Runs work in a child process and kills it with SIGKILL after delay.
Ending runAndKill(const std::function<void()>& work, std::chrono::microseconds delay)
{
    pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Ending::Finished : Ending::Killed;
}

// How long work takes in a child from fork to exit, to spread the kills over all of it.
std::chrono::microseconds durationInAChild(const std::function<void()>& work)
{
    auto start = Clock::now();
    pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
}

class KillAtAnyPoint : public doc_test::DocumentFiles {
protected:
    // Whether the folder holds a temporary file of base.
    bool temporaryLeft(const std::string& base) const
    {
        for (const std::string& name : files())
            if (rt::isTemporaryOf(name, base)) return true;
        return false;
    }

    std::mt19937 random_{std::random_device{}()};
};

// Two versions of a form of some size, so that a save takes long enough to be hit in
// every step: writing the text, flushing it, renaming.
FormDocument version(int which)
{
    FormDocument form;
    form.caption = "version " + std::to_string(which);
    for (int i = 0; i < 300; ++i) {
        form.controls.push_back({.name = "Clock" + std::to_string(i), .classId = "Delvaro.Clock",
                                 .left = static_cast<host::Single>(which), .width = 3060, .height = 2895});
        form.controls.back().properties = {{u"FusoOrario", host::Integer{static_cast<host::Integer>(which)}},
                                           {u"ZonaFusoOrario", host::String(u"[GMT +01] Roma")}};
    }
    return form;
}

TEST_F(KillAtAnyPoint, ADocumentIsAlwaysTheOldOrTheNewVersion)
{
    const std::string file = path("form.json");
    std::string texts[2], error;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(doc::serialize(version(i), texts[i], error)) << error;
    ASSERT_TRUE(doc::save(file, version(0), error)) << error;

    auto saving = [&](int which) { return [&file, which] { std::string e; doc::save(file, version(which), e); }; };
    auto span = durationInAChild(saving(1));
    std::uniform_int_distribution<long> delay(0, span.count() * 3 / 2);
    int finished = 0, interrupted = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " of saves taking " + std::to_string(span.count()) + " us");
        const std::string before = read(file);
        const int next = before == texts[0] ? 1 : 0;
        Ending ending = runAndKill(saving(next), std::chrono::microseconds(delay(random_)));
        const std::string after = read(file);
        ASSERT_TRUE(after == before || after == texts[next]) << "a mix of both, " << after.size() << " bytes";
        if (ending == Ending::Finished) {
            ++finished;
            ASSERT_EQ(after, texts[next]);
        }
        interrupted += temporaryLeft("form.json");

        ASSERT_TRUE(doc::save(file, version(next), error)) << error;
        ASSERT_FALSE(temporaryLeft("form.json")) << "a temporary file outlived the next save";
        ASSERT_EQ(read(file), texts[next]);
    }
    RecordProperty("finished", finished);
    RecordProperty("killedWithATemporaryFile", interrupted);
    std::printf("document: %d of %d saves finished, %d killed while their temporary file existed\n", finished,
                kKills, interrupted);
}

TEST_F(KillAtAnyPoint, ARegistryIsAlwaysTheOldOrTheNewVersion)
{
    const std::string file = path("registry.json");
    auto entry = [](int i) {
        rt::RegisteredClass c;
        c.name = "Gauge";
        c.clsid = rt::guid("{0C1D2E3F-4A5B-4C6D-8E7F-000000000000}");
        c.clsid.data1 = static_cast<std::uint32_t>(i);
        c.progId = "Test.Gauge" + std::to_string(i);
        c.threadingModel = "Apartment";
        c.library = "/opt/controls/libgauge" + std::to_string(i) + ".so";
        return c;
    };
    auto registering = [&](int i) {
        return [&file, &entry, i] {
            rt::updateRegistry(file, [&](std::vector<rt::RegisteredClass>& classes) { rt::addClasses(classes, {entry(i)}); });
        };
    };
    // Some hundreds of classes, so that each write takes a while.
    rt::updateRegistry(file, [&](std::vector<rt::RegisteredClass>& classes) {
        for (int i = 0; i < 200; ++i) rt::addClasses(classes, {entry(i)});
    });
    auto span = durationInAChild(registering(100000));
    std::uniform_int_distribution<long> delay(0, span.count() * 3 / 2);
    int finished = 0, interrupted = 0;
    int next = 1000;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " of registrations taking " + std::to_string(span.count()) + " us");
        std::size_t before = rt::readRegistry(file).size();
        Ending ending = runAndKill(registering(next), std::chrono::microseconds(delay(random_)));
        std::vector<rt::RegisteredClass> after;
        ASSERT_NO_THROW(after = rt::readRegistry(file));
        ASSERT_TRUE(after.size() == before || after.size() == before + 1) << after.size() << " after " << before;
        if (ending == Ending::Finished) {
            ++finished;
            ASSERT_EQ(after.size(), before + 1);
        }
        interrupted += temporaryLeft("registry.json");

        registering(next + 1)();  // the next registration
        ASSERT_FALSE(temporaryLeft("registry.json")) << "a temporary file outlived the next registration";
        ASSERT_NE(rt::findClass(rt::readRegistry(file), "Test.Gauge" + std::to_string(next + 1)), nullptr);
        next += 2;
    }
    RecordProperty("finished", finished);
    RecordProperty("killedWithATemporaryFile", interrupted);
    std::printf("registry: %d of %d registrations finished, %d killed while their temporary file existed\n", finished,
                kKills, interrupted);
}

}  // namespace
