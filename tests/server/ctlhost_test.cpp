// ctlhost register, unregister, list and describe, run as a user runs them, against the test
// server and against the bundled controls in the registry the build writes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/type_info_json.h"
#include "tests/server/scratch.h"
#include "tests/server/served_gauge.h"

namespace {

using nlohmann::json;
using server_test::quote;
using server_test::readFile;

// canonical() resolves symbolic links and ".." and throws if the file does not exist, so the tests
// need the gauge server built first. The resolved form is what ctlhost is expected to store and
// print, even where a test passes GAUGE_SERVER as it stands.
const std::string kGaugeLibrary = std::filesystem::canonical(GAUGE_SERVER).string();

// Googletest makes a new fixture object for each test, so each starts with its own scratch folder
// and a registry path inside it, and no test sees what another registered.
class Ctlhost : public testing::Test {
protected:
    // Runs ctlhost with the user's data folder inside the scratch folder, so that the user's
    // real registry is neither read nor written.
    server_test::Run ctlhost(const std::string& args)
    {
        // The assignment in front of the command sets the variable for that one process only. args
        // is spliced in as shell text, so a caller must quote each path in it, while several words
        // stay separate arguments.
        return server_test::runCommand("XDG_DATA_HOME=" + quote(scratch_.file("data")) + " " + quote(CTLHOST) +
                                           " " + args,
                                       scratch_);
    }
    // The option goes before the subcommand, and the trailing space lets a caller append the
    // subcommand directly.
    std::string withRegistry() const { return "--registry " + quote(registry_) + " "; }

    // Must stay declared before registry_, whose initialiser calls scratch_.file(): members are
    // initialised in order of declaration.
    server_test::ScratchDir scratch_;
    std::string registry_ = scratch_.file("registry.json");
};

// A described member's parameters as "Name:Type", with "&" for one passed by reference.
std::vector<std::string> paramsOf(const json& member)
{
    // The keys "params", "name", "type" and "byRef" must exist, since operator[] on a const json
    // does not add an absent key. Example: name "Factor", type "Double", byRef false gives
    // "Factor:Double"; with byRef true it gives "Factor:Double&".
    std::vector<std::string> params;
    for (const json& p : member["params"])
        params.push_back(p["name"].get<std::string>() + ":" + p["type"].get<std::string>() +
                         (p["byRef"].get<bool>() ? "&" : ""));
    return params;
}

TEST_F(Ctlhost, RegisterListUnregister)
{
    // The exit code is an ASSERT here and in the later steps because each step works on the
    // registry the one before it left.
    server_test::Run run = ctlhost(withRegistry() + "register " + quote(GAUGE_SERVER));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Test.ServedGauge"), std::string::npos) << run.out;
    // Kept so that the second registration can be compared byte for byte: registering the same
    // library again must neither add a second entry nor reorder the file.
    std::string text = readFile(registry_);

    run = ctlhost(withRegistry() + "register " + quote(GAUGE_SERVER));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile(registry_), text);

    run = ctlhost(withRegistry() + "list");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The whole output is compared, so one line also proves that the repeated registration left
    // one entry. The columns are ProgID, CLSID, library and the registry the entry came from, two
    // spaces apart.
    EXPECT_EQ(run.out, "Test.ServedGauge  {0C1D2E3F-4A5B-4C6D-8E7F-101112131415}  " + kGaugeLibrary + "  " +
                           registry_ + "\n");

