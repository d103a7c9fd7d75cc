// The script interpreter end to end: commands in, JSON lines out, with controls created
// through an injected resolver instead of the registry.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "container/script/interpreter.h"
#include "runtime/server.h"
#include "tests/headless/pump_control.h"
#include "tests/support/test_control.h"

namespace {

using host::Status;
using Lines = std::vector<std::string>;

// Feeds short command scripts to the interpreter and compares the JSON lines it prints with
// literal text or with parsed fields. Most tests go through runScript: text enters by one stream,
// the printed lines and run's result come back together, and resolve supplies the two control
// classes a script can create here. A new interpreter is built per call, so controls and names do
// not carry over between scripts. Inside a script order matters: commands act on the current
// control, which new and use select. The word, value and Single tests call the script helpers
// directly, without an interpreter.
host::Status resolve(std::string_view progId, rt::Ref<rt::Control>& control, std::string& error)
{
    // The ProgID must match exactly. On a match createInstance's own status is returned and error
    // stays as the caller passed it.
    if (progId == "Test.Gauge")
        return rt::createInstance(testing_support::kGaugeModule, testing_support::kGaugeClass,
                                  rt::Control::iid, control.put());
    if (progId == "Test.Pump")
        return rt::createInstance(headless_test::kPumpModule, headless_test::kPumpClass,
                                  rt::Control::iid, control.put());
    // This text comes out as "message" in the interpreter's error line, and the status below it as
    // "error" and "status"; the failure test checks both for Test.Nothing.
    error = "no class '" + std::string(progId) + "'";
    return Status::ClassNotRegistered;
}

// ok is what run returned: false as soon as one command of the script failed, even if later ones
// worked. The lines hold no newline characters.
struct Output {
    Lines lines;
    bool ok = false;
};

Output runScript(const std::string& text)
{
    // Both streams are declared before the interpreter, so they outlive it and are still valid
    // while it is destroyed.
    std::ostringstream out;
    std::istringstream in(text);
    Output run;
    {
        // The inner block ends the interpreter, and with it the controls it holds, before the
        // output is read. Whatever were printed during that teardown would be part of the lines.
        script::Interpreter interpreter(resolve, out);
        run.ok = interpreter.run(in);
    }
    std::istringstream lines(out.str());
    // getline drops the newline and yields no empty entry after the last one, so the size of lines
    // is the number of lines printed.
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    return run;
}

TEST(Script, DrivesTheGaugeThroughItsDispatchInterface)
{
    // Creating a control prints nothing. The later commands print one line apiece, and click's is
    // the event itself; the two puts of Level add a propertyChanged line before their own, because
    // the control raises it while the put is still running. The # after "put Limit 500" starts a
    // comment, while the one inside the quoted caption is text.
    Output run = runScript(R"(new Test.Gauge
put level 7
get Level
put Limit 500          # capped by the control and written back
call Scale 3 2.5
call Swap r8:1 r8:2
call Scale r4:1349.9652 1
click
put Tint 0x8000000F
get Tint
put Tint 4294967295
put Caption "[GMT 00] # Greenwich"
get Caption
invoke 2 get
invoke 0x00000001 put i4:9
invoke 13 call
put Font font:{"name": "Times New Roman", "size": 12, "bold": true}
invoke -512 get
)");
    // "args" appears where the call takes arguments or a put value was changed: Limit 500 comes
    // back as 100. The r4 argument prints as the short Single text 1349.9652, but the R8 result
    // shows the same Single widened to a Double, 1349.9652099609375. The numeric ids reach the
    // same members as the names: 2 reads Caption, 1 puts Level, 13 calls Yield and -512 reads
    // Font.
    EXPECT_EQ(run.lines, (Lines{
        R"({"propertyChanged":"Level"})",
        R"({"put":"Level"})",
        R"({"get":"Level","type":"I2","value":7})",
        R"({"put":"Limit","args":[100]})",
        R"({"call":"Scale","type":"R8","value":7.5,"args":[3,2.5]})",
        R"({"call":"Swap","args":[2.0,1.0]})",
        R"({"call":"Scale","type":"R8","value":1349.9652099609375,"args":[1349.9652,1]})",
        R"({"event":"Click"})",
        R"({"put":"Tint"})",
        R"({"get":"Tint","type":"OLE_COLOR","value":2147483663})",
        R"({"put":"Tint"})",
        R"({"put":"Caption"})",
        R"({"get":"Caption","type":"BSTR","value":"[GMT 00] # Greenwich"})",
        R"({"get":"Caption","type":"BSTR","value":"[GMT 00] # Greenwich"})",
        R"({"propertyChanged":"Level"})",
        R"({"put":"Level"})",
        R"({"call":"Yield"})",
        R"({"put":"Font"})",
        R"({"get":"Font","type":"DISPATCH","value":{"name":"Times New Roman","size":12.0,"bold":true,"italic":false,"underline":false,"strikethrough":false}})",
    }));
    EXPECT_TRUE(run.ok);
}

// An unnamed control takes its ProgID's last part and the first free number: past the names
// given by hand, and again the number of one that could not be made.
TEST(Script, UnnamedControlsTakeTheFirstFreeNumber)
{
    // Gauge2 is taken by hand, so the two unnamed controls become Gauge1 and Gauge3. Gauge5 is
    // taken next. The class that cannot be made would have been Gauge4; its number stays free, so
    // the following two become Gauge4 and Gauge6, and Gauge7 is left without a control.
    std::string script = "new Test.Gauge Gauge2\nnew Test.Gauge\nnew Test.Gauge\nnew Test.Gauge Gauge5\n"
                         "new Test.Nothing.Gauge\nnew Test.Gauge\nnew Test.Gauge\n";
    // Then every name once, and the one after the last.
    for (const char* name : {"Gauge1", "Gauge2", "Gauge3", "Gauge4", "Gauge5", "Gauge6", "Gauge7"})
        script += std::string("use ") + name + "\n";
    Output run = runScript(script);
    // A successful new or use prints nothing, so only the two failures leave a line. The size is
    // asserted because the checks below index into lines.
    ASSERT_EQ(run.lines.size(), 2u) << "the failed new and the missing Gauge7";
    EXPECT_EQ(script::Json::parse(run.lines[0])["command"], "new Test.Nothing.Gauge");
    EXPECT_EQ(script::Json::parse(run.lines[1])["command"], "use Gauge7");

    // A thousand in a row are numbered 1 to 1000.
    Output many = runScript([] {
        // Only the last use may fail: Gauge1000 has to exist, and Gauge1001 must not, which rules
        // out both gaps and skipped numbers.
        std::string text;
        for (int i = 0; i < 1000; ++i) text += "new Test.Gauge\n";
        return text + "use Gauge1000\nuse Gauge1001\n";
    }());
    ASSERT_EQ(many.lines.size(), 1u);
    EXPECT_EQ(script::Json::parse(many.lines[0])["command"], "use Gauge1001");
}

// Names compare without regard to case, as in form documents: a name in another case finds
// the control, and an unnamed control skips a number taken in any case.
TEST(Script, NamesCompareWithoutCase)
{
    // GAUGE1 occupies number 1, so the unnamed control becomes Gauge2 and "use gauge2" finds it.
    // Level is put through the spelling Gauge1 and read through gauge1; the 3 that comes back
    // shows that both spellings reach one control.
    Output run = runScript("new Test.Gauge GAUGE1\nnew Test.Gauge\nuse gauge2\nuse Gauge1\nput Level 3\n"
                           "use gauge1\nget Level\n");
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(run.lines.back(), R"({"get":"Level","type":"I2","value":3})");
}

TEST(Script, ReportsEveryFailureWithItsLineAndGoesOn)
{
    Output run = runScript(R"(get Level
new Test.Nothing

new Test.Gauge
get Nope
call Fail
put Level i2:40000
put Level "many"
call Scale 1
frobnicate now
time 25:00:00
menu choose -1
load [{"key":"A","type":"I2","value":70000}]
get Level
)");
    EXPECT_FALSE(run.ok);
    // Rows stand in script order, one per failing command. "command" must repeat the source text
    // as written, quotes and JSON included. Both 40000 and 70000 exceed 32767, the largest I2,
    // which is why the put and the load overflow.
    struct Expected {
        const char* error;
        const char* status;
        int line;
        const char* command;
    } expected[] = {
        {"Unexpected", "0x8000FFFF", 1, "get Level"},
        {"ClassNotRegistered", "0x80040154", 2, "new Test.Nothing"},
        {"UnknownName", "0x80020006", 5, "get Nope"},
        {"Overflow", "0x800A0006", 6, "call Fail"},
        {"Overflow", "0x800A0006", 7, "put Level i2:40000"},
        {"TypeMismatch", "0x80020005", 8, "put Level \"many\""},
        {"BadParamCount", "0x8002000E", 9, "call Scale 1"},
        {"InvalidArgument", "0x800A0005", 10, "frobnicate now"},
        {"InvalidArgument", "0x800A0005", 11, "time 25:00:00"},
        {"InvalidArgument", "0x800A0005", 12, "menu choose -1"},
        {"Overflow", "0x800A0006", 13, R"(load [{"key":"A","type":"I2","value":70000}])"},
    };
    // The extra line is the final get, the one command after the failures that succeeds. Asserting
    // the count first keeps the indexing below within bounds.
    ASSERT_EQ(run.lines.size(), std::size(expected) + 1);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(run.lines[i]);
        auto json = script::Json::parse(run.lines[i]);
        EXPECT_EQ(json["error"], expected[i].error);
        EXPECT_EQ(json["status"], expected[i].status);
        EXPECT_EQ(json["line"], expected[i].line);
        EXPECT_EQ(json["command"], expected[i].command);
    }
    EXPECT_EQ(script::Json::parse(run.lines[1])["message"], "no class 'Test.Nothing'");
    // Level still reads 0, so neither the overflowing put nor the one with the wrong type changed
    // it, and the interpreter was still working after eleven failures.
    EXPECT_EQ(run.lines.back(), R"({"get":"Level","type":"I2","value":0})");
}

