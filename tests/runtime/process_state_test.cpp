// The runtime's process-wide state used from several threads at once: the registry path,
// the module counts behind DllCanUnloadNow, and reference counts of instances handed from
// thread to thread. Under ThreadSanitizer (scripts/test.sh --tsan) any access that is not
// synchronised shows here.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/server.h"
#include "tests/support/test_control.h"

namespace {

using host::Status;

constexpr int kThreads = 4;

template <typename Work>
void onThreads(Work work)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(work, t);
    for (std::thread& thread : threads) thread.join();
}

TEST(ProcessWideState, TheRegistryPathIsSetAndReadFromManyThreads)
{
    // Long enough to live on the heap, so that a torn copy would show.
    const std::string paths[] = {"/tmp/" + std::string(200, 'a') + "/registry.json",
                                 "/tmp/" + std::string(300, 'b') + "/registry.json"};
    rt::setRegistryPath(paths[0]);
    std::atomic<int> strange{0};
    onThreads([&](int t) {
        for (int i = 0; i < 2000; ++i) {
            if ((i + t) % 3 == 0) rt::setRegistryPath(paths[i % 2]);
            std::string seen = rt::registryPath();
            if (seen != paths[0] && seen != paths[1]) ++strange;
        }
    });
    EXPECT_EQ(strange, 0);
    rt::setRegistryPath("");
    EXPECT_EQ(rt::registryPath(), rt::userRegistryPath());
}

TEST(ProcessWideState, InstancesMadeAndReleasedOnManyThreadsAreCounted)
{
    using testing_support::kGaugeClass;
    using testing_support::kGaugeModule;
    // Each thread makes instances and a class factory lock; half of the instances it hands
    // to the next thread, which releases them.
    std::mutex handed;
    std::vector<rt::Ref<rt::Control>> shared;
    std::atomic<int> failures{0};
    onThreads([&](int) {
        rt::Ref<rt::ClassFactory> factory;
        if (host::failed(rt::getClassObject(kGaugeModule, kGaugeClass.clsid, rt::ClassFactory::iid, factory.put())))
            ++failures;
        for (int i = 0; i < 200; ++i) {
            rt::Ref<rt::Control> control;
            if (host::failed(factory->createInstance(rt::Control::iid, control.put())) || !control) ++failures;
            if (i % 17 == 0 && host::failed(factory->lockServer(true))) ++failures;
            if (i % 2 == 0) {
                std::lock_guard lock(handed);
                shared.push_back(std::move(control));
            }
            if (rt::canUnloadNow(kGaugeModule) != Status::False) ++failures;
            if (i % 17 == 0 && host::failed(factory->lockServer(false))) ++failures;
            std::lock_guard lock(handed);
            if (shared.size() > 8) shared.erase(shared.begin(), shared.begin() + 4);
        }
    });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(rt::canUnloadNow(kGaugeModule), Status::False);  // what is still handed on lives
    shared.clear();
    EXPECT_EQ(rt::canUnloadNow(kGaugeModule), Status::Ok);
}

}  // namespace