    run = ctlhost(withRegistry() + "unregister " + quote(GAUGE_SERVER));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A registry with no classes left is not an error for list: it prints nothing and exits 0.
    run = ctlhost(withRegistry() + "list");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(Ctlhost, WithoutRegistryOptionRegistersInTheUsersRegistry)
{
    // Calls ctlhost without withRegistry(), so the target follows from XDG_DATA_HOME alone, which
    // the fixture points at the scratch folder's "data".
    server_test::Run run = ctlhost("register " + quote(GAUGE_SERVER));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(readFile(scratch_.file("data/controls/registry.json")).find(kGaugeLibrary), std::string::npos);
}

// A relative XDG_DATA_HOME is ignored for HOME's data folder; with no absolute folder at
// all, register and unregister say so and write nothing, least of all under the folder
// they run in.
TEST_F(Ctlhost, TheUsersRegistryIsNeverUnderTheCurrentFolder)
{
    // Starts out empty and is where the commands run, so anything later found in it was written
    // through a relative path.
    std::filesystem::create_directories(scratch_.file("cwd"));
    // env first removes HOME and XDG_DATA_HOME as inherited from whoever runs the tests, then
    // applies the given assignments; an empty environment therefore leaves both unset.
    // GAUGE_SERVER has to be an absolute path, because the command runs in another folder.
    auto inCwd = [&](const std::string& environment, const std::string& args) {
        return server_test::runCommand("cd " + quote(scratch_.file("cwd")) + " && env -u HOME -u XDG_DATA_HOME " +
                                           environment + " " + quote(CTLHOST) + " " + args,
                                       scratch_);
    };
    // XDG_DATA_HOME is relative and HOME absolute, so the registry is expected under HOME's
    // .local/share and not under cwd/data.
    server_test::Run run = inCwd("XDG_DATA_HOME=data HOME=" + quote(scratch_.file("home")), "register " + quote(GAUGE_SERVER));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(readFile(scratch_.file("home/.local/share/controls/registry.json")).find(kGaugeLibrary), std::string::npos);

    for (const char* command : {"register", "unregister"}) {
        SCOPED_TRACE(command);
        // The two ways to have no absolute folder: neither variable set, and both set but
        // relative. The second would create cwd/data or cwd/home if a relative value were used.
        for (const std::string& environment : {std::string(), std::string("XDG_DATA_HOME=data HOME=home")}) {
            SCOPED_TRACE(environment);
            run = inCwd(environment, std::string(command) + " " + quote(GAUGE_SERVER));
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_NE(run.err.find(std::string("ctlhost ") + command + ": no user's registry to write: XDG_DATA_HOME"),
                      std::string::npos)
                << run.err;
            // Checked after each run, so that the traces name the command and environment that
            // left something behind.
            EXPECT_TRUE(std::filesystem::is_empty(scratch_.file("cwd")));
        }
    }
    // The same bare environment with an explicit registry succeeds: the user's folder is needed
    // only when no --registry is given.
    run = inCwd("", "--registry " + quote(registry_) + " register " + quote(GAUGE_SERVER));
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(Ctlhost, ErrorsAreClearAndLeaveTheRegistryAlone)
{
    // The array opened by "[" is closed by "}", so parsing fails. The text is kept to compare with
    // the file after each row.
    const std::string broken = "{\"version\": 1, \"classes\": [}";
    server_test::writeFile(registry_, broken);
    const std::string fifo = scratch_.file("fifo.so"), half = scratch_.file("half.so");
    // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would wait
    // for ever; the row that uses it also proves that ctlhost returns.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string library = readFile(GAUGE_SERVER);
    // The first half of a real library still begins like a shared library, so this row tests for
    // the cut-off end and not for an unknown file type.
    server_test::writeFile(half, library.substr(0, library.size() / 2));
    struct Row {
        std::string args;
        // Each piece must occur somewhere in the error output; their order is not checked.
        std::vector<std::string> mentions;
    };
    // The first four rows fail on the broken registry. The fifth names a registry file that does
    // not exist, which counts as one without classes, so the error is the unknown class. In the
    // last four the library is at fault, and the message must say so although the registry is
    // broken too.
    const Row rows[] = {
        {withRegistry() + "register " + quote(GAUGE_SERVER), {registry_, "not valid JSON"}},
        {withRegistry() + "unregister " + quote(GAUGE_SERVER), {registry_, "not valid JSON"}},
        {withRegistry() + "list", {registry_, "not valid JSON"}},
        {withRegistry() + "describe Test.ServedGauge", {registry_, "not valid JSON"}},
        {"--registry " + quote(scratch_.file("none.json")) + " describe Test.Nothing",
         {"no class 'Test.Nothing'", scratch_.file("none.json")}},
        {withRegistry() + "register " + quote(scratch_.file("nothing.so")), {"cannot open", "nothing.so"}},
        {withRegistry() + "register " + quote(RUNTIME_LIBRARY), {"is not a control server"}},
        {withRegistry() + "register " + quote(fifo), {"cannot open", "fifo.so: not a regular file (a FIFO)"}},
        {withRegistry() + "register " + quote(half), {"cannot open", "half.so: truncated"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args);
        server_test::Run run = ctlhost(row.args);
        EXPECT_EQ(run.exitCode, 1);
        for (const std::string& piece : row.mentions)
            EXPECT_NE(run.err.find(piece), std::string::npos) << "'" << piece << "' not in: " << run.err;
        // Compared after every row, not once at the end, so that a command that rewrites the
        // registry is the one named in the trace.
        EXPECT_EQ(readFile(registry_), broken);
    }
}

TEST_F(Ctlhost, UnregisteringALibraryThatIsGoneDropsItsEntries)
{
    std::string copy = scratch_.file("libcopy.so");
    // A copy is registered so that it can be deleted without touching the built server that other
    // tests use.
    std::filesystem::copy_file(GAUGE_SERVER, copy);
    ASSERT_EQ(ctlhost(withRegistry() + "register " + quote(copy)).exitCode, 0);
    // From here on the library cannot be loaded to ask which classes it has, so unregister can
    // find them only by the path held in the registry.
    std::filesystem::remove(copy);
    server_test::Run run = ctlhost(withRegistry() + "unregister " + quote(copy));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ctlhost(withRegistry() + "list").out, "");
}

TEST_F(Ctlhost, DescribeGivesOneEntryPerAccessor)
{
    ASSERT_EQ(ctlhost(withRegistry() + "register " + quote(GAUGE_SERVER)).exitCode, 0);
    // The class is registered as "Test.ServedGauge"; the lower-case spelling checks that a ProgID
    // is looked up without regard to case.
    server_test::Run run = ctlhost(withRegistry() + "describe test.servedgauge");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    json info = json::parse(run.out);

    EXPECT_EQ(info["class"]["library"], kGaugeLibrary);
    // JSON arrays compare element by element, so the order of the flags is part of the
    // expectation, as is the absence of further flags.
    EXPECT_EQ(info["class"]["miscStatus"]["flags"],
              json({"recomposeOnResize", "cantLinkInside", "insideOut", "activateWhenVisible", "setClientSiteFirst"}));
    EXPECT_EQ(info["class"]["toolbox"]["bitmap"], 30001);

    // name, kind, dispid, type, parameters as "Name:Type" with "&" for by reference
    struct Row {
        const char* name;
        const char* kind;
        // Dispids are compared as text, since describe writes them as JSON strings; -512 is
        // therefore expected as "-512".
        const char* dispid;
        const char* type;
        std::vector<std::string> params;
    };
    // Rows are matched by position, so they must stand in the order describe prints. A readable
    // and writable property takes two rows: the get carries the type, the put returns void and
    // takes the type as its parameter. Font, an object, has putref in place of put, and Limit has
    // no get.
    const Row rows[] = {
        {"Level", "get", "1", "Integer", {}},
        {"Level", "put", "1", "void", {"value:Integer"}},
        {"Caption", "get", "2", "String", {}},
        {"Caption", "put", "2", "void", {"value:String"}},
        {"Tint", "get", "3", "OLE_COLOR", {}},
        {"Tint", "put", "3", "void", {"value:OLE_COLOR"}},
        {"Font", "get", "-512", "Font", {}},
        {"Font", "putref", "-512", "void", {"value:Font"}},
        {"Limit", "put", "4", "void", {"value:Long&"}},
        {"Scale", "method", "10", "Double", {"Value:Double&", "Factor:Double"}},
        {"Swap", "method", "11", "void", {"A:Double&", "B:Double&"}},
        {"Fail", "method", "12", "Integer", {}},
        {"Yield", "method", "13", "void", {}},
    };
    const json& members = info["members"];
    // An ASSERT, because the loop indexes members by row number, and reading a const json array
    // past its end is undefined.
    ASSERT_EQ(members.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const json& m = members[i];
        SCOPED_TRACE(std::string(row.name) + " " + row.kind);
        EXPECT_EQ(m["name"], row.name);
        EXPECT_EQ(m["kind"], row.kind);
        EXPECT_EQ(m["dispid"], row.dispid);
        EXPECT_EQ(m["type"], row.type);
        EXPECT_EQ(paramsOf(m), row.params);
    }
    // Index 2 is the get of Caption, the third row above.
    EXPECT_EQ(members[2]["help"], "The caption.");
    // The list is compared whole, so a second event or an extra field would fail; the order of the
    // keys within an object does not matter.
    EXPECT_EQ(info["events"], json::parse(R"([{"name": "Click", "dispid": "1", "help": "Clicked."}])"));
}

TEST_F(Ctlhost, DescribeWritesTheToolboxPictureAsPng)
{
    ASSERT_EQ(ctlhost(withRegistry() + "register " + quote(GAUGE_SERVER)).exitCode, 0);
    std::string png = scratch_.file("gauge.png");
    // Names the class by CLSID where the other tests use the ProgID. The braces reach ctlhost
    // unchanged without quotes, as the shell expands braces only around a comma or a "..".
    server_test::Run run = ctlhost(withRegistry() + "describe {0C1D2E3F-4A5B-4C6D-8E7F-101112131415} --toolbox " + quote(png));
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // QImage reports an unreadable or absent file by being null, so this is checked before the
    // size and the pixels.
    QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.width(), 16);
    ASSERT_EQ(image.height(), 15);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x) {
            // The picture holds one palette index per pixel, row by row from the top, 16 to a row:
            // x = 3, y = 2 is element 2 * 16 + 3 = 35. The palette turns that index into a colour.
            std::uint32_t expected = rt::kToolboxPalette[served::kToolbox.pixels[static_cast<std::size_t>(y * 16 + x)]];
            // The mask drops the alpha byte that QImage puts on top, so 0xFF112233 compares as
            // 0x112233.
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFFu, expected) << "at " << x << ", " << y;
        }
}