TEST(Script, AFailedTickHandlerIsReportedWithTheCommandThatDeliveredIt)
{
    Output run = runScript("new Test.Pump\nput Running true\nput FailTicks true\npost tick\nget Ticks\n");
    EXPECT_FALSE(run.ok);
    ASSERT_EQ(run.lines.size(), 5u);
    EXPECT_EQ(run.lines[3], R"({"event":"Ticked"})");
    EXPECT_EQ(run.lines[4],
              R"({"error":"Overflow","status":"0x800A0006","line":4,"command":"tick","handler":"Timer1"})");
}

TEST(Script, PostedCommandsRunAtTheNextDoEventsOrAfterTheNextCommand)
{
    // "call Yield" runs the queue from inside the call, so the posted put prints before the call's
    // own line. "get Ticks" does not yield, so the posted "get Note" prints after it. The script
    // ends on two posts, and both still run before the interpreter finishes.
    Output run = runScript(R"(new Test.Pump
post put Note "inside"
call Yield
post get Note
get Ticks
put Running true
post tick
call Yield
post put YieldInTick true
post tick 2
)");
    // The last four lines show that "tick 2" delivers its ticks one after the other: even with
    // YieldInTick on, the second Ticked comes only after the first TickDone.
    EXPECT_EQ(run.lines, (Lines{
        R"({"put":"Note"})",
        R"({"call":"Yield"})",
        R"({"get":"Ticks","type":"I4","value":0})",
        R"({"get":"Note","type":"BSTR","value":"inside"})",
        R"({"put":"Running"})",
        R"({"event":"Ticked"})",
        R"({"event":"TickDone"})",
        R"({"call":"Yield"})",
        R"({"put":"YieldInTick"})",
        R"({"event":"Ticked"})",
        R"({"event":"TickDone"})",
        R"({"event":"Ticked"})",
        R"({"event":"TickDone"})",
    }));
}

