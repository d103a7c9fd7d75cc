// The checked JSON reader: every fault of the text is refused with its line, column and a
// short reason, whatever the text holds, and values print short in messages.

#include "runtime/json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rt::json::Value;

// Feeds small inputs to rt::json::parse, excerpt and Path and compares the results with values
// written out by hand. A refused parse fills a SyntaxFault with the line, the column, the reason
// and whether the text merely ended too early. These limits are tiny so that a row can sit exactly
// on a limit or one past it. The tests share only constants and the helper below, so none depends
// on another.
constexpr rt::json::Limits kLimits{.maxDepth = 4, .maxStringBytes = 16};

// nested(2) is "[[]]", so nested(4) just fits kLimits and nested(5) breaks it at its fifth byte.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonReader, ParsesWithinTheLimits)
{
    rt::json::SyntaxFault fault;
    auto value = rt::json::parse(R"({"a": [1, {"b": "sixteen bytes.."}], "c": -2.5, "d": null})", kLimits, fault);
    ASSERT_TRUE(value) << fault.reason;
    EXPECT_EQ((*value)["a"][1]["b"], "sixteen bytes..");
    EXPECT_EQ((*value)["c"], -2.5);
    ASSERT_TRUE(rt::json::parse(nested(4), kLimits, fault)) << fault.reason;
}

TEST(JsonReader, RefusesEveryFaultWithItsPlace)
{
    const struct {
        const char* what;
        std::string text;
        std::size_t line, column;
        std::string said;
        bool truncated = false;
    } rows[] = {
        {"syntax", "{\n  \"a\": 1\n  \"b\": 2}", 3, 5, "not valid JSON: syntax error while parsing object"},
        {"truncated", "{\"a\": [1, 2", 1, 12, "not valid JSON", true},
        {"number beyond a double", R"({"version": 1e400, "classes": []})", 1, 17,
         "not valid JSON: the number 1e400 is out of range"},
        {"key twice", "{\"a\": {\"class\": 1,\n \"class\": 2}}", 2, 8, "the key \"class\" appears twice in a"},
        {"key twice in an array", R"([0, {"k": 1, "k": 2}])", 1, 16, "the key \"k\" appears twice in [1]"},
        {"too deep", nested(5), 1, 5, "arrays and objects nest deeper than the limit of 4 levels"},
        {"80 000 deep", nested(80000), 1, 5, "arrays and objects nest deeper than the limit of 4 levels"},
        {"long string", R"(["seventeen bytes.."])", 1, 20, "a string of 17 bytes is longer than the limit of 16"},
        {"long key", R"({"seventeen bytes..": 1})", 1, 20, "a key of 17 bytes is longer than the limit of 16"},
        {"bad UTF-8", "[\"\xC3\x28\"]", 1, 4, "not valid JSON: syntax error while parsing value - invalid string: ill-formed UTF-8"},
        {"empty", "", 1, 1, "not valid JSON", true},
        {"a fault at the first byte, newlines after it", "@\n\n\n", 1, 1, "not valid JSON: syntax error"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        rt::json::SyntaxFault fault;
        EXPECT_FALSE(rt::json::parse(row.text, kLimits, fault));
        EXPECT_EQ(fault.line, row.line);
        EXPECT_EQ(fault.column, row.column);
        // Rows give only the start of the reason: rfind from position 0 matches at the front or
        // not at all.
        EXPECT_EQ(fault.reason.rfind(row.said, 0), 0u) << fault.reason;
        EXPECT_EQ(fault.truncated, row.truncated);
    }
}

// A reason quotes at most a short piece of the text, however long the offending token.
TEST(JsonReader, ReasonsStayShort)
{
    // The string limit is raised past 100000 bytes so that the long string fails on its control
    // character and not on its length.
    rt::json::Limits roomy{.maxDepth = 4, .maxStringBytes = 1 << 20};
    for (const std::string& text : {"[\"" + std::string(100000, 'a') + "\x01\"]", "[1" + std::string(100000, '0') + "e999]",
                                    "[tru" + std::string(100000, 'e') + "]"}) {
        rt::json::SyntaxFault fault;
        EXPECT_FALSE(rt::json::parse(text, roomy, fault));
        EXPECT_LT(fault.reason.size(), 220u) << fault.reason;
    }
}

TEST(JsonReader, ExcerptsAreShortAndNeverRecurse)
{
    Value deep = Value::array();
    Value* at = &deep;
    for (int i = 0; i < 100000; ++i) at = &at->emplace_back(Value::array());
    // Strings are cut after at most 40 bytes. After 39 x's the two-byte é would take bytes 40 and
    // 41, so the cut falls back to 39.
    const struct {
        Value value;
        std::string shown;
    } rows[] = {
        {5, "5"},
        {-2.5, "-2.5"},
        {true, "true"},
        {nullptr, "null"},
        {"text \"quoted\"", R"("text \"quoted\"")"},
        {std::string(100, 'x'), "\"" + std::string(40, 'x') + "...\""},
        {std::string(39, 'x') + "\u00e9 and more", "\"" + std::string(39, 'x') + "...\""},  // never half a character
        {Value::array({1, 2, 3}), "an array of 3 elements"},
        {Value::object({{"a", 1}}), "an object of 1 field"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown);
        EXPECT_EQ(rt::json::excerpt(row.value), row.shown);
    }
    EXPECT_EQ(rt::json::excerpt(deep), "an array of 1 element");  // a copy would recurse, so none is made
}

TEST(JsonReader, PathsNameWhereAnExceptionLeftTheWalk)
{
    rt::json::Path path(", ");
    EXPECT_EQ(path.text(), "");
    try {
        // A Place keeps its element in the path for as long as it lives, and unwinding destroys
        // value before controls. So text() ends up empty, while unwoundFrom() must still hold the
        // whole path as it stood at the throw.
        rt::json::Path::Place controls(path, "controls[3]");
        controls.rename("controls[3] \"Clock4\"");
        rt::json::Path::Place value(path, "value");
        EXPECT_EQ(path.text(), "controls[3] \"Clock4\", value");
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(path.text(), "");
    EXPECT_EQ(path.unwoundFrom(), "controls[3] \"Clock4\", value");
}

}  // namespace
