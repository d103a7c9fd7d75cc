// The one rule for names without regard to case: ASCII letters fold, nothing else does.

#include <gtest/gtest.h>

#include <string>

#include "host/ascii.h"

namespace {

TEST(AsciiCase, OnlyTheLettersAToZFoldTogether)
{
    struct Row {
        std::u16string a, b;
        bool equal;
        const char* what;
    };
    const Row rows[] = {
        {u"Delvaro.Clock", u"DELVARO.CLOCK", true, "letters in any case"},
        {u"UserControl_Resize", u"usercontrol_resize", true, "digits and punctuation as they are"},
        {u"", u"", true, "nothing"},
        {u"Arial", u"Arial ", false, "another length"},
        {u"[", u"{", false, "neighbours of the letters do not fold"},
        {u"@", u"`", false, "nor these"},
        {u"\u00E9", u"\u00C9", false, "no letter beyond ASCII folds"},
        {u"K", u"\u212A", false, "the Kelvin sign is no K"},
        {u"i", u"\u0130", false, "nor is a dotted capital I"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(host::equalsIgnoringAsciiCase(row.a, row.b), row.equal);
        EXPECT_EQ(host::equalsIgnoringAsciiCase(row.b, row.a), row.equal);
    }
}

// Tables spell names in narrow ASCII; callers hand wide Strings.
TEST(AsciiCase, ANarrowAndAWideTextCompareByTheSameRule)
{
    EXPECT_TRUE(host::equalsIgnoringAsciiCase(std::string_view("TimerStart"), std::u16string_view(u"timerstart")));
    EXPECT_TRUE(host::equalsIgnoringAsciiCase(std::u16string_view(u"HOURCOLOR"), std::string_view("HourColor")));
    EXPECT_FALSE(host::equalsIgnoringAsciiCase(std::string_view("Hours"), std::u16string_view(u"Hour")));
    // A byte past ASCII is part of a UTF-8 sequence, never a character of its own.
    EXPECT_FALSE(host::equalsIgnoringAsciiCase(std::string_view("\xE9"), std::u16string_view(u"\u00E9")));
    EXPECT_TRUE(host::equalsIgnoringAsciiCase(std::string_view("caf\xC3\xA9"), std::string_view("CAF\xC3\xA9")));
    static_assert(host::equalsIgnoringAsciiCase(std::string_view("Ok"), std::string_view("OK")));
}

}  // namespace