TEST(Script, ATickPostedInsideATickRunsInsideItsDoEvents)
{
    // A post takes off one word and queues the rest, so "post post tick" first queues "post tick",
    // and only running that queues "tick".
    Output run = runScript(R"(new Test.Pump
put Running true
put YieldInTick true
post post tick
tick
)");
    // "tick" queues the due tick behind "post tick" and runs both: "post tick" queues a
    // second "tick", which the first tick's own DoEvents runs, so it nests inside.
    EXPECT_EQ(run.lines, (Lines{
        R"({"put":"Running"})",
        R"({"put":"YieldInTick"})",
        R"({"event":"Ticked"})",
        R"({"event":"Ticked"})",
        R"({"event":"TickDone"})",
        R"({"event":"TickDone"})",
    }));
}

TEST(Script, SavesAndLoadsBagsAndPopupsFollowTheMenuCommands)
{
    // save prints what the control writes to its bag, and load accepts an object of that same
    // shape. Other becomes the current control on creation, so the values are loaded into it and
    // the first Pump is not touched. load itself prints nothing on success.
    Output run = runScript(R"(new Test.Pump
save
put Note "x y"
save
new Test.Pump Other
load {"bag":[{"key":"Note","type":"BSTR","value":"x y"},{"key":"Ticks","type":"I4","value":4}]}
get Note
get Ticks
menu choose 2
click
click
)");
    // A fresh Pump saves an empty bag, and Note appears once it has been put. "menu choose 2"
    // answers one popup only: the first click reports chosen 2 and changes Choice, while the
    // second finds no answer waiting and reports null, with no property change.
    EXPECT_EQ(run.lines, (Lines{
        R"({"bag":[]})",
        R"({"put":"Note"})",
        R"({"bag":[{"key":"Note","type":"BSTR","value":"x y"}]})",
        R"({"get":"Note","type":"BSTR","value":"x y"})",
        R"({"get":"Ticks","type":"I4","value":4})",
        R"({"event":"Click"})",
        R"({"popup":{"items":3,"chosen":2}})",
        R"({"propertyChanged":"Choice"})",
        R"({"event":"Click"})",
        R"({"popup":{"items":3,"chosen":null}})",
    }));
}

