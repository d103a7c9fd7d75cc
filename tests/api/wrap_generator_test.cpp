// The generator of `ctlhost wrap` on type information it must refuse, each with the place
// and the fault, and the naming rule on the names that clash with the base classes.

#include <gtest/gtest.h>

#include <string>

#include "apps/ctlhost/wrap_generator.h"

namespace {

using ctlhost::wrap::generate;
using ctlhost::wrap::Output;
using ctlhost::wrap::qtName;
using ctlhost::wrap::Request;

// Wraps the given array texts in the smallest type information used here, for a class Meter. They
// are spliced in as they are, so a test can pass a faulty entry and have just that one thing
// wrong.
std::string classWith(const std::string& members, const std::string& events = "[]")
{
    return R"({"class":{"name":"Meter","progId":"Gauges.Meter"},"members":)" + members + R"(,"events":)" + events + "}";
}

TEST(WrapGenerator, RefusesTypeInformationItCannotWrapAndSaysWhere)
{
    // Each row holds one fault and the part of the message that must name its place. Indexes in
    // the messages count from 0, so "members[1]" is the second entry.
    struct Row {
        const char* what;
        std::string json;
        const char* error;  // a part of the message
    };
    // The ProgID row holds a quote after JSON decoding, and the message shows it escaped again. In
    // the row with two members, "Level" becomes "level" under the naming rule and so meets the
    // method already spelled that way.
    const Row rows[] = {
        {"not JSON", "{", "line 1"},
        {"no class", R"({"members":[],"events":[]})", "no field \"class\""},
        {"no members", R"({"class":{"name":"Meter","progId":"Gauges.Meter"},"events":[]})", "no field \"members\""},
        {"a ProgID that would end its string literal",
         R"({"class":{"name":"Meter","progId":"Gauges\"); evil(\"x"},"members":[],"events":[]})",
         "class.progId: \"Gauges\\\"); evil(\\\"x\" is not a ProgID"},
        {"a type without a Qt type",
         classWith(R"([{"name":"Level","kind":"get","type":"Variant","params":[],"help":""}])"),
         "members[0]: type \"Variant\" has no Qt type"},
        {"a name that is no C++ name",
         classWith(R"([{"name":"Le vel","kind":"get","type":"Integer","params":[],"help":""}])"),
         "members[0]: \"Le vel\" is not a C++ name"},
        {"an unknown kind", classWith(R"([{"name":"Level","kind":"poke","type":"Integer","params":[],"help":""}])"),
         "members[0].kind: \"poke\""},
        {"byRef not a boolean",
         classWith(R"([{"name":"Go","kind":"method","type":"void","params":[{"name":"a","type":"Integer","byRef":1}],"help":""}])"),
         "members[0].params[0].byRef"},
        {"two members with one Qt name",
         classWith(R"([{"name":"Level","kind":"get","type":"Integer","params":[],"help":""},
                       {"name":"level","kind":"method","type":"void","params":[],"help":""}])"),
         "method level: its Qt name level is also that of property Level"},
        {"a read and a write of different types",
         classWith(R"([{"name":"Level","kind":"get","type":"Integer","params":[],"help":""},
                       {"name":"Level","kind":"put","type":"void","params":[{"name":"v","type":"String","byRef":false}],"help":""}])"),
         "members[1]: its write and its read have different types"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Request, output and error are made anew for each row, so a message left by an earlier
        // row cannot satisfy a later one.
        Request request{.typeInfo = row.json, .headerInclude = "meter.h"};
        Output output;
        std::string error;
        EXPECT_FALSE(generate(request, output, error));
        // Only a part is matched, so the wording around it may change; the full message is printed
        // on failure.
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
}

TEST(WrapGenerator, NamesFollowOneRule)
{
    // The reserved names are given by hand, which keeps this test independent of what the real
    // base classes declare.
    const std::set<std::string> reserved{"font", "setFont", "click", "height", "setHeight", "update"};
    struct Row {
        const char* control;
        const char* qt;
    };
    // "FMod" loses only its first capital, and "i" is already in lower case. "Class" is not in the
    // reserved set: its lower-case form is refused as a keyword, so it gets the prefix as well.
    const Row rows[] = {
        {"ZonaFusoOrario", "zonaFusoOrario"}, {"FMod", "fMod"},        {"i", "i"},
        {"Font", "controlFont"},              {"Click", "controlClick"}, {"Height", "controlHeight"},
        {"Update", "controlUpdate"},          {"Class", "controlClass"},  // a C++ keyword
    };
    for (const Row& row : rows) EXPECT_EQ(qtName(row.control, reserved), row.qt) << row.control;
}

