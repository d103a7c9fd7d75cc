#include "runtime/registry.h"

#include "host/ascii.h"
#include "runtime/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>

#include "runtime/hex_text.h"
#include "runtime/json_reader.h"
#include "runtime/posix_file.h"
#include "runtime/read_file.h"

namespace rt {
namespace {

using Json = nlohmann::ordered_json;
// Written by toText and demanded by Reader::registry. Raising it makes this code refuse the files
// already written.
constexpr int kFormatVersion = 1;
// The format nests four levels (the top, the list, a class, an interface); a string is at
// most a path.
constexpr json::Limits kJsonLimits{.maxDepth = 8, .maxStringBytes = kRegistryMaxStringBytes};

std::string systemError(int error) { return std::strerror(error); }

// A default Guid as predecessor stands for none. It becomes nullopt here, so that toJson leaves
// the key out and the reader need not know the convention.
RegisteredInterface interfaceOf(const InterfaceInfo& info)
{
    RegisteredInterface out{std::string(info.name), info.iid, std::nullopt};
    if (info.predecessor != Guid{}) out.predecessor = info.predecessor;
    return out;
}

// --- Writing ----------------------------------------------------------------------------

Json toJson(const RegisteredInterface& i)
{
    Json j{{"name", i.name}, {"iid", i.iid.toString()}};
    if (i.predecessor) j["predecessor"] = i.predecessor->toString();
    return j;
}

// The keys must match those Reader::entry asks for, in name and in kind of value: miscStatus is
// text in hexadecimal, while toolboxBitmap and locale are numbers. ordered_json keeps the order
// given here, so the file's layout is stable from one write to the next.
Json toJson(const RegisteredClass& c)
{
    Json j{
        {"clsid", c.clsid.toString()},
        {"progId", c.progId},
        {"name", c.name},
        {"control", c.control},
        {"threadingModel", c.threadingModel},
        {"library", c.library},
        {"defaultInterface", toJson(c.defaultInterface)},
        {"eventInterface", toJson(c.eventInterface)},
        {"typeLibrary",
         {{"name", c.typeLibrary.name},
          {"id", c.typeLibrary.id.toString()},
          {"version", std::to_string(c.typeLibrary.majorVersion) + "." +
                          std::to_string(c.typeLibrary.minorVersion)},
          {"locale", c.typeLibrary.locale},
          {"help", c.typeLibrary.help}}},
        {"miscStatus", hex32(c.miscStatus)},
    };
    if (c.toolboxBitmap) j["toolboxBitmap"] = *c.toolboxBitmap;
    return j;
}

// dump throws when a string is not valid UTF-8; updateRegistry turns that into a RegistryError
// before the file is touched.
std::string toText(const std::vector<RegisteredClass>& classes)
{
    Json list = Json::array();
    for (const RegisteredClass& c : classes) list.push_back(toJson(c));
    Json root{{"version", kFormatVersion}, {"classes", std::move(list)}};
    return root.dump(2) + "\n";
}

// --- Reading: every fault names the file and the place in it ----------------------------

using Value = json::Value;

// Walks the parsed JSON and builds the classes, stopping at the first fault. Each step into a
// value opens a Place, so path_ spells the current position when fail() is called. The helpers
// close their Place on return, so a caller that goes on checking the same value must open it
// again.
class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}