TEST(Script, DumpsTheSurfaceAndConstituents)
{
    Output run = runScript("new Test.Pump\nsize 3000 1500\ncall Draw\ndump\n");
    ASSERT_EQ(run.lines.size(), 3u);  // Resized, call, dump
    auto dump = script::Json::parse(run.lines[2]);
    EXPECT_EQ(dump["surface"]["width"], 3000);
    EXPECT_EQ(dump["surface"]["scaleHeight"], 1500);
    EXPECT_EQ(dump["surface"]["backColor"], 0x8000000Fu);
    // The operations stand in the order they were drawn: clear, line, circle, text. The count is
    // asserted before they are indexed.
    const auto& ops = dump["surface"]["ops"];
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0], script::Json::parse(R"({"op":"cls"})"));
    EXPECT_EQ(ops[1], script::Json::parse(R"({"op":"line","x1":0,"y1":0,"x2":1000,"y2":500,"width":2,"color":255})"));
    EXPECT_EQ(ops[2]["fill"], 0xC0C0C0);
    EXPECT_EQ(ops[3]["text"], "N <&> 360°");
    EXPECT_EQ(ops[3]["font"], "MS Sans Serif");
    // 8.25 here and 6.75 below are exact in binary, so comparing them for equality holds whether
    // they were stored as Single or Double.
    EXPECT_EQ(ops[3]["size"], 8.25);
    EXPECT_EQ(dump["labels"]["lblState"]["caption"], "idle");
    EXPECT_EQ(dump["labels"]["lblState"]["fontSize"], 6.75);
    EXPECT_EQ(dump["labels"]["lblState"]["backColor"], 0x80000005u);
    EXPECT_EQ(dump["lines"]["Line1"]["x2"], 500);
    EXPECT_EQ(dump["timers"]["Timer1"], script::Json::parse(R"({"enabled":false,"interval":1000})"));
}