// Registries found by fuzzing: list and describe once aborted on the first (an exception
// of the JSON library escaped) and overflowed the stack on the second; now each says what is
// wrong, where, and exits 1.
TEST_F(Ctlhost, HostileRegistriesGiveAnErrorNotACrash)
{
    for (const char* name : {"number-out-of-range.json", "nested-80000.json"}) {
        std::string file = std::string(TEST_DATA) + "/registry/" + name;
        for (const std::string& command : {std::string("list"), std::string("describe Test.ServedGauge")}) {
            SCOPED_TRACE(std::string(name) + " " + command);
            server_test::Run run = ctlhost("--registry " + quote(file) + " " + command);
            // Exit code 1 means that ctlhost ended by itself with an error; an abort or a stack
            // overflow would end it by a signal and not give 1.
            EXPECT_EQ(run.exitCode, 1) << run.err;
            EXPECT_NE(run.err.find("registry " + file + ":1:"), std::string::npos) << run.err;
            // Bounds the message, so that it cannot repeat a large part of the offending input.
            EXPECT_LT(run.err.size(), 400u) << run.err;
        }
    }
}

// A script named on the command line is read only if it is a regular file: a FIFO with no
// writer or a device once hung ctlhost or filled its memory.
TEST_F(Ctlhost, AScriptThatIsNoRegularFileIsRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo(scratch_.file("fifo").c_str(), 0600), 0);
    // The two cases fail differently if read: the FIFO blocks because nothing writes to it, while
    // /dev/zero never reaches an end.
    for (const std::string& file : {scratch_.file("fifo"), std::string("/dev/zero")}) {
        SCOPED_TRACE(file);
        server_test::Run run = ctlhost("script " + quote(file));
        // A script that cannot be read exits with 2, unlike the registry and library errors above,
        // which exit with 1.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("ctlhost script: " + file + ": cannot read: it is a "), std::string::npos) << run.err;
    }
}

