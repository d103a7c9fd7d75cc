// The in-memory property bag's store-only-when-different rule.

#include <gtest/gtest.h>

#include "container/bag/memory_bag.h"

namespace {

using host::Variant;

// Each row writes one value against its default and checks whether the bag kept it. Numbers
// compare by value across types, so I2 255 equals I4 255 and Boolean True equals -1. Text must
// match exactly, including case, and neither text against a number nor empty text against an empty
// Variant counts as equal. In the R4 rounding row, 0.1f widens to about 0.100000001, which is not
// the double 0.1, while 0.5 is exact in both types.
TEST(MemoryBag, StoresOnlyValuesThatDifferFromTheirDefault)
{
    // This is a separate object from the font written in the "same font attributes" row, so
    // equality there has to come from the attributes and not from the pointer.
    auto font = host::Font::make(u"Arial", 12, true);
    struct Case {
        const char* what;
        Variant value, defaultValue;
        bool stored;
    } cases[] = {
        {"I2 and I4", Variant(host::Integer{255}), Variant(host::Long{255}), false},
        {"I4 and R8", Variant(host::Long{255}), Variant(255.0), false},
        {"R4 and R8", Variant(host::Single{0.5f}), Variant(0.5), false},
        {"R4 rounding", Variant(host::Single{0.1f}), Variant(0.1), true},
        {"Bool and I2", Variant(host::Boolean::True), Variant(host::Integer{-1}), false},
        {"Bool", Variant(host::Boolean::False), Variant(host::Boolean::True), true},
        {"different numbers", Variant(host::Long{256}), Variant(host::Integer{255}), true},
        {"text", Variant(u"Roma"), Variant(u"Roma"), false},
        {"text case", Variant(u"roma"), Variant(u"Roma"), true},
        {"text and number", Variant(u"255"), Variant(host::Long{255}), true},
        {"empty text", Variant(u""), Variant(), true},
        {"same font attributes", Variant(host::ObjectRef(host::Font::make(u"Arial", 12, true))),
         Variant(host::ObjectRef(font)), false},
        {"other font", Variant(host::ObjectRef(host::Font::make(u"Arial", 12))),
         Variant(host::ObjectRef(font)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bag per row keeps the entry count at 0 or 1, whatever the row before it did.
        bag::MemoryBag bag;
        // Skipping a value equal to its default still answers Ok, so the status alone does not
        // tell whether anything was stored.
        EXPECT_EQ(bag.writeProperty(u"Key", c.value, c.defaultValue), host::Status::Ok);
        EXPECT_EQ(bag.entries().size(), c.stored ? 1u : 0u);
        Variant read;
        bag.readProperty(u"Key", c.defaultValue, read);
        // A skipped value reads back as the default passed to the read, and not necessarily in the
        // type that was written.
        EXPECT_TRUE(bag::sameValue(read, c.stored ? c.value : c.defaultValue));
    }
}

TEST(MemoryBag, KeepsFirstWriteOrderAndDropsAValueWrittenBackToDefault)
{
    bag::MemoryBag bag;
    bag.writeProperty(u"A", Variant(host::Long{1}), Variant(host::Long{0}));
    bag.writeProperty(u"B", Variant(u"x"), Variant(u""));
    bag.writeProperty(u"a", Variant(host::Long{2}), Variant(host::Long{0}));  // keys ignore case
    EXPECT_EQ(bag.entries(), (std::vector<bag::Entry>{{u"A", Variant(host::Long{2})}, {u"B", Variant(u"x")}}));
    // A double 0 equals the Long default 0, so this write removes the entry stored earlier and B
    // moves to the front.
    bag.writeProperty(u"A", Variant(0.0), Variant(host::Long{0}));
    EXPECT_EQ(bag.entries(), (std::vector<bag::Entry>{{u"B", Variant(u"x")}}));

    Variant read;
    bag.readProperty(u"Missing", Variant(host::Integer{7}), read);
    EXPECT_EQ(read, Variant(host::Integer{7}));
    // The default here is an empty Variant, so "x" can only come from the entry stored under "B".
    bag.readProperty(u"b", Variant(), read);
    EXPECT_EQ(read, Variant(u"x"));
}

// A bag made from a list of entries holds what setting each in turn would: a key given
// again (in any case) keeps its first place and takes the later value.
TEST(MemoryBag, FromEntriesKeepsTheFirstPlaceAndTheLastValueOfAKey)
{
    bag::MemoryBag bag({{u"A", Variant(host::Long{1})}, {u"B", Variant(u"x")}, {u"a", Variant(host::Long{2})},
                        {u"C", Variant(true)}, {u"b", Variant(u"y")}});
    EXPECT_EQ(bag.entries(), (std::vector<bag::Entry>{{u"A", Variant(host::Long{2})}, {u"B", Variant(u"y")},
                                                      {u"C", Variant(true)}}));
}

// The bag must keep its own copy of the font: growing the original to 30 after the write leaves
// the saved size at 12.
TEST(MemoryBag, SavesAFontAsItIsAtTheWrite)
{
    auto font = host::Font::make(u"Arial", 12);
    bag::MemoryBag bag;
    bag.writeProperty(u"Font", Variant(host::ObjectRef(font)), Variant());
    font->setSize(30);
    const auto& saved = static_cast<const host::Font&>(*bag.find(u"Font")->value.object());
    EXPECT_EQ(saved.size(), 12);
}

}  // namespace
