// Status codes, text encoding, colours and the shared font object.

#include <gtest/gtest.h>

#include <set>

#include "host/objects.h"
#include "host/status.h"
#include "tests/host/printers.h"
#include "host/types.h"

namespace host {
namespace {

TEST(Status, EachErrorHasItsOwnValueAndName)
{
    // False is a success code: succeeded accepts it and check does not throw for it, so a caller
    // who needs Ok itself has to compare.
    constexpr std::pair<Status, std::string_view> kCases[] = {
        {Status::Ok, "Ok"},
        {Status::False, "False"},
        {Status::Overflow, "Overflow"},
        {Status::DivisionByZero, "DivisionByZero"},
        {Status::InvalidArgument, "InvalidArgument"},
        {Status::TypeMismatch, "TypeMismatch"},
        {Status::MemberNotFound, "MemberNotFound"},
        {Status::BadParamCount, "BadParamCount"},
        {Status::UnknownName, "UnknownName"},
        {Status::Unexpected, "Unexpected"},
        {Status::NoInterface, "NoInterface"},
    };
    std::set<std::uint32_t> values;
    for (auto [status, name] : kCases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(statusName(status), name);
        EXPECT_EQ(succeeded(status), status == Status::Ok || status == Status::False);
        // insert reports false when the number is already in the set, so two statuses that share a
        // value fail here even if their names differ.
        EXPECT_TRUE(values.insert(static_cast<std::uint32_t>(status)).second) << "value reused";
    }
    // A number outside the enumeration still gets a printable name, so messages can be built from
    // whatever status arrives.
    EXPECT_EQ(statusName(static_cast<Status>(0x80001234)), "Unknown");
    // The exception's text is the status name, not a sentence.
    EXPECT_STREQ(Failure(Status::Overflow).what(), "Overflow");
    EXPECT_THROW(check(Status::TypeMismatch), Failure);
    EXPECT_NO_THROW(check(Status::False));
}

TEST(Text, Utf8RoundTripsAnyUnicode)
{
    // Each pair is converted both ways. U+1F550 takes four UTF-8 bytes but two UTF-16 units, D83D
    // and DD50, so the lengths of the two forms cannot be derived from each other.
    constexpr std::pair<std::string_view, std::u16string_view> kCases[] = {
        {"", u""},
        {"abc", u"abc"},
        {"\xC2\xB0", u"\u00B0"},             // degree sign
        {"[GMT +01] Roma", u"[GMT +01] Roma"},
        {"\xE2\x82\xAC", u"\u20AC"},         // euro sign
        {"\xF0\x9F\x95\x90", u"\U0001F550"},  // outside the basic plane: a surrogate pair
    };
    for (auto [utf8, utf16] : kCases) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(fromUtf8(utf8), utf16);
        EXPECT_EQ(toUtf8(utf16), utf8);
    }
}

TEST(Text, BadUtf8BecomesReplacementCharactersWithoutEatingText)
{
    // A broken sequence yields one replacement character, and reading resumes at the first byte
    // that cannot belong to it. E9 announces two more bytes, but the blank after it is not one of
    // them and is kept. The four bytes of F4 90 80 80 have the right shape but too high a value,
    // so together they give a single replacement.
    constexpr std::pair<std::string_view, std::u16string_view> kCases[] = {
        {"caf\xE9 au lait", u"caf\uFFFD au lait"},  // Latin-1 byte before ASCII
        {"\xC3(", u"\uFFFD("},
        {"a\xC2", u"a\uFFFD"},                      // cut short at the end
        {"\xB0x", u"\uFFFDx"},                      // stray continuation byte
        {"\xF4\x90\x80\x80!", u"\uFFFD!"},          // beyond U+10FFFF
        {"\xED\xA0\x80z", u"\uFFFDz"},              // an encoded surrogate
        {"\xC0\xAF", u"\uFFFD"},                    // overlong slash
    };
    for (auto [utf8, utf16] : kCases) {
        // These bytes are not valid UTF-8, so the trace shows them in GoogleTest's escaped form.
        SCOPED_TRACE(testing::PrintToString(std::string(utf8)));
        EXPECT_EQ(fromUtf8(utf8), utf16);
    }
    // A lone surrogate has no UTF-8 form of its own.
    EXPECT_EQ(toUtf8(u"a\xD800" u"b"), "a\xEF\xBF\xBD" "b");
    // A low half without a high half before it is replaced too, with the bytes EF BF BD, which are
    // U+FFFD.
    EXPECT_EQ(toUtf8(u"\xDC00"), "\xEF\xBF\xBD");
}

TEST(Color, SystemColoursAndChannels)
{
    // Red sits in the lowest byte, the reverse of the usual RRGGBB notation: 0x00336699 has red
    // 0x99 and blue 0x33.
    constexpr Color kRgb{0x00336699};
    EXPECT_EQ(kRgb.red(), 0x99);
    EXPECT_EQ(kRgb.green(), 0x66);
    EXPECT_EQ(kRgb.blue(), 0x33);
    EXPECT_FALSE(kRgb.isSystem());
    EXPECT_TRUE(system_color::ButtonFace.isSystem());
    EXPECT_EQ(system_color::ButtonFace.systemIndex(), 15u);
    EXPECT_EQ(system_color::WindowBackground.systemIndex(), 5u);

    // A plain colour needs a zero top byte. With the top bit set, the rest is a system colour
    // index up to 0x1E, so 0x8000001E is the last one accepted and 0x8000001F is refused.
    constexpr std::pair<std::uint32_t, bool> kValid[] = {
        {0x00000000, true}, {0x00FFFFFF, true}, {0x80000000, true}, {0x8000001E, true},
        {0x8000001F, false}, {0x01000000, false}, {0xFFFFFFFF, false},
    };
    for (auto [value, valid] : kValid) {
        SCOPED_TRACE(value);
        EXPECT_EQ(isValidColor(Color{value}), valid);
    }
}

TEST(Font, HoldersSeeEachOthersChangesAndListenersHearOnlyRealChanges)
{
    FontRef font = Font::make(u"Arial", 10);
    // Copies the reference, not the font: both names lead to one object, so a change made through
    // either is seen and heard through the other.
    FontRef other = font;
    int heard = 0;
    int token = font->addListener([&] { ++heard; });

    other->setSize(12);
    EXPECT_EQ(font->size(), 12);
    other->setSize(12);  // the same value notifies nothing
    other->setBold(true);
    // One call for the size and one for bold; setting size 12 a second time adds none.
    EXPECT_EQ(heard, 2);

    font->removeListener(token);
    other->setName(u"Courier New");
    // The new name is stored, as the next check shows, but the removed listener no longer counts
    // it.
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(font->name(), u"Courier New");
}

TEST(Font, AListenerMayRemoveItselfWhileNotified)
{
    Font font;
    int calls = 0;
    // Declared before the listener because the lambda captures it by reference; it holds the real
    // token by the time the first change calls the lambda.
    int token = 0;
    token = font.addListener([&] {
        ++calls;
        // The listener leaves the list while the font is still notifying, so the font's walk over
        // its listeners has to survive that change. The second setItalic then finds nobody to
        // call, and calls stays at 1.
        font.removeListener(token);
    });
    font.setItalic(true);
    font.setItalic(false);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace host