// The toolbox picture is written aside and renamed: a full disk leaves an older one whole.
TEST_F(Ctlhost, ATruncatedToolboxPictureNeverReplacesTheOldOne)
{
    ASSERT_EQ(ctlhost(withRegistry() + "register " + quote(GAUGE_SERVER)).exitCode, 0);
    std::string png = scratch_.file("gauge.png");
    // Stands in for a picture from an earlier run. It need not be a PNG, since it is only compared
    // afterwards.
    server_test::writeFile(png, "the old picture");
    // No file may grow past 0 bytes, and SIGXFSZ is ignored so that the write fails instead;
    // messages go to the pipe, which the limit does not bind.
    server_test::Run run = server_test::runCommand(
        "(ulimit -f 0; trap '' XFSZ; XDG_DATA_HOME=" + quote(scratch_.file("data")) + " exec " + quote(CTLHOST) +
            " " + withRegistry() + "describe Test.ServedGauge --toolbox " + quote(png) + " 2>&1)",
        scratch_);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("File too large"), std::string::npos) << run.out;
    EXPECT_EQ(readFile(png), "the old picture");
    // The temporary file is looked for beside the target, where it must be for the rename to stay
    // within one file system. A failed write must remove it as well as keep the old picture.
    for (const auto& entry : std::filesystem::directory_iterator(scratch_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".gauge.png.tmp-"), std::string::npos) << entry.path();
}

