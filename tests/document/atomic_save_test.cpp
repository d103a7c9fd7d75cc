// Saving replaces a document in one step: either the new file is in place with the old
// one's permissions, or the save failed and the old file is exactly as it was.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cmath>
#include <functional>

#include "container/document/form_document.h"
#include "tests/document/document_files.h"

namespace {

using doc::FormDocument;

// Answers Other for its kind, so the "foreign object" row gets a value that is an object but
// neither a font nor a picture.
class Host : public host::Object {
public:
    host::ObjectKind kind() const override { return host::ObjectKind::Other; }
};

// A document that saves without error. The rows of kSpoiled build on its layout: Clock1 already
// has one property, so an entry pushed there is reported as properties[1], while the first one
// pushed to Bussola1 is properties[0].
FormDocument twoControls()
{
    FormDocument form;
    form.caption = "Saved";
    form.width = 4800;
    form.height = 3600;
    form.controls.push_back({.name = "Clock1", .classId = "Delvaro.Clock", .width = 3060,
                             .height = 2895, .properties = {{u"FusoOrario", host::Integer{3}}}});
    form.controls.push_back({.name = "Bussola1", .classId = "Sorvent.Bussola", .left = 3300});
    return form;
}

mode_t modeOf(const std::string& path)
{
    // The braces zero the struct, so when stat fails the check is recorded and the mode comes out
    // as 0 instead of leftover stack bytes.
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    // Drops the file type bits: a regular file's 0100640 becomes 0640.
    return info.st_mode & 07777;
}

class AtomicSave : public doc_test::DocumentFiles {
protected:
    // An old document that every failing save must leave alone.
    void SetUp() override
    {
        DocumentFiles::SetUp();
        write(path("form.json"), kOld);
    }
    // This is not JSON, so the test that replaces it also shows that save does not need the old
    // content to be a document.
    static constexpr std::string_view kOld = "the previous version, whatever it holds\n";
};

TEST_F(AtomicSave, NewFileGetsTheUsualPermissionsAndNothingIsLeftBeside)
{
    std::string error;
    ASSERT_TRUE(doc::save(path("new.json"), twoControls(), error)) << error;
    // The umask can be read only by setting it, so it is set to 0 and put back at once. With 022
    // the expected mode is 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(path("new.json")), 0666 & ~mask);
    EXPECT_EQ(files(), (std::vector<std::string>{"form.json", "new.json"}));
}

TEST_F(AtomicSave, ReplacingKeepsTheOldFilesPermissions)
{
    // Under a umask of 022 a new file would get 0644, so finding 0640 afterwards shows that the
    // mode came from the old file.
    ASSERT_EQ(::chmod(path("form.json").c_str(), 0640), 0);
    std::string error;
    ASSERT_TRUE(doc::save(path("form.json"), twoControls(), error)) << error;
    EXPECT_EQ(modeOf(path("form.json")), 0640u);
    EXPECT_NE(read(path("form.json")).find("\"Bussola1\""), std::string::npos);
    EXPECT_EQ(files(), std::vector<std::string>{"form.json"});
}

// Documents the format cannot hold are refused before anything is written.
TEST_F(AtomicSave, UnsavableDocumentsWriteNothing)
{
    // Each row spoils one thing, and said is a part its message must contain. "fusoorario" and
    // "clock1" differ from the existing "FusoOrario" and "Clock1" only in case, and still count as
    // duplicates.
    const struct {
        const char* what;
        std::function<void(FormDocument&)> spoil;
        std::string_view said;
    } kSpoiled[] = {
        {"NaN", [](FormDocument& f) { f.controls[0].properties.push_back({u"Hours", std::nan("")}); },
         "controls[0] \"Clock1\", properties[1] \"Hours\": R8 value is not a finite number"},
        {"empty value", [](FormDocument& f) { f.controls[1].properties.push_back({u"X", {}}); },
         "controls[1] \"Bussola1\", properties[0] \"X\": an empty value cannot be stored"},
        {"foreign object",
         [](FormDocument& f) { f.controls[1].properties.push_back({u"X", host::ObjectRef(std::make_shared<Host>())}); },
         "neither a font nor a picture"},
        {"same key twice",
         [](FormDocument& f) { f.controls[0].properties.push_back({u"fusoorario", host::Integer{1}}); },
         "properties[1] \"fusoorario\": a second entry with this key"},
        {"same name twice", [](FormDocument& f) { f.controls[1].name = "clock1"; },
         "controls[1] \"clock1\": a second control named"},
        {"library path", [](FormDocument& f) { f.controls[1].classId = "./libsorvent.so"; },
         "is a library path"},
        {"negative size", [](FormDocument& f) { f.controls[0].width = -1; },
         "\"width\" must be a size of 0 or more"},
        {"lone surrogate", [](FormDocument& f) { f.controls[0].properties[0].value = host::String(u"a\xD800"); },
         "not valid Unicode"},
    };
    for (const auto& row : kSpoiled) {
        SCOPED_TRACE(row.what);
        FormDocument form = twoControls();
        row.spoil(form);
        std::string error;
        EXPECT_FALSE(doc::save(path("form.json"), form, error));
        // rfind from position 0 can match only at the start, so this checks the prefix.
        EXPECT_EQ(error.rfind(path("form.json") + ": nothing written: ", 0), 0u) << error;
        EXPECT_NE(error.find(row.said), std::string::npos) << error;
        EXPECT_EQ(read(path("form.json")), kOld);
        EXPECT_EQ(files(), std::vector<std::string>{"form.json"});
    }
}

TEST_F(AtomicSave, FileSystemFailuresLeaveTheOldFile)
{
    std::string error;
    // The temporary file goes into the target's own folder, as the message shows, so a missing
    // folder stops the save there.
    EXPECT_FALSE(doc::save(path("missing/form.json"), twoControls(), error));
    EXPECT_NE(error.find("cannot create a temporary file in " + path("missing")), std::string::npos) << error;

    std::filesystem::create_directory(path("folder"));
    EXPECT_FALSE(doc::save(path("folder"), twoControls(), error));
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;

    EXPECT_EQ(read(path("form.json")), kOld);
    EXPECT_EQ(files(), (std::vector<std::string>{"folder", "form.json"}));
}

// The disk fills up half way: the process may write only 64 bytes per file.
TEST_F(AtomicSave, AWriteThatFailsHalfWayLeavesTheOldFile)
{
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with EFBIG, the "File too large" checked below.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; with the hard limit unchanged, the process may raise it
    // again without privileges.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // The result is only stored here: limit and handler go back first, so the output of a failing
    // check is not itself cut at 64 bytes.
    bool saved = doc::save(path("form.json"), twoControls(), error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(read(path("form.json")), kOld);
    EXPECT_EQ(files(), std::vector<std::string>{"form.json"});
}

TEST_F(AtomicSave, AnUnwritableFolderFailsCleanly)
{
    if (::geteuid() == 0) GTEST_SKIP() << "running as root: folder permissions do not apply";
    // 0500 still lets the owner list and enter the folder but not create entries in it, so no
    // temporary file can be made.
    ASSERT_EQ(::chmod(folder_.c_str(), 0500), 0);
    std::string error;
    EXPECT_FALSE(doc::save(path("form.json"), twoControls(), error));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    ::chmod(folder_.c_str(), 0700);
    EXPECT_EQ(read(path("form.json")), kOld);
    EXPECT_EQ(files(), std::vector<std::string>{"form.json"});
}

}  // namespace