    // The message is complete before the throw unwinds the Places, so it still holds the full
    // position, such as classes[3].typeLibrary.version.
    [[noreturn]] void fail(const std::string& what) const
    {
        std::string where = path_.text();
        throw RegistryError("registry " + file_ + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    std::vector<RegisteredClass> registry(const Value& root)
    {
        if (!root.is_object()) fail("expected a JSON object at the top");
        {
            // Looked up before the Place is opened, so that a missing key is reported at its
            // parent. The block ends the Place before "classes" begins.
            const Value& version = field(root, "version");
            Place at(path_, "version");
            // A value of another type, such as the string "1", compares unequal as well and gets
            // the same message.
            if (version != kFormatVersion)
                fail(json::excerpt(version) + " is not a version this program reads (" +
                     std::to_string(kFormatVersion) + ")");
        }
        const Value& list = field(root, "classes");
        Place at(path_, "classes");
        if (!list.is_array()) fail("expected an array");
        if (list.size() > kRegistryMaxClasses)
            fail(std::to_string(list.size()) + " classes are more than the limit of " +
                 std::to_string(kRegistryMaxClasses));
        std::vector<RegisteredClass> classes;
        classes.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Replaces the segment instead of adding one, so a fault reads classes[2].progId and
            // not classes.classes[2].progId.
            at.rename("classes[" + std::to_string(i) + "]");
            classes.push_back(entry(list[i]));
        }
        return classes;
    }

    // Where the walk was when something other than a fault of its own ended it.
    const std::string& unwoundFrom() const { return path_.unwoundFrom(); }

private:
    using Place = json::Path::Place;

    // Expects an object, which the callers have checked. The reference points into the parsed tree
    // and stays good only while parse() holds its root.
    const Value& field(const Value& object, const char* key) const
    {
        auto it = object.find(key);
        if (it == object.end()) fail(std::string("missing \"") + key + "\"");
        return *it;
    }

    std::string string(const Value& object, const char* key)
    {
        const Value& value = field(object, key);
        Place at(path_, key);
        if (!value.is_string()) fail("expected a string, found " + json::excerpt(value));
        return value.get<std::string>();
    }

    Guid guid(const Value& object, const char* key)
    {
        std::string text = string(object, key);
        // string() has dropped its own segment by now, so the key is named again for this fault.
        Place at(path_, key);
        auto id = Guid::parse(text);
        if (!id) fail(json::quote(text) + " is not an identifier");
        return *id;
    }

    std::uint32_t unsignedNumber(const Value& object, const char* key)
    {
        const Value& value = field(object, key);
        Place at(path_, key);
        // is_number_unsigned is false for -1 and for 3.0, and the bound refuses 4294967296, which
        // the cast would otherwise turn into 0.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() <= 0xFFFFFFFFu)
            return static_cast<std::uint32_t>(value.get<std::uint64_t>());
        fail("expected a whole number from 0 to 4294967295, found " + json::excerpt(value));
    }

    // Checks the type and returns the value itself. Its Place ends here, which is why interface()
    // and typeLibrary() open one for the same key.
    const Value& object(const Value& parent, const char* key)
    {
        const Value& value = field(parent, key);
        Place at(path_, key);
        if (!value.is_object()) fail("expected an object");
        return value;
    }

    RegisteredInterface interface(const Value& parent, const char* key)
    {
        const Value& object = this->object(parent, key);
        Place at(path_, key);
        RegisteredInterface i{string(object, "name"), guid(object, "iid"), std::nullopt};
        // Absent is allowed and leaves nullopt; a predecessor that is present must be a valid
        // identifier.
        if (object.contains("predecessor")) i.predecessor = guid(object, "predecessor");
        return i;
    }

    RegisteredTypeLibrary typeLibrary(const Value& parent, const char* key)
    {
        const Value& object = this->object(parent, key);
        Place at(path_, key);
        RegisteredTypeLibrary t{string(object, "name"), guid(object, "id")};
        std::string version = string(object, "version");
        if (!parseVersion(version, t.majorVersion, t.minorVersion)) {
            Place field(path_, "version");
            fail(json::quote(version) + " is not MAJOR.MINOR");
        }
        t.locale = unsignedNumber(object, "locale");
        t.help = string(object, "help");
        return t;
    }

    // Fields are read in a fixed order, so of several faults the first in this order is reported.
    // Keys that are not asked for are ignored, and they are lost when updateRegistry next writes
    // the file, since toJson writes only the members of RegisteredClass.
    RegisteredClass entry(const Value& object)
    {
        if (!object.is_object()) fail("expected an object");
        RegisteredClass c;
        c.clsid = guid(object, "clsid");
        c.progId = string(object, "progId");
        if (c.progId.empty()) {
            Place at(path_, "progId");
            fail("is empty");
        }
        c.name = string(object, "name");
        {
            const Value& control = field(object, "control");
            Place at(path_, "control");
            if (!control.is_boolean()) fail("expected true or false");
            c.control = control.get<bool>();
        }
        c.threadingModel = string(object, "threadingModel");
        c.library = string(object, "library");
        // The loader gives this path to dlopen, which searches its library directories for a name
        // without a slash and takes a relative path from the working directory. Demanding a
        // leading '/' makes the entry mean the same file in any process.
        if (c.library.empty() || c.library.front() != '/') {
            Place at(path_, "library");
            fail(json::quote(c.library) + " is not an absolute path");
        }
        c.defaultInterface = interface(object, "defaultInterface");
        c.eventInterface = interface(object, "eventInterface");
        c.typeLibrary = typeLibrary(object, "typeLibrary");
        std::string misc = string(object, "miscStatus");
        if (!parseHex32(misc, c.miscStatus)) {
            Place at(path_, "miscStatus");
            fail(json::quote(misc) + " is not a number written 0xXXXXXXXX");
        }
        if (object.contains("toolboxBitmap")) c.toolboxBitmap = unsignedNumber(object, "toolboxBitmap");
        return c;
    }

    // Both halves must be whole decimal numbers that fit 16 bits: "6.0" gives 6 and 0. "1.2.3"
    // fails because from_chars stops at the second dot, "5." because a half is empty, and
    // "65536.0" because it is out of range. On failure major may already be set, so the outputs
    // count only when this returns true.
    static bool parseVersion(std::string_view text, std::uint16_t& major, std::uint16_t& minor)
    {
        auto dot = text.find('.');
        if (dot == std::string_view::npos) return false;
        auto whole = [](std::string_view part, std::uint16_t& out) {
            auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
            return !part.empty() && error == std::errc{} && end == part.data() + part.size();
        };
        return whole(text.substr(0, dot), major) && whole(text.substr(dot + 1), minor);
    }

    // from_chars takes no "0x" itself, so the prefix is checked and skipped. Exactly eight
    // characters remain, which cannot overflow 32 bits; one that is not a digit, as in
    // "0x0002019G", stops the conversion early and fails the end test.
    static bool parseHex32(std::string_view text, std::uint32_t& out)
    {
        if (text.size() != 10 || text.substr(0, 2) != "0x") return false;
        auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), out, 16);
        return error == std::errc{} && end == text.data() + text.size();
    }

    // Only a reference, so the file name must outlive the reader.
    const std::string& file_;
    json::Path path_{"."};
};