// --- The bundled controls, through the registry the build writes beside ctlhost ---------

struct Accessor {
    const char* name;
    const char* kind;
    const char* dispid;
    const char* type;
    std::vector<std::string> params;  // "Name:Type", "&" appended for by reference
    // Empty unless given, and compared like the other fields: a member without a help text must be
    // described with an empty one.
    const char* help = "";
};

// What describe must print for one bundled control; BundledControl runs once for each. members and
// events are the complete lists in order, whereas classInfo and interfaces hold only the fields to
// check.
struct Identity {
    const char* progId;
    // A file name only: the test puts the build's folder in front and compares the canonical path.
    const char* library;
    json classInfo;  // fields of "class" that must match
    json interfaces;
    std::vector<Accessor> members;
    json events;
};

// These texts are expected data from the controls and are compared whole, so they must not be
// translated or reworded.
const char* const kPictureHelp = "Restituisce o imposta un elemento grafico da visualizzare in un controllo.";
const char* const kBackHelp =
    "Restituisce o imposta il colore di sfondo utilizzato per la visualizzazione di testo e grafica in un oggetto.";
const char* const kForeHelp = "Restituisce o imposta il colore di primo piano utilizzato per la visualizzazione di "
                              "testo e grafica in un oggetto.";
const char* const kFontHelp = "Restituisce un oggetto Font.";

// Builds the two rows of a property that can be read and written. "Hours" of type "Double" gives a
// get of type Double without parameters and a put of type void with "value:Double"; both share the
// dispid and the help text. A property with only one accessor, or with its value by reference, has
// to be written out by hand.
std::vector<Accessor> property(const char* name, const char* dispid, const char* type, const char* help = "")
{
    // Picture and Font are the object types in these tables; they are assigned by reference to the
    // object, hence putref and not put.
    bool object = std::string(type) == "Picture" || std::string(type) == "Font";
    return {{name, "get", dispid, type, {}, help},
            {name, object ? "putref" : "put", dispid, "void", {std::string("value:") + type}, help}};
}

