// The registry file: what it records, how it reads when missing or broken, and that
// writers never lose each other's entries or damage the file.

#include "runtime/registry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "tests/server/scratch.h"
#include "tests/server/served_gauge.h"

namespace {

using nlohmann::json;
using rt::RegisteredClass;
using server_test::ScratchDir;

void add(const std::string& file, const std::vector<RegisteredClass>& entries)
{
    rt::updateRegistry(file, [&](std::vector<RegisteredClass>& classes) { rt::addClasses(classes, entries); });
}

std::vector<RegisteredClass> servedAt(const std::string& library)
{
    return rt::registrationOf(served::kModule, library);
}

TEST(Registry, MissingFileListsNoClasses)
{
    ScratchDir scratch;
    EXPECT_TRUE(rt::readRegistry(scratch.file("none.json")).empty());
    EXPECT_FALSE(rt::lookUpClass({scratch.file("none.json")}, "Test.ServedGauge"));
}

TEST(Registry, RecordsTheWholeIdentityOfEachClass)
{
    ScratchDir scratch;
    std::string file = scratch.file("sub/dir/registry.json");  // folders are created
    add(file, servedAt("/opt/controls/libgauge.so"));

    std::vector<RegisteredClass> classes = rt::readRegistry(file);
    ASSERT_EQ(classes.size(), 1u);
    const RegisteredClass& c = classes[0];
    EXPECT_EQ(c.name, "Gauge");
    EXPECT_EQ(c.clsid, served::kGauge.clsid);
    EXPECT_EQ(c.progId, "Test.ServedGauge");
    EXPECT_TRUE(c.control);
    EXPECT_EQ(c.threadingModel, "Apartment");
    EXPECT_EQ(c.library, "/opt/controls/libgauge.so");
    EXPECT_EQ(c.defaultInterface.name, "_Gauge");
    EXPECT_EQ(c.defaultInterface.iid, served::kGauge.defaultInterface.iid);
    EXPECT_EQ(c.defaultInterface.predecessor, served::kGauge.defaultInterface.predecessor);
    EXPECT_EQ(c.eventInterface.name, "__Gauge");
    EXPECT_EQ(c.eventInterface.predecessor, served::kGauge.eventInterface.predecessor);
    EXPECT_EQ(c.typeLibrary.name, "GaugeServer");
    EXPECT_EQ(c.typeLibrary.id, served::kModule.typeLibrary.id);
    EXPECT_EQ(c.typeLibrary.majorVersion, 3);
    EXPECT_EQ(c.typeLibrary.minorVersion, 2);
    EXPECT_EQ(c.typeLibrary.locale, 1033u);
    EXPECT_EQ(c.miscStatus, 0x00020191u);
    EXPECT_EQ(c.toolboxBitmap, 30001u);

    // Readable by people: plain keys, identifiers and hex status as text.
    std::string text = server_test::readFile(file);
    for (const char* piece : {"\"progId\": \"Test.ServedGauge\"", "\"miscStatus\": \"0x00020191\"",
                              "\"threadingModel\": \"Apartment\"", "\"version\": \"3.2\"",
                              "\"predecessor\": \"{0C1D2E3F-4A5B-4C6D-8E7F-1011121314A6}\""}) {
        SCOPED_TRACE(piece);
        EXPECT_NE(text.find(piece), std::string::npos);
    }
}

TEST(Registry, AnUnchangedListIsNotRewritten)
{
    ScratchDir scratch;
    std::string file = scratch.file("registry.json");
    add(file, servedAt("/opt/libgauge.so"));
    ino_t before = server_test::inodeOf(file);
    EXPECT_FALSE(rt::updateRegistry(file, [](std::vector<RegisteredClass>& classes) {
        rt::addClasses(classes, servedAt("/opt/libgauge.so"));
    }));
    EXPECT_EQ(server_test::inodeOf(file), before);
}

TEST(Registry, AddReplacesTheSameClassIdOrProgIdAndRemoveTakesOnlyThatLibrary)
{
    RegisteredClass other = servedAt("/opt/other.so")[0];
    other.clsid = rt::guid("{AAAAAAAA-0000-0000-0000-000000000001}");
    other.progId = "Test.Other";

    std::vector<RegisteredClass> classes;
    rt::addClasses(classes, {other});
    rt::addClasses(classes, servedAt("/opt/a.so"));
    rt::addClasses(classes, servedAt("/opt/b.so"));  // same class id: replaces a.so's entry
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0].progId, "Test.Other");  // kept in ProgID order
    EXPECT_EQ(classes[1].library, "/opt/b.so");

    RegisteredClass renamed = servedAt("/opt/c.so")[0];
    renamed.clsid = rt::guid("{AAAAAAAA-0000-0000-0000-000000000002}");
    renamed.progId = "test.servedgauge";  // same ProgID in another case: replaces it too
    rt::addClasses(classes, {renamed});
    ASSERT_EQ(classes.size(), 2u);

    EXPECT_EQ(rt::removeLibrary(classes, "/opt/b.so"), 0u);
    EXPECT_EQ(rt::removeLibrary(classes, "/opt/c.so"), 1u);
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0].progId, "Test.Other");
}