std::vector<RegisteredClass> parse(const std::string& file, const std::string& text)
{
    // Caught before the JSON parser, whose syntax message would not tell the user what to do about
    // a blank file.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        throw RegistryError("registry " + file + ": the file is empty; delete it or restore it from a backup");
    json::SyntaxFault fault;
    std::optional<Value> root = json::parse(text, kJsonLimits, fault);
    if (!root)
        throw RegistryError("registry " + file + ":" + std::to_string(fault.line) + ":" +
                            std::to_string(fault.column) + ": " + fault.reason);
    // Declared outside the try block because the handler below still asks it for the place.
    Reader reader(file);
    try {
        return reader.registry(*root);
    } catch (const RegistryError&) {
        // Passed on as it is: fail() has already put the file and the place into it.
        throw;
    } catch (const std::exception& error) {
        // Nothing but a RegistryError leaves a reader, whatever the file holds.
        const std::string& where = reader.unwoundFrom();
        throw RegistryError("registry " + file + ": " + (where.empty() ? "" : where + ": ") + error.what());
    }
}

// --- One parse per version of a file ---------------------------------------------------

// What identifies one version of a file: a write by replacement gives a new inode, a write
// in place a new change time.
struct FileStamp {
    dev_t device = 0;
    // Unique only within one device, hence the pair.
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    // Modification times can be set back by a program; the change time moves on even then.
    std::int64_t changed = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

std::int64_t nanoseconds(const timespec& time) { return std::int64_t{time.tv_sec} * 1000000000 + time.tv_nsec; }

// stat follows symbolic links, so the stamp of a link is that of its target. A missing file, or
// one that is not regular, has no stamp and is never cached.
std::optional<FileStamp> stampOf(const std::string& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

struct GuidHash {
    // Packs the first three fields into one word, so that 1, 2 and 3 give 0x0000000100020003, and
    // mixes in the remaining bytes. The multiplier is odd, so different tails stay different
    // modulo 2^64. Two ids may still share a hash; the map's equality test tells them apart.
    std::size_t operator()(const Guid& id) const
    {
        std::uint64_t tail = 0;
        for (std::uint8_t byte : id.data4) tail = tail << 8 | byte;
        std::uint64_t head = std::uint64_t{id.data1} << 32 | std::uint64_t{id.data2} << 16 | id.data3;
        return std::hash<std::uint64_t>{}(head ^ (tail * 0x9E3779B97F4A7C15ull));
    }
};

// A registry as read, with indexes for lookups. The first entry of a class id or ProgID
// wins, as it does in findClass.
struct Snapshot {
    explicit Snapshot(std::vector<RegisteredClass> list) : classes(std::move(list))
    {
        for (std::size_t i = 0; i < classes.size(); ++i) {
            // emplace leaves an existing key alone, which is what makes the first entry win.
            // Positions are stored, and they hold because a finished snapshot is shared as const.
            byClsid.emplace(classes[i].clsid, i);
            byProgId.emplace(host::foldedAscii(classes[i].progId), i);
        }
    }

    // Text that reads as a class id but is not found is still tried as a ProgID. The pointer lives
    // only as long as the snapshot, so callers must hold their shared_ptr while they use it.
    const RegisteredClass* find(std::string_view progIdOrClsid) const
    {
        if (std::optional<Guid> clsid = Guid::parse(progIdOrClsid)) {
            if (auto it = byClsid.find(*clsid); it != byClsid.end()) return &classes[it->second];
        }
        auto it = byProgId.find(host::foldedAscii(progIdOrClsid));
        return it == byProgId.end() ? nullptr : &classes[it->second];
    }

    std::vector<RegisteredClass> classes;
    std::unordered_map<Guid, std::size_t, GuidHash> byClsid;
    std::unordered_map<std::string, std::size_t> byProgId;
};

// Keeps the last parse of each registry file a process reads, so that creating a control
// does not read and parse the registry again while its file is unchanged. A file whose
// modification time is close to when it was read could change again within the file
// system's time granularity without its stamp changing; its text is kept and compared
// until that time has passed.
class SnapshotCache {
public:
    std::shared_ptr<const Snapshot> get(const std::string& file)
    {
        // Held through reading and parsing too, so threads that ask for the same changed file at
        // once parse it once.
        std::lock_guard lock(mutex_);
        // The stamp must be taken before the text is read. If the file changes in between, the new
        // text is stored under the old stamp and the next call reads again; the other way round,
        // old text would pass as current.
        std::optional<FileStamp> stamp = stampOf(file);
        auto found = entries_.find(file);
        if (stamp && found != entries_.end() && found->second.stamp == *stamp && !found->second.racy)
            return found->second.snapshot;

        std::string text, error;
        switch (readFile(file, kRegistryMaxBytes, text, error)) {
        // A registry that does not exist counts as one without classes, so a first registration
        // and a search through several files need no special case.
        case ReadResult::Missing: entries_.erase(file); return empty();
        case ReadResult::Failed: entries_.erase(file); throw RegistryError("registry " + error);
        case ReadResult::Ok: break;
        }
        if (!stamp) return std::make_shared<const Snapshot>(parse(file, text));  // not a stable file
        // The same text means the same classes, so the parse is saved. remember() judges the age
        // anew, and once the file is old enough later calls need only the stamp.
        if (found != entries_.end() && found->second.racy && found->second.text == text) {
            remember(file, *stamp, std::move(text), found->second.snapshot);
            return entries_.at(file).snapshot;
        }
        auto snapshot = std::make_shared<const Snapshot>(parse(file, text));
        remember(file, *stamp, std::move(text), snapshot);
        return snapshot;
    }

    // After a write: the text just written and its classes, parsed already.
    void put(const std::string& file, std::string text, std::vector<RegisteredClass> classes)
    {
        // updateRegistry calls this while it still holds the file lock, so no other updater can
        // replace the file between the write and the stamp taken here.
        std::lock_guard lock(mutex_);
        if (std::optional<FileStamp> stamp = stampOf(file))
            remember(file, *stamp, std::move(text), std::make_shared<const Snapshot>(std::move(classes)));
        else
            entries_.erase(file);
    }

private:
    struct Entry {
        FileStamp stamp;
        std::shared_ptr<const Snapshot> snapshot;
        // The stamp alone does not yet prove the file unchanged.
        bool racy = false;
        std::string text;  // kept while racy
    };

    // One shared snapshot for missing files. It is not put into entries_, so a file that appears
    // later is read at the next call.
    static std::shared_ptr<const Snapshot> empty()
    {
        static const auto none = std::make_shared<const Snapshot>(std::vector<RegisteredClass>{});
        return none;
    }

    // The caller must hold mutex_.
    void remember(const std::string& file, const FileStamp& stamp, std::string text,
                  std::shared_ptr<const Snapshot> snapshot)
    {
        timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        // A file modified at second 10 and read at second 11 is racy, since 10 >= 9; read at
        // second 13 it is not, since 10 < 11. A modification time in the future counts as racy
        // too.
        bool racy = stamp.modified >= nanoseconds(now) - kRacyNanoseconds;
        // A simple bound: a new file beyond the limit empties the whole cache. Snapshots already
        // handed out live on through their shared_ptr.
        if (entries_.size() >= kMaxEntries && !entries_.contains(file)) entries_.clear();
        entries_[file] = Entry{stamp, std::move(snapshot), racy, racy ? std::move(text) : std::string()};
    }

    static constexpr std::int64_t kRacyNanoseconds = 2'000'000'000;
    static constexpr std::size_t kMaxEntries = 32;

    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

SnapshotCache& snapshots()
{
    static SnapshotCache cache;
    return cache;
}

// --- Atomic replacement under a lock ----------------------------------------------------

class FileLock {
public:
    explicit FileLock(const std::string& registry) : path_(registry + ".lock")
    {
        // Never through a link, and only a regular file: a link planted as the lock file would
        // have the registry's writer create or open whatever file it names.
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd_ < 0)
            throw RegistryError("registry " + registry + ": cannot create lock file " + path_ + ": " +
                                (errno == ELOOP ? "it is a symbolic link" : systemError(errno)));
        struct stat info {};
        if (::fstat(fd_, &info) != 0) refuse(registry, "cannot look at", systemError(errno));
        if (!S_ISREG(info.st_mode))
            refuse(registry, "cannot use", std::string("it is ") + fileKind(info.st_mode) + ", not a regular file");
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd_);
            throw RegistryError("registry " + registry + ": cannot lock " + path_ + ": " +
                                systemError(error));
        }
    }
    ~FileLock() { ::close(fd_); }  // closing releases the lock
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    [[noreturn]] void refuse(const std::string& registry, const char* step, const std::string& why)
    {
        ::close(fd_);
        throw RegistryError("registry " + registry + ": " + step + " lock file " + path_ + ": " + why);
    }