Identity clockIdentity()
{
    // The member list is left empty here and filled by the calls below, since each property
    // contributes two rows.
    Identity id{
        "Delvaro.Clock",
        "libvarnolt.so",
        json::parse(R"({"name": "Clock", "clsid": "{65955E82-00AB-11D4-9842-00A0C96F7F74}",
                        "progId": "Delvaro.Clock", "control": true, "threadingModel": "Apartment",
                        "defaultInterface": "_Clock", "eventInterface": "__Clock",
                        "typeLibrary": {"name": "Delvaro", "id": "{65955E86-00AB-11D4-9842-00A0C96F7F74}",
                                        "version": "5.1"},
                        "miscStatus": {"value": "0x00020191",
                                       "flags": ["recomposeOnResize", "cantLinkInside", "insideOut",
                                                 "activateWhenVisible", "setClientSiteFirst"]},
                        "toolbox": {"bitmap": 30000, "width": 16, "height": 15, "colors": 16}})"),
        json::parse(R"([{"name": "_Clock", "iid": "{65956050-00AB-11D4-9842-00A0C96F7F74}", "role": "default",
                         "predecessor": "{65955E81-00AB-11D4-9842-00A0C96F7F74}"},
                        {"name": "__Clock", "iid": "{65956051-00AB-11D4-9842-00A0C96F7F74}", "role": "events",
                         "predecessor": "{65955E83-00AB-11D4-9842-00A0C96F7F74}"}])"),
        {},
        json::parse(R"([{"name": "Click", "dispid": "1",
                         "help": "Viene generato quando si preme e quindi si rilascia un pulsante del mouse su un oggetto."},
                        {"name": "CambioZona", "dispid": "2", "help": ""}])"),
    };
    // Appends, so the order of the calls is the order the test expects. In all there are 21
    // properties with two rows each and 10 methods, which makes 52 members.
    auto add = [&](std::vector<Accessor> accessors) {
        id.members.insert(id.members.end(), accessors.begin(), accessors.end());
    };
    add(property("TimerStart", "0x68030036", "Boolean"));
    add(property("FusoOrario", "0x68030035", "Integer"));
    add(property("ZonaFusoOrario", "0x68030034", "String"));
    add(property("ShowLetters", "0x68030033", "Boolean"));
    add(property("HourColor", "0x68030032", "OLE_COLOR"));
    add(property("MinuteColor", "0x68030031", "OLE_COLOR"));
    add(property("SecondColor", "0x68030030", "OLE_COLOR"));
    add(property("Hours", "0x6803002F", "Double"));
    add(property("Minutes", "0x6803002E", "Double"));
    add(property("Seconds", "0x6803002D", "Double"));
    add(property("MinuteTickColor", "0x6803002C", "OLE_COLOR"));
    add(property("HourTickColor", "0x6803002B", "OLE_COLOR"));
    add(property("BorderColor", "0x6803002A", "OLE_COLOR"));
    add(property("BackColor", "0x68030029", "OLE_COLOR"));
    add(property("ClockTime", "0x68030028", "Date"));
    // The methods stand between two groups of properties because describe lists them there; moving
    // them to the end would shift every later row.
    add({{"PrintIfAmbient", "method", "0x60030037", "void", {}},
         {"Reset", "method", "0x6003003A", "void", {}},
         {"GetTime", "method", "0x6003003D", "void", {}},
         {"PrintClock", "method", "0x6003003E", "void", {}},
         {"PrintTics", "method", "0x6003003F", "void", {}},
         {"DrawHand", "method", "0x60030040", "void", {"Size:Double&", "Angle:Double&", "Color:Long&", "BorderWidth:Integer&"}},
         {"FMod", "method", "0x60030041", "Double", {"Number:Double&", "Divisor:Double&"}},
         {"Sign", "method", "0x60030042", "Integer", {"Number:Double&"}},
         {"Sine", "method", "0x60030043", "Double", {"i:Double"}},
         {"Cosine", "method", "0x60030044", "Double", {"i:Double"}}});
    add(property("Picture", "0x68030027", "Picture", kPictureHelp));
    add(property("DigitalBackColor", "0x68030026", "OLE_COLOR", kBackHelp));
    add(property("DigitalForeColor", "0x68030025", "OLE_COLOR", kForeHelp));
    add(property("ZonaVisible", "0x68030024", "Boolean"));
    // Font keeps its own dispid, -512, in the midst of the falling 0x6803.... numbers, so the
    // sequence goes on from ...24 to ...23 after it.
    add(property("Font", "-512", "Font", kFontHelp));
    add(property("BackStyle", "0x68030023", "Integer"));
    return id;
}

Identity compassIdentity()
{
    // Compared with the clock, the status value is larger by 0x00010000 and the list has one more
    // flag, simpleFrame. The two properties can only be written, so they are given as single put
    // rows. The interfaces name no predecessor, which the test takes as a demand that describe
    // gives none, and the events are an empty array, which does not equal null.
    return {
        "Sorvent.Bussola",
        "libsorvent.so",
        json::parse(R"({"name": "Bussola", "clsid": "{271E0DB7-2A69-11D5-A7CB-00A0C96F7F74}",
                        "progId": "Sorvent.Bussola", "control": true, "threadingModel": "Apartment",
                        "defaultInterface": "_Bussola", "eventInterface": "__Bussola",
                        "typeLibrary": {"name": "Sorvent", "id": "{271E0DB9-2A69-11D5-A7CB-00A0C96F7F74}",
                                        "version": "2.0", "locale": 1033, "help": "Sorvent"},
                        "miscStatus": {"value": "0x00030191",
                                       "flags": ["recomposeOnResize", "cantLinkInside", "insideOut",
                                                 "activateWhenVisible", "simpleFrame", "setClientSiteFirst"]},
                        "toolbox": {"bitmap": 30000, "width": 16, "height": 15, "colors": 16}})"),
        json::parse(R"([{"name": "_Bussola", "iid": "{271E0DB6-2A69-11D5-A7CB-00A0C96F7F74}", "role": "default"},
                        {"name": "__Bussola", "iid": "{271E0DB8-2A69-11D5-A7CB-00A0C96F7F74}", "role": "events"}])"),
        {{"ImpostaAnglo", "put", "0x68030001", "void", {"value:Integer&"}},
         {"Delay", "put", "0x68030000", "void", {"value:Long&"}},
         {"DisegnaLancetta", "method", "0x60030003", "void", {}},
         {"StartStop", "method", "0x60030005", "void", {}}},
        json::array(),
    };
}

