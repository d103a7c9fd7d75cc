// Identifier text, and the per-thread slots shared by the modules of a process.

#include "runtime/guid.h"

#include <gtest/gtest.h>

#include <thread>

#include "runtime/server.h"

namespace rt {
namespace {

TEST(Guid, ParsesAnyCaseWithOrWithoutBracesAndPrintsUpperCaseWithBraces)
{
    constexpr Guid kId = guid("{65955E82-00AB-11D4-9842-00A0C96F7F74}");
    EXPECT_EQ(kId.data1, 0x65955E82u);
    EXPECT_EQ(kId.data4[7], 0x74);
    EXPECT_EQ(kId.toString(), "{65955E82-00AB-11D4-9842-00A0C96F7F74}");
    for (std::string_view text : {"{65955E82-00AB-11D4-9842-00A0C96F7F74}",
                                  "65955e82-00ab-11d4-9842-00a0c96f7f74",
                                  "{65955e82-00AB-11d4-9842-00A0C96F7F74}"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Guid::parse(text), kId);
    }
    for (std::string_view text : {"", "{}", "{65955E82-00AB-11D4-9842-00A0C96F7F74",
                                  "65955E82-00AB-11D4-9842-00A0C96F7F7",
                                  "65955E82-00AB-11D4-9842-00A0C96F7F7G",
                                  "65955E82+00AB-11D4-9842-00A0C96F7F74",
                                  "65955E8200AB11D4984200A0C96F7F74",
                                  "{65955E82-00AB-11D4-9842-00A0C96F7F74}x",
                                  "(65955E82-00AB-11D4-9842-00A0C96F7F74)"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Guid::parse(text), std::nullopt);
    }
}

TEST(ThreadData, SlotsAreKeptPerThreadUntilReleased)
{
    threadSlot("test.value") = std::make_shared<int>(7);
    std::thread([] { EXPECT_EQ(threadSlot("test.value"), nullptr); }).join();
    ASSERT_NE(threadSlot("test.value"), nullptr);
    EXPECT_EQ(*std::static_pointer_cast<int>(threadSlot("test.value")), 7);

    // A slot whose release fills another slot: that one goes too.
    struct LooksBack {
        ~LooksBack() { threadSlot("test.other") = std::make_shared<int>(2); }
    };
    threadSlot("test.looksBack") = std::make_shared<LooksBack>();
    releaseThreadData();
    EXPECT_EQ(threadSlot("test.value"), nullptr);
    EXPECT_EQ(threadSlot("test.looksBack"), nullptr);
    EXPECT_EQ(threadSlot("test.other"), nullptr);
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
    std::thread([&] { threadSlot("test.looksBack") = std::make_shared<LooksBack>(&released); }).join();
    EXPECT_TRUE(released);
}

}  // namespace
}  // namespace rt