    std::string path_;
    int fd_ = -1;
};

void createFolderOf(const std::string& file)
{
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // A bare file name lies in the working directory, which needs no creating.
    if (folder.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw RegistryError("registry " + file + ": cannot create folder " + folder.string() + ": " +
                            error.message());
}

}  // namespace

// Builds one entry for each class of the module, all with the same library path and type library.
// It touches no file; registerServer merges the result through addClasses.
std::vector<RegisteredClass> registrationOf(const ModuleDescription& module,
                                            const std::string& library)
{
    const TypeLibraryInfo& lib = module.typeLibrary;
    std::vector<RegisteredClass> classes;
    for (const ClassDescription* cls : module.classes) {
        RegisteredClass c;
        c.name = cls->name;
        c.clsid = cls->clsid;
        c.progId = cls->progId;
        c.control = cls->isControl;
        c.threadingModel = cls->threadingModel;
        c.library = library;
        c.defaultInterface = interfaceOf(cls->defaultInterface);
        c.eventInterface = interfaceOf(cls->eventInterface);
        c.typeLibrary = {std::string(lib.name), lib.id, lib.majorVersion, lib.minorVersion,
                         lib.locale, std::string(lib.help)};
        c.miscStatus = cls->miscStatus;
        if (cls->toolbox) c.toolboxBitmap = cls->toolbox->resourceId;
        classes.push_back(std::move(c));
    }
    return classes;
}