// Googletest finds this through the namespace of Identity and uses it wherever it prints the
// parameter; otherwise it would dump the bytes of the struct.
void PrintTo(const Identity& identity, std::ostream* out) { *out << identity.progId; }

class BundledControl : public testing::TestWithParam<Identity> {};

TEST_P(BundledControl, DescribeShowsTheWholeIdentityTable)
{
    const Identity& expected = GetParam();
    // A control left out of the build skips the test and does not fail it. GTEST_SKIP returns from
    // the test body, so nothing after it runs.
    if (!std::filesystem::exists(std::string(BIN_DIR "/") + expected.library))
        GTEST_SKIP() << expected.library << " is not built";
    if (!std::filesystem::exists(BIN_DIR "/registry.json")) GTEST_SKIP() << "the build wrote no registry.json";

    // No --registry and an empty user registry: the registry beside ctlhost is used.
    server_test::ScratchDir scratch;
    server_test::Run run = server_test::runCommand(
        "XDG_DATA_HOME=" + quote(scratch.file("data")) + " " + quote(CTLHOST) + " describe " + expected.progId, scratch);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    json info = json::parse(run.out);

    // Goes through the expected fields only, so describe may print more than the table lists. info
    // is not const: an absent key reads as null and shows up as an ordinary mismatch.
    for (const auto& [key, value] : expected.classInfo.items()) {
        SCOPED_TRACE("class." + key);
        // Objects are compared one level down for the same reason: further fields in typeLibrary,
        // say, do not fail the clock, whose table names no locale.
        if (value.is_object()) {
            for (const auto& [subKey, subValue] : value.items()) EXPECT_EQ(info["class"][key][subKey], subValue) << subKey;
        } else {
            EXPECT_EQ(info["class"][key], value);
        }
    }
    // Kept out of the table because the absolute path depends on where the build is.
    EXPECT_EQ(info["class"]["library"], std::filesystem::canonical(std::string(BIN_DIR "/") + expected.library).string());

    ASSERT_EQ(info["interfaces"].size(), expected.interfaces.size());
    for (std::size_t i = 0; i < expected.interfaces.size(); ++i) {
        SCOPED_TRACE(expected.interfaces[i]["name"].get<std::string>());
        for (const auto& [key, value] : expected.interfaces[i].items()) EXPECT_EQ(info["interfaces"][i][key], value) << key;
        // An absent predecessor in the table is itself an expectation, which the loop over
        // expected fields cannot check.
        if (!expected.interfaces[i].contains("predecessor")) {
            EXPECT_FALSE(info["interfaces"][i].contains("predecessor"));
        }
    }

    const json& members = info["members"];
    // On a difference in number the whole list is printed, since the rows are then not compared
    // one by one.
    ASSERT_EQ(members.size(), expected.members.size()) << members.dump(1);
    for (std::size_t i = 0; i < expected.members.size(); ++i) {
        const Accessor& row = expected.members[i];
        const json& m = members[i];
        SCOPED_TRACE(std::string(row.name) + " " + row.kind);
        EXPECT_EQ(m["name"], row.name);
        EXPECT_EQ(m["kind"], row.kind);
        EXPECT_EQ(m["dispid"], row.dispid);
        EXPECT_EQ(m["type"], row.type);
        EXPECT_EQ(m["help"], row.help);
        EXPECT_EQ(paramsOf(m), row.params);
    }
    EXPECT_EQ(info["events"], expected.events);

    std::string png = scratch.file("toolbox.png");
    run = server_test::runCommand("XDG_DATA_HOME=" + quote(scratch.file("data")) + " " + quote(CTLHOST) +
                                      " describe " + expected.progId + " --toolbox " + quote(png),
                                  scratch);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QImage image(QString::fromStdString(png));
    // A picture that could not be loaded has the size 0 x 0, so this also catches an unwritten or
    // unreadable file.
    EXPECT_EQ(image.size(), QSize(16, 15));
}

// The compass's toolbox picture is the clock control's, pixel for pixel.
TEST(BundledControls, TheCompassHasTheClocksToolboxPicture)
{
    server_test::ScratchDir scratch;
    std::vector<QImage> pictures;
    for (const char* progId : {"Delvaro.Clock", "Sorvent.Bussola"}) {
        SCOPED_TRACE(progId);
        const std::string png = scratch.file(std::string(progId) + ".png");
        server_test::Run run = server_test::runCommand("XDG_DATA_HOME=" + quote(scratch.file("data")) + " " +
                                                           quote(CTLHOST) + " describe " + progId + " --toolbox " +
                                                           quote(png),
                                                       scratch);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Brings both pictures to one pixel format, so that the comparison below is of colours and
        // does not depend on how each PNG was stored.
        pictures.push_back(QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32));
        ASSERT_EQ(pictures.back().size(), QSize(16, 15));
    }
    // Both elements exist at this point, because a failed ASSERT in the loop would already have
    // left the test.
    EXPECT_EQ(pictures[0], pictures[1]);
}