// Every tag closed in order, one root element; a small check that needs no XML library.
bool wellFormed(const std::string& xml, std::string& problem)
{
    // A stack of the names of elements still open; a closing tag must match the one on top.
    std::vector<std::string> open;
    int roots = 0;
    // The search goes from one '<' to the next and skips the text between tags. A tag ends at the
    // first '>', so attribute values must hold that character escaped, as &gt;.
    for (std::size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
        std::size_t end = xml.find('>', at);
        // The comma operator stores the problem and then returns false, so both happen in one
        // statement.
        if (end == std::string::npos) return problem = "unclosed tag", false;
        std::string tag = xml.substr(at + 1, end - at - 1);
        // The XML declaration neither opens an element nor counts as a root.
        if (tag.starts_with("?")) continue;
        if (tag.starts_with("/")) {
            if (open.empty() || open.back() != tag.substr(1)) return problem = "mismatched </" + tag + ">", false;
            open.pop_back();
            continue;
        }
        // The counter moves only when nothing is open, that is, for an element at the top level.
        // In "<a/><b/>" the second tag makes it 2 and fails.
        if (open.empty() && ++roots > 1) return problem = "more than one root", false;
        // This comes after the root count, so a self-closed root is counted, but it is not pushed
        // because no closing tag will follow.
        if (tag.ends_with("/")) continue;
        // The name ends at the first space: "g id=..." is kept as "g", to match "/g". Without a
        // space find returns npos and the whole tag is taken.
        open.push_back(tag.substr(0, tag.find(' ')));
    }
    if (!open.empty()) return problem = "<" + open.back() + "> left open", false;
    return true;
}

TEST(Script, WritesAStandaloneSvgOfWhatTheControlShows)
{
    // The process id keeps test processes running at the same time from writing to one file.
    auto file = std::filesystem::temp_directory_path() / ("headless_script_" + std::to_string(::getpid()) + ".svg");
    Output run = runScript("new Test.Pump\nsize 3000 1500\ncall Draw\nsvg " + file.string() + "\nsvg /no/such/dir/x.svg\n");
    std::ifstream in(file);
    // The whole file is read into memory here, because it is removed before the checks on its text
    // begin.
    std::string svg((std::istreambuf_iterator<char>(in)), {});
    // A real SVG renderer reads it, where one is installed.
    if (std::system("command -v rsvg-convert >/dev/null 2>&1") == 0) {
        auto png = file;
        png.replace_extension(".png");
        std::string command = "rsvg-convert -o '" + png.string() + "' '" + file.string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        EXPECT_GT(std::filesystem::file_size(png), 0u);
        std::filesystem::remove(png);
    }
    // Removed ahead of the assertions below, so that one of them ending the test early leaves no
    // file behind.
    std::filesystem::remove(file);
    EXPECT_FALSE(run.ok);  // the second file cannot be written
    EXPECT_EQ(script::Json::parse(run.lines.back())["error"], "Fail");

    std::string problem;
    EXPECT_TRUE(wellFormed(svg, problem)) << problem;
    // The size is the control's divided by 15, 3000 to 200 and 1500 to 100, while the viewBox
    // keeps the control's own units. Coordinates inside the document therefore need no conversion.
    EXPECT_NE(svg.find("width=\"200\" height=\"100\" viewBox=\"0 0 3000 1500\""), std::string::npos);
    // The drawing first, then the line and the label on top; text escaped.
    std::size_t drawing = svg.find("<g id=\"drawing\">"), lines = svg.find("<g id=\"lines\">"),
                labels = svg.find("<g id=\"labels\">");
    ASSERT_LT(drawing, lines);
    ASSERT_LT(lines, labels);
    // A position before the lines group means the circle belongs to the drawing. A missing circle
    // fails as well, since npos is larger than any position.
    EXPECT_LT(svg.find("<circle cx=\"1000\" cy=\"500\" r=\"400\" fill=\"#c0c0c0\""), lines);
    EXPECT_LT(svg.find("N &lt;&amp;&gt; 360°"), lines);
    EXPECT_GT(svg.find("<line x1=\"0\" y1=\"0\" x2=\"500\" y2=\"500\" stroke=\"#ff0000\""), lines);
    EXPECT_GT(svg.find(">idle</text>"), labels);
    EXPECT_NE(svg.find("font-family=\"&apos;Small Fonts&apos;, sans-serif\""), std::string::npos);
}