// Returns a copy, so the caller may change it without touching the shared snapshot. A missing file
// gives an empty list.
std::vector<RegisteredClass> readRegistry(const std::string& file)
{
    return snapshots().get(file)->classes;
}

// Returns true when the file was written and false when edit left the classes as they were. edit
// runs under the file lock, so it must not call updateRegistry for the same file: that call would
// wait for this one for ever.
bool updateRegistry(const std::string& file,
                    const std::function<void(std::vector<RegisteredClass>&)>& edit)
{
    // Through a symbolic link, the file it points to is replaced (and the link kept), so
    // the lock lives beside that file too.
    std::string target, error;
    if (!resolveLinks(file, target, error)) throw RegistryError("registry " + error);
    // Must come before the lock, whose file lies in the same folder.
    createFolderOf(target);
    FileLock lock(target);
    // Read only once the lock is held, so that edit starts from what the last updater wrote and no
    // registration is lost.
    std::shared_ptr<const Snapshot> before = snapshots().get(target);
    std::vector<RegisteredClass> after = before->classes;
    edit(after);
    // Nothing to write also means that a missing file is not created.
    if (after == before->classes) return false;
    std::string text;
    try {
        text = toText(after);
    } catch (const Json::exception& failure) {
        throw RegistryError("registry " + file + ": cannot write the classes: " + failure.what());
    }
    if (!replaceFile(target, text, error)) throw RegistryError("registry " + error);
    // Cached under the resolved path. An entry kept under a link's name notices the new file by
    // its stamp.
    snapshots().put(target, std::move(text), std::move(after));
    return true;
}