INSTANTIATE_TEST_SUITE_P(Controls, BundledControl, testing::Values(clockIdentity(), compassIdentity()),
                         [](const testing::TestParamInfo<Identity>& info) {
                             // Test names may not contain a dot, so the part before it is used:
                             // "Delvaro.Clock" becomes "Delvaro". These parts must differ between
                             // the controls, as googletest demands unique names.
                             return std::string(info.param.progId).substr(0, std::string(info.param.progId).find('.'));
                         });

}  // namespace

namespace {

// ctlhost wrap: the typed class of a registered class, from the class itself or from saved
// type information, both the same; and the errors, each naming what was wrong.
TEST_F(Ctlhost, WrapWritesTheTypedClassFromTheClassOrItsTypeInformation)
{
    ASSERT_EQ(ctlhost(withRegistry() + "register " + quote(GAUGE_SERVER)).exitCode, 0);
    const std::string header = scratch_.file("gauge.h"), source = scratch_.file("gauge.cpp");
    server_test::Run run = ctlhost(withRegistry() + "wrap Test.ServedGauge --class Gauge --namespace tests --header " +
                                   quote(header) + " --source " + quote(source));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Read now because the second run writes to the same header path; using the same paths keeps
    // the file names in the generated code equal.
    const std::string fromClass = readFile(header);
    EXPECT_NE(fromClass.find("namespace tests {"), std::string::npos);
    EXPECT_NE(fromClass.find("class Gauge : public ::ctlhost::TypedControl"), std::string::npos);
    // Shows the mapping of a property: Level of type Integer becomes an int named level, with the
    // setter setLevel and the signal levelChanged.
    EXPECT_NE(fromClass.find("Q_PROPERTY(int level READ level WRITE setLevel NOTIFY levelChanged)"), std::string::npos);
    // The source includes the header by its file name alone, though a full path was given on the
    // command line.
    EXPECT_NE(readFile(source).find("#include \"gauge.h\""), std::string::npos);

    run = ctlhost(withRegistry() + "describe Test.ServedGauge");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string typeInfo = scratch_.file("gauge.json");
    // The output of describe is saved unchanged, so its format is also the input format of
    // --type-info.
    server_test::writeFile(typeInfo, run.out);
    // No registry is named here: the saved type information takes the place of the lookup.
    run = ctlhost("wrap --type-info " + quote(typeInfo) + " --class Gauge --namespace tests --header " + quote(header) +
                  " --source " + quote(source));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile(header), fromClass);

    struct Row {
        std::string args;
        int exitCode;
        std::string mentions;
    };
    // Valid JSON with a class that has no progId, so the error must come from the check of the
    // fields and name both the file and the field.
    server_test::writeFile(scratch_.file("bad.json"), "{\"class\": {\"name\": \"X\"}}");
    // The first three rows are wrong as command lines and exit with 2. The others are well formed
    // but fail on what they name, an unknown class, an incomplete file or a class name that starts
    // with a digit, and exit with 1.
    const Row rows[] = {
        {"wrap --header a.h --source a.cpp", 2, "no PROGID, CLSID or --type-info"},
        {"wrap Test.ServedGauge --type-info x.json --header a.h --source a.cpp", 2, "a class and --type-info"},
        {"wrap Test.ServedGauge --source a.cpp", 2, "--header"},
        {withRegistry() + "wrap Test.Nothing --header a.h --source a.cpp", 1, "no class 'Test.Nothing'"},
        {"wrap --type-info " + quote(scratch_.file("bad.json")) + " --header a.h --source a.cpp", 1,
         "bad.json: class: no field \"progId\""},
        {withRegistry() + "wrap Test.ServedGauge --class 2x --header a.h --source a.cpp", 1, "\"2x\" is not a C++ name"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args);
        run = ctlhost(row.args);
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_NE(run.err.find(row.mentions), std::string::npos) << run.err;
    }
}

}  // namespace