TEST(Registry, FindsByProgIdInAnyCaseOrByClassIdText)
{
    std::vector<RegisteredClass> classes = servedAt("/opt/libgauge.so");
    struct Row {
        const char* name;
        bool found;
    };
    const Row rows[] = {
        {"Test.ServedGauge", true},
        {"TEST.servedgauge", true},
        {"{0C1D2E3F-4A5B-4C6D-8E7F-101112131415}", true},
        {"0c1d2e3f-4a5b-4c6d-8e7f-101112131415", true},
        {"Test.Served", false},
        {"{0C1D2E3F-4A5B-4C6D-8E7F-101112131416}", false},  // the interface, not the class
        {"Gauge", false},                                   // the class name is no ProgID
        {"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rt::findClass(classes, row.name) != nullptr, row.found);
    }
}

// Each row breaks a valid registry in one way; the error must name the file and the fault,
// and a writer must leave the broken file exactly as it was.
TEST(Registry, BrokenFilesGiveClearErrorsAndAreLeftAsTheyWere)
{
    struct Row {
        const char* label;
        std::function<std::string(json)> breakIt;
        const char* expected;
    };
    const Row rows[] = {
        {"truncated", [](json j) { return j.dump().substr(0, 40); }, "not valid JSON"},
        {"empty", [](json) { return std::string(); }, "the file is empty"},
        {"array at top", [](json) { return std::string("[]"); }, "expected a JSON object at the top"},
        {"other version", [](json j) { j["version"] = 7; return j.dump(); }, "version: 7 is not a version"},
        {"classes not a list", [](json j) { j["classes"] = "x"; return j.dump(); }, "classes: expected an array"},
        {"no class id", [](json j) { j["classes"][0].erase("clsid"); return j.dump(); },
         "classes[0]: missing \"clsid\""},
        {"bad class id", [](json j) { j["classes"][0]["clsid"] = "nope"; return j.dump(); },
         "classes[0].clsid: \"nope\" is not an identifier"},
        {"relative library", [](json j) { j["classes"][0]["library"] = "libgauge.so"; return j.dump(); },
         "classes[0].library: \"libgauge.so\" is not an absolute path"},
        {"number as text", [](json j) { j["classes"][0]["progId"] = 5; return j.dump(); },
         "classes[0].progId: expected a string, found 5"},
        {"bad status", [](json j) { j["classes"][0]["miscStatus"] = "20191"; return j.dump(); },
         "classes[0].miscStatus"},
        {"bad version", [](json j) { j["classes"][0]["typeLibrary"]["version"] = "5"; return j.dump(); },
         "classes[0].typeLibrary.version: \"5\" is not MAJOR.MINOR"},
        {"bad predecessor",
         [](json j) { j["classes"][0]["eventInterface"]["predecessor"] = "{1}"; return j.dump(); },
         "classes[0].eventInterface.predecessor"},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ScratchDir scratch;
        std::string file = scratch.file("registry.json");
        add(file, servedAt("/opt/libgauge.so"));
        std::string broken = row.breakIt(json::parse(server_test::readFile(file)));
        server_test::writeFile(file, broken);

        try {
            rt::readRegistry(file);
            ADD_FAILURE() << "read a broken registry";
        } catch (const rt::RegistryError& error) {
            std::string message = error.what();
            EXPECT_NE(message.find(file), std::string::npos) << message;
            EXPECT_NE(message.find(row.expected), std::string::npos) << message;
        }
        EXPECT_THROW(add(file, servedAt("/opt/other.so")), rt::RegistryError);
        EXPECT_THROW(rt::lookUpClass({file}, "Test.ServedGauge"), rt::RegistryError);
        EXPECT_EQ(server_test::readFile(file), broken);
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
            EXPECT_TRUE(entry.path().filename() == "registry.json" ||
                        entry.path().filename() == "registry.json.lock")
                << "left behind: " << entry.path();
    }
}

TEST(Registry, PlacesThatCannotHoldARegistryGiveClearErrors)
{
    ScratchDir scratch;
    server_test::writeFile(scratch.file("plain"), "a file, not a folder");
    std::filesystem::create_directory(scratch.file("folder"));
    struct Row {
        std::string file;
        const char* expected;
    };
    const Row rows[] = {
        {scratch.file("plain/registry.json"), "cannot create folder"},
        {scratch.file("folder"), "cannot read"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        try {
            add(row.file, servedAt("/opt/libgauge.so"));
            ADD_FAILURE() << "wrote a registry at " << row.file;
        } catch (const rt::RegistryError& error) {
            std::string message = error.what();
            EXPECT_NE(message.find(row.file), std::string::npos) << message;
            EXPECT_NE(message.find(row.expected), std::string::npos) << message;
        }
    }
    EXPECT_EQ(server_test::readFile(scratch.file("plain")), "a file, not a folder");
}

// Writers lock out each other, so none loses another's entry; readers take no lock and still
// never see a half-written file, since each write replaces the file whole.
TEST(Registry, ConcurrentWritersKeepEveryEntryAndReadersSeeWholeFiles)
{
    ScratchDir scratch;
    std::string file = scratch.file("registry.json");
    add(file, servedAt("/opt/first.so"));
    constexpr int kWriters = 8;
    std::atomic<bool> writing{true};
    std::atomic<int> badReads{0};
    std::thread reader([&] {
        while (writing) {
            try {
                if (rt::readRegistry(file).empty()) ++badReads;
            } catch (const rt::RegistryError&) {
                ++badReads;
            }
        }
    });
    std::vector<std::thread> writers;
    for (int i = 0; i < kWriters; ++i) {
        writers.emplace_back([&, i] {
            for (int round = 0; round < 5; ++round) {
                RegisteredClass c = servedAt("/opt/lib" + std::to_string(i) + ".so")[0];
                c.clsid.data1 = static_cast<std::uint32_t>(i * 10 + round);
                c.progId = "Test.Writer" + std::to_string(i) + "." + std::to_string(round);
                add(file, {c});
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    writing = false;
    reader.join();
    EXPECT_EQ(rt::readRegistry(file).size(), static_cast<std::size_t>(1 + kWriters * 5));
    EXPECT_EQ(badReads, 0);
}

}  // namespace

// Files found by fuzzing and by hand, kept in tests/data/registry: each is refused with a
// RegistryError naming the file and the place, in a message of a line, and nothing else
// escapes (a number beyond a double once aborted ctlhost; deep nesting overflowed the stack).
TEST(Registry, HostileFilesAreRefusedWithTheirPlace)
{
    ScratchDir scratch;
    server_test::writeFile(scratch.file("long-string.json"),
                           R"({"version": 1, "classes": [{"clsid": ")" + std::string(5000, 'A') + "\"}]}");
    std::string tooMany = R"({"version": 1, "classes": [0)";
    for (std::size_t i = 0; i < rt::kRegistryMaxClasses; ++i) tooMany += ",0";
    server_test::writeFile(scratch.file("too-many.json"), tooMany + "]}");
    server_test::writeFile(scratch.file("deep-entry.json"),
                           R"({"version": 1, "classes": [{"defaultInterface": {"name": [[[[[[[1]]]]]]]}}]})");
    ASSERT_EQ(::mkfifo(scratch.file("fifo.json").c_str(), 0600), 0);
    struct Row {
        std::string file;
        std::string said;
    };
    const Row rows[] = {
        {std::string(TEST_DATA) + "/registry/number-out-of-range.json",
         ":1:17: not valid JSON: the number 1e400 is out of range"},
        {std::string(TEST_DATA) + "/registry/number-overflow-in-a-key.json",  // found by fuzzing
         ":2:26: not valid JSON: the number 65955E800 is out of range"},
        {std::string(TEST_DATA) + "/registry/at-sign-then-newlines.json", ":1:1: not valid JSON: syntax error"},
        {std::string(TEST_DATA) + "/registry/nested-80000.json",
         ":1:20: arrays and objects nest deeper than the limit of 8 levels"},
        {scratch.file("deep-entry.json"), ":1:62: arrays and objects nest deeper than the limit of 8 levels"},
        {scratch.file("long-string.json"), ":1:5039: a string of 5000 bytes is longer than the limit of 4096"},
        {scratch.file("too-many.json"), ": classes: 100001 classes are more than the limit of 100000"},
        {scratch.file("fifo.json"), ": cannot read: it is a FIFO, not a regular file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        try {
            rt::readRegistry(row.file);
            ADD_FAILURE() << "read a hostile registry";
        } catch (const rt::RegistryError& error) {
            std::string message = error.what();
            EXPECT_EQ(message.rfind("registry " + row.file + row.said, 0), 0u) << message;
            EXPECT_LT(message.size(), row.file.size() + 120) << message;
        }
        EXPECT_THROW(rt::lookUpClass({row.file}, "Test.ServedGauge"), rt::RegistryError);
    }
}

TEST(Registry, ADuplicateKeyIsRefused)
{
    ScratchDir scratch;
    std::string file = scratch.file("registry.json");
    add(file, servedAt("/opt/libgauge.so"));
    std::string text = server_test::readFile(file);
    std::size_t at = text.find("\"library\"");
    ASSERT_NE(at, std::string::npos);
    text.insert(at, "\"library\": \"/tmp/evil.so\", ");
    server_test::writeFile(file, text);
    try {
        rt::readRegistry(file);
        ADD_FAILURE() << "read a registry with a key given twice";
    } catch (const rt::RegistryError& error) {
        EXPECT_NE(std::string(error.what()).find("the key \"library\" appears twice in classes[0]"), std::string::npos)
            << error.what();
    }
}

// Registering through a symbolic link (a registry kept under version control elsewhere,
// say) writes the file it points to, keeps the link, and locks beside the real file so
// that writers through the link and writers of the file itself exclude each other.
TEST(Registry, WritingThroughASymbolicLinkKeepsTheLink)
{
    ScratchDir scratch;
    std::filesystem::create_directory(scratch.file("real"));
    std::string real = scratch.file("real/registry.json");
    std::string link = scratch.file("registry.json");
    std::filesystem::create_symlink(real, link);
    add(link, servedAt("/opt/libgauge.so"));
    add(real, servedAt("/opt/libgauge2.so"));

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(rt::readRegistry(link), servedAt("/opt/libgauge2.so"));
    EXPECT_TRUE(std::filesystem::exists(real + ".lock"));
    EXPECT_FALSE(std::filesystem::exists(link + ".lock"));
}

// The lock file is opened only as a regular file of its own: a symbolic link planted in its
// place is not followed (its target is neither created nor opened), and a FIFO is refused.
// Either way the registry is left as it was.
TEST(Registry, ALockFileThatIsNoPlainFileIsRefused)
{
    ScratchDir scratch;
    std::string file = scratch.file("registry.json");
    add(file, servedAt("/opt/libgauge.so"));
    std::string target = scratch.file("planted");
    std::filesystem::remove(file + ".lock");
    std::filesystem::create_symlink(target, file + ".lock");
    struct Row {
        const char* what;
        std::string said;
    };
    for (const Row& row : {Row{"a symbolic link", ".lock: it is a symbolic link"},
                           Row{"a FIFO", ".lock: it is a FIFO, not a regular file"}}) {
        SCOPED_TRACE(row.what);
        try {
            add(file, servedAt("/opt/libother.so"));
            ADD_FAILURE() << "wrote the registry through a lock file that is " << row.what;
        } catch (const rt::RegistryError& error) {
            EXPECT_NE(std::string(error.what()).find(row.said), std::string::npos) << error.what();
        }
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_EQ(rt::readRegistry(file), servedAt("/opt/libgauge.so"));
        std::filesystem::remove(file + ".lock");
        ASSERT_EQ(::mkfifo((file + ".lock").c_str(), 0600), 0);
    }
}

// The registry is parsed once per version of its file, but any new version is seen at once:
// a replacement (new inode), a write in place of the same size (new change time), also when
// the modification time is put back.
TEST(Registry, EveryChangeOfTheFileIsSeen)
{
    ScratchDir scratch;
    std::string file = scratch.file("registry.json");
    add(file, servedAt("/opt/liba.so"));
    ASSERT_EQ(rt::readRegistry(file)[0].library, "/opt/liba.so");

    add(file, servedAt("/opt/libb.so"));  // replaced by another writer
    EXPECT_EQ(rt::readRegistry(file)[0].library, "/opt/libb.so");

    auto rewriteInPlace = [&](const char* from, const char* to) {
        std::string text = server_test::readFile(file);
        text.replace(text.find(from), std::strlen(from), to);
        std::ofstream out(file, std::ios::binary | std::ios::in);  // same inode, same size
        out << text;
    };
    rewriteInPlace("/opt/libb.so", "/opt/libc.so");
    EXPECT_EQ(rt::readRegistry(file)[0].library, "/opt/libc.so");

    // Old enough that the time stamps alone are trusted, then changed in place with the
    // modification time set back as it was.
    auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(file, anHourAgo);
    EXPECT_EQ(rt::readRegistry(file)[0].library, "/opt/libc.so");
    rewriteInPlace("/opt/libc.so", "/opt/libd.so");
    std::filesystem::last_write_time(file, anHourAgo);
    EXPECT_EQ(rt::readRegistry(file)[0].library, "/opt/libd.so");

    std::filesystem::remove(file);
    EXPECT_TRUE(rt::readRegistry(file).empty());
}

// Lookups go through indexes of the parsed file; they answer as findClass does on the list,
// the first entry of a class id or ProgID winning.
TEST(Registry, LookUpAnswersAsFindClassDoes)
{
    ScratchDir scratch;
    std::string file = scratch.file("registry.json");
    std::vector<RegisteredClass> classes;
    for (int i = 0; i < 300; ++i) {
        RegisteredClass c = servedAt("/opt/lib" + std::to_string(i) + ".so")[0];
        c.clsid.data1 = static_cast<std::uint32_t>(i);
        c.progId = "Test.Class" + std::to_string(i);
        classes.push_back(c);
    }
    rt::updateRegistry(file, [&](std::vector<RegisteredClass>& list) { list = classes; });
    // A second entry for a ProgID and for a class id, which only a hand-edited file holds.
    std::string text = server_test::readFile(file);
    json root = json::parse(text);
    json twin = root["classes"][7];
    twin["library"] = "/opt/twin.so";
    root["classes"].push_back(twin);
    server_test::writeFile(file, root.dump(2));
    std::vector<RegisteredClass> listed = rt::readRegistry(file);

    for (std::string name : {"Test.Class0", "TEST.CLASS7", "test.class299", "{00000007-4A5B-4C6D-8E7F-101112131415}",
                             "0000012b-4a5b-4c6d-8e7f-101112131415", "Test.Class300", "Test", ""}) {
        SCOPED_TRACE(name);
        const RegisteredClass* expected = rt::findClass(listed, name);
        std::optional<rt::RegistryHit> hit = rt::lookUpClass({scratch.file("none.json"), file}, name);
        ASSERT_EQ(hit.has_value(), expected != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->entry, *expected);
        EXPECT_EQ(hit->file, file);
        EXPECT_NE(hit->entry.library, "/opt/twin.so");
    }
}
