// Identifier text: parsing and printing.

#include "runtime/guid.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Guid, ParsesAnyCaseWithOrWithoutBracesAndPrintsUpperCaseWithBraces)
{
    constexpr Guid kId = guid("{65955E82-00AB-11D4-9842-00A0C96F7F74}");
    // The first group is read as one 32-bit number, and data4[7] is the last byte of the text, the
    // two digits 74 in hex.
    EXPECT_EQ(kId.data1, 0x65955E82u);
    EXPECT_EQ(kId.data4[7], 0x74);
    EXPECT_EQ(kId.toString(), "{65955E82-00AB-11D4-9842-00A0C96F7F74}");
    for (std::string_view text : {"{65955E82-00AB-11D4-9842-00A0C96F7F74}",
                                  "65955e82-00ab-11d4-9842-00a0c96f7f74",
                                  "{65955e82-00AB-11d4-9842-00A0C96F7F74}"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Guid::parse(text), kId);
    }
    // Each text breaks one rule: nothing at all, empty braces, no closing brace, one digit short,
    // G as a digit, a plus sign for a hyphen, no hyphens, a character after the closing brace, and
    // round brackets. All must give nullopt, not a partly filled Guid.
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

}  // namespace
}  // namespace rt