TEST(ScriptWords, KeepQuotedAndBracketedTextTogether)
{
    // Words keep their quotes, backslashes and type prefixes, as parsing the value comes later.
    // Runs of spaces and tabs count as one separator, and those at either end produce no empty
    // words.
    struct Case {
        const char* line;
        Lines words;
    } cases[] = {
        {"put ZonaFusoOrario \"[GMT 00] Greenwich\"", {"put", "ZonaFusoOrario", "\"[GMT 00] Greenwich\""}},
        {"  call  Scale\tr8:-5.5  2 ", {"call", "Scale", "r8:-5.5", "2"}},
        {R"(put Font font:{"name": "Times New Roman", "size": 12})", {"put", "Font", R"(font:{"name": "Times New Roman", "size": 12})"}},
        {R"(put Caption "say \"hi there\"")", {"put", "Caption", R"("say \"hi there\"")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(script::splitWords(c.line), c.words);
    }
    // The blanks before the # go too, so a line holding only a comment becomes empty.
    EXPECT_EQ(script::stripComment("get Hours # the hour"), "get Hours");
    EXPECT_EQ(script::stripComment("put Caption \"#1\" # tag"), "put Caption \"#1\"");
    EXPECT_EQ(script::stripComment("   # only a comment"), "");
}

TEST(ScriptValues, TypedLiteralsConvertByTheAutomationRules)
{
    using host::Variant;
    // Without a prefix, a whole number takes the first type that holds it: 255 fits an Integer,
    // 40000 exceeds 32767 and becomes a Long, and 3000000000 exceeds 2147483647 and becomes a
    // Double. A prefix overrides that choice, as i4:255 does. The quoted date is one day after day
    // 0 plus a quarter of a day, hence 1.25.
    struct Case {
        const char* token;
        Variant value;
    } cases[] = {
        {"255", Variant(host::Integer{255})},
        {"40000", Variant(host::Long{40000})},
        {"3000000000", Variant(3e9)},
        {"2.5", Variant(2.5)},
        {"i4:255", Variant(host::Long{255})},
        {"i2:2.5", Variant(host::Integer{2})},
        {"r4:0.1", Variant(host::Single{0.1f})},
        {"r8:-5.5", Variant(-5.5)},
        {"bool:true", Variant(host::Boolean::True)},
        {"bool:0", Variant(host::Boolean::False)},
        {"str:12", Variant(u"12")},
        {"str:abc", Variant(u"abc")},
        {"\"°\"", Variant(u"°")},
        {"date:0.75", Variant(host::Date{0.75})},
        {"date:\"1899-12-31 06:00:00\"", Variant(host::Date{1.25})},
        {"0x8000000F", Variant(host::Color{0x8000000F})},
        {"null", Variant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        Variant value;
        std::string error;
        EXPECT_EQ(script::parseValue(c.token, value, error), Status::Ok) << error;
        EXPECT_EQ(value, c.value);
    }
    // A number too large for its type is an Overflow, while text that does not read as the type is
    // a TypeMismatch. 0x1FFFFFFFF needs 33 bits and counts as the latter.
    struct Bad {
        const char* token;
        Status status;
    } bad[] = {
        {"abc", Status::TypeMismatch},
        {"i2:40000", Status::Overflow},
        {"date:\"soon\"", Status::TypeMismatch},
        {"font:{\"size\":\"big\"}", Status::TypeMismatch},
        {"0x1FFFFFFFF", Status::TypeMismatch},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.token);
        Variant value;
        std::string error;
        EXPECT_EQ(script::parseValue(b.token, value, error), b.status);
        EXPECT_FALSE(error.empty());
    }
}