void addClasses(std::vector<RegisteredClass>& classes, const std::vector<RegisteredClass>& added)
{
    for (const RegisteredClass& c : added) {
        // One added class can push out two entries: adding id B as "X.Y" removes the old entry of
        // id B, whatever its ProgID, and an entry of id A named "x.y". Each id and each ProgID
        // that is added thus ends up in the list once.
        std::erase_if(classes, [&](const RegisteredClass& old) {
            return old.clsid == c.clsid || host::equalsIgnoringAsciiCase(old.progId, c.progId);
        });
        classes.push_back(c);
    }
    // A fixed order makes the list independent of the order of registration. Registering the same
    // library again then gives an equal list, and updateRegistry skips the write.
    std::sort(classes.begin(), classes.end(), [](const RegisteredClass& a, const RegisteredClass& b) {
        return std::tie(a.progId, a.clsid) < std::tie(b.progId, b.clsid);
    });
}

// Paths are compared as exact text, which works because registration and removal both take the
// path from libraryContaining, with links resolved. Returns the number of entries removed.
std::size_t removeLibrary(std::vector<RegisteredClass>& classes, const std::string& library)
{
    return std::erase_if(classes, [&](const RegisteredClass& c) { return c.library == library; });
}

// Returns the first entry that matches either way, or nullptr. The pointer goes into classes and
// is void once that vector changes.
const RegisteredClass* findClass(const std::vector<RegisteredClass>& classes,
                                 std::string_view progIdOrClsid)
{
    std::optional<Guid> clsid = Guid::parse(progIdOrClsid);
    for (const RegisteredClass& c : classes)
        if ((clsid && c.clsid == *clsid) || host::equalsIgnoringAsciiCase(c.progId, progIdOrClsid))
            return &c;
    return nullptr;
}

std::optional<RegistryHit> lookUpClass(const std::vector<std::string>& files,
                                       std::string_view progIdOrClsid)
{
    for (const std::string& file : files) {
        // A missing file is searched as an empty one, but a faulty file throws and ends the
        // search, even if a later file knows the class.
        std::shared_ptr<const Snapshot> registry = snapshots().get(file);
        if (const RegisteredClass* c = registry->find(progIdOrClsid)) return RegistryHit{*c, file};
    }
    return std::nullopt;
}

}  // namespace rt
