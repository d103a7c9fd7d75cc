// The per-thread slots shared by the modules of a process.

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "runtime/server.h"

namespace rt {
namespace {

TEST(ThreadData, SlotsAreKeptPerThreadUntilReleased)
{
    threadSlot("test.value") = std::make_shared<int>(7);
    // A new thread finds the slot of the same name empty, and looking there leaves this thread's 7
    // alone.
    std::thread([] { EXPECT_EQ(threadSlot("test.value"), nullptr); }).join();
    ASSERT_NE(threadSlot("test.value"), nullptr);
    EXPECT_EQ(*std::static_pointer_cast<int>(threadSlot("test.value")), 7);

    // A slot whose release fills another slot: that one goes too.
    struct LooksBack {
        // This runs while releaseThreadData is already emptying slots, so one pass over them would
        // leave test.other behind.
        ~LooksBack() { threadSlot("test.other") = std::make_shared<int>(2); }
    };
    threadSlot("test.looksBack") = std::make_shared<LooksBack>();
    releaseThreadData();
    EXPECT_EQ(threadSlot("test.value"), nullptr);
    EXPECT_EQ(threadSlot("test.looksBack"), nullptr);
    EXPECT_EQ(threadSlot("test.other"), nullptr);
    // Releasing again with no slot filled must do no harm.
    releaseThreadData();
}

TEST(ThreadData, AThreadThatEndsReleasesItsSlotsSafely)
{
    struct LooksBack {
        bool* released;
        ~LooksBack()
        {
            threadSlot("test.other") = std::make_shared<int>(1);
            *released = true;
        }
    };
    bool released = false;
    // Nothing in the thread asks for a release: its end alone must run the destructor, before join
    // returns and the flag is read.
    std::thread([&] { threadSlot("test.looksBack") = std::make_shared<LooksBack>(&released); }).join();
    EXPECT_TRUE(released);
}

}  // namespace
}  // namespace rt