TEST(ScriptValues, SinglesPrintAsTheShortestTextThatReadsBack)
{
    for (float f : {1349.9652f, 0.1f, 8.25f, 16777216.f, 1e-7f, -3.4e38f}) {
        SCOPED_TRACE(f);
        std::string text = script::singleJson(f).dump();
        // Read back with strtof, not strtod, so the text is rounded to a Single once and must give
        // exactly the same value.
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), f);
        // The limit catches a Single printed as a Double: 0.1f would come out as
        // 0.10000000149011612, which is 19 characters.
        EXPECT_LE(text.size(), 14u);
    }
    EXPECT_EQ(script::singleJson(1349.9652f).dump(), "1349.9652");
}

TEST(Script, RefusesNumbersWithTrailingTextAndNamesADocumentCannotKeep)
{
    struct Case {
        const char* command;
        const char* error;
        const char* message;  // a part of the message
    } cases[] = {
        {"invoke 0x68030036zz put true", "InvalidArgument", "'0x68030036zz' is not a dispatch id"},
        {"invoke 0x get", "InvalidArgument", "is not a dispatch id"},
        {"invoke 1zz get", "InvalidArgument", "is not a dispatch id"},
        {"invoke 0x-1 get", "InvalidArgument", "is not a dispatch id"},
        {"tick 2x", "InvalidArgument", "is not a number of ticks"},
        {"menu choose 1z", "InvalidArgument", "usage: menu choose K"},
        {R"(new Test.Gauge {"a":1})", "InvalidArgument", "is no control name"},
        {"new Test.Gauge Gauge-2", "InvalidArgument", "may hold only letters, digits and _"},
        {"new Test.Gauge 9lives", "InvalidArgument", "must start with a letter"},
        {"new Test.Gauge GAUGE1", "InvalidArgument", "a control named 'Gauge1' exists already (names ignore case)"},
        {"new /tmp/libgauge.so", "InvalidArgument", "is a library path"},
        {R"(put Font font:{"name":""})", "TypeMismatch", "the font name is empty"},
        {R"(load [{"key":"","type":"I2","value":1}])", "InvalidArgument", "entry 1: the key is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Output run = runScript(std::string("new Test.Gauge\n") + c.command + "\nget Level\n");
        EXPECT_FALSE(run.ok);
        ASSERT_EQ(run.lines.size(), 2u);
        auto json = script::Json::parse(run.lines[0]);
        EXPECT_EQ(json["error"], c.error);
        EXPECT_EQ(json["line"], 2);
        // value() gives an empty string when "message" is absent, so a missing message fails this
        // check instead of throwing.
        EXPECT_NE(json.value("message", std::string()).find(c.message), std::string::npos) << run.lines[0];
        EXPECT_EQ(run.lines[1], R"({"get":"Level","type":"I2","value":0})");  // nothing was done
    }
}

TEST(Script, ConfinedFilesArePlainNamesInTheirFolder)
{
    auto folder = std::filesystem::temp_directory_path() / ("headless_confined_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // script loads it.
    std::ofstream(folder / "bag.json") << R"({"bag":[{"key":"Level","type":"I2","value":5}]})";
    std::ostringstream out;
    std::istringstream in("new Test.Gauge\nload @bag.json\nsvg gauge.svg\nsvg ../gauge.svg\nload @/etc/hostname\nload @..\n");
    // Built by hand rather than through runScript, because the folder has to be set before run
    // starts.
    script::Interpreter interpreter(resolve, out);
    interpreter.confineFilesTo(folder.string());
    EXPECT_FALSE(interpreter.run(in));

    Lines lines;
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) lines.push_back(line);
    // The load of bag.json succeeds silently and the first svg prints its name. The other three
    // lines are refusals, for a parent path, an absolute path and "..".
    ASSERT_EQ(lines.size(), 4u) << out.str();
    EXPECT_EQ(lines[0], R"({"svg":"gauge.svg"})");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_NE(lines[i].find("takes files by plain name only"), std::string::npos);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "gauge.svg"));
    // The folder's parent is where "../gauge.svg" would have landed had it been joined to the
    // folder.
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "gauge.svg"));
    std::filesystem::remove_all(folder);
}

}  // namespace