// Help texts become doc comments with Doxygen's special characters escaped, so that no text
// of a control ends a comment or starts a command.
TEST(WrapGenerator, HelpTextsAreEscapedDocComments)
{
    // The text is decoded twice over: the raw string keeps the backslashes, then JSON turns the
    // doubled one into a single backslash and \n into a line break.
    Request request{
        .typeInfo = classWith(R"([{"name":"Level","kind":"get","type":"Integer","params":[],"help":"A <b> & \\c */ @see\nsecond line"}])"),
        .headerInclude = "meter.h"};
    Output output;
    std::string error;
    ASSERT_TRUE(generate(request, output, error)) << error;
    EXPECT_NE(output.header.find("    /// A \\<b\\> \\& \\\\c */ \\@see\n    /// second line\n"), std::string::npos)
        << output.header;
}

}  // namespace

namespace {

// The QML item of a class has the widget class's members, by the same names, over the item
// base, registered under the C++ class's name (which may differ from the control's), and
// keeps a method with by-reference arguments out of QML.
TEST(WrapGenerator, TheQmlItemHasTheWidgetsMembersUnderTheClassName)
{
    // Level has a read and a write, which must merge into one property; Swap has a by-reference
    // argument; Overload is an event.
    const std::string json = classWith(
        R"([{"name":"Level","kind":"get","type":"Integer","params":[],"help":""},
            {"name":"Level","kind":"put","type":"void","params":[{"name":"v","type":"Integer","byRef":false}],"help":""},
            {"name":"Swap","kind":"method","type":"void","params":[{"name":"a","type":"Double","byRef":true}],"help":""}])",
        R"([{"name":"Overload","help":""}])");
    Request widget{.typeInfo = json, .className = "Gauge", .headerInclude = "gauge.h"};
    // Copied from the widget's request, so quickItem is the only difference between the two
    // outputs.
    Request item = widget;
    item.quickItem = true;
    Output widgetOut, itemOut;
    std::string error;
    ASSERT_TRUE(generate(widget, widgetOut, error)) << error;
    ASSERT_TRUE(generate(item, itemOut, error)) << error;

    // The texts are matched exactly, spacing included. Swap has type void in the type information,
    // yet its C++ form returns bool for success.
    for (const char* member : {"Q_PROPERTY(int level READ level WRITE setLevel NOTIFY levelChanged)",
                               "void overload();", "bool swap(double& a);"}) {
        SCOPED_TRACE(member);
        EXPECT_NE(widgetOut.header.find(member), std::string::npos);
        EXPECT_NE(itemOut.header.find(member), std::string::npos);
    }
    // The control's own name is Meter, so finding Gauge here shows that className decides the
    // name.
    EXPECT_NE(itemOut.header.find("QML_NAMED_ELEMENT(Gauge)"), std::string::npos) << itemOut.header;
    EXPECT_NE(itemOut.header.find("class Gauge : public quickhost::TypedItem"), std::string::npos);
    EXPECT_NE(itemOut.header.find("explicit Gauge(QQuickItem* parent = nullptr);"), std::string::npos);
    // The text stops at the opening parenthesis, so the arguments given to the base are left open.
    EXPECT_NE(itemOut.source.find("Gauge::Gauge(QQuickItem* parent) : quickhost::TypedItem("), std::string::npos);
    // The item still declares swap, as the loop above checked, but without the macro that would
    // let QML call it. Finding the same text in the widget's header shows that the search string
    // itself is right.
    EXPECT_EQ(itemOut.header.find("Q_INVOKABLE bool swap"), std::string::npos);
    EXPECT_NE(widgetOut.header.find("Q_INVOKABLE bool swap"), std::string::npos);
    EXPECT_EQ(widgetOut.header.find("QML_NAMED_ELEMENT"), std::string::npos);
}

}  // namespace
