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
#include <filesystem>
#include <tuple>
#include <nlohmann/json.hpp>

namespace rt {
namespace {

using Json = nlohmann::ordered_json;
constexpr int kFormatVersion = 1;

std::string systemError(int error) { return std::strerror(error); }

std::string hex32(std::uint32_t value)
{
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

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

std::string toText(const std::vector<RegisteredClass>& classes)
{
    Json list = Json::array();
    for (const RegisteredClass& c : classes) list.push_back(toJson(c));
    Json root{{"version", kFormatVersion}, {"classes", std::move(list)}};
    return root.dump(2) + "\n";
}

// --- Reading: every fault names the file and the place in it ----------------------------

class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}

    [[noreturn]] void fail(const std::string& where, const std::string& what) const
    {
        throw RegistryError("registry " + file_ + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    const Json& field(const Json& object, const std::string& where, const char* key) const
    {
        auto it = object.find(key);
        if (it == object.end()) fail(where, std::string("missing \"") + key + "\"");
        return *it;
    }

    std::string string(const Json& object, const std::string& where, const char* key) const
    {
        const Json& value = field(object, where, key);
        if (!value.is_string()) fail(where + "." + key, "expected a string, found " + value.dump());
        return value.get<std::string>();
    }

    Guid guid(const Json& object, const std::string& where, const char* key) const
    {
        std::string text = string(object, where, key);
        auto id = Guid::parse(text);
        if (!id) fail(where + "." + key, "\"" + text + "\" is not an identifier");
        return *id;
    }

    std::uint32_t unsignedNumber(const Json& value, const std::string& where) const
    {
        if (value.is_number_unsigned() && value.get<std::uint64_t>() <= 0xFFFFFFFFu)
            return static_cast<std::uint32_t>(value.get<std::uint64_t>());
        fail(where, "expected a whole number from 0 to 4294967295, found " + value.dump());
    }

    RegisteredInterface interface(const Json& object, const std::string& where) const
    {
        if (!object.is_object()) fail(where, "expected an object");
        RegisteredInterface i{string(object, where, "name"), guid(object, where, "iid"), std::nullopt};
        if (object.contains("predecessor")) i.predecessor = guid(object, where, "predecessor");
        return i;
    }

    RegisteredTypeLibrary typeLibrary(const Json& object, const std::string& where) const
    {
        if (!object.is_object()) fail(where, "expected an object");
        RegisteredTypeLibrary t{string(object, where, "name"), guid(object, where, "id")};
        std::string version = string(object, where, "version");
        if (!parseVersion(version, t.majorVersion, t.minorVersion))
            fail(where + ".version", "\"" + version + "\" is not MAJOR.MINOR");
        t.locale = unsignedNumber(field(object, where, "locale"), where + ".locale");
        t.help = string(object, where, "help");
        return t;
    }

    RegisteredClass entry(const Json& object, const std::string& where) const
    {
        if (!object.is_object()) fail(where, "expected an object");
        RegisteredClass c;
        c.clsid = guid(object, where, "clsid");
        c.progId = string(object, where, "progId");
        if (c.progId.empty()) fail(where + ".progId", "is empty");
        c.name = string(object, where, "name");
        const Json& control = field(object, where, "control");
        if (!control.is_boolean()) fail(where + ".control", "expected true or false");
        c.control = control.get<bool>();
        c.threadingModel = string(object, where, "threadingModel");
        c.library = string(object, where, "library");
        if (c.library.empty() || c.library.front() != '/')
            fail(where + ".library", "\"" + c.library + "\" is not an absolute path");
        c.defaultInterface = interface(field(object, where, "defaultInterface"), where + ".defaultInterface");
        c.eventInterface = interface(field(object, where, "eventInterface"), where + ".eventInterface");
        c.typeLibrary = typeLibrary(field(object, where, "typeLibrary"), where + ".typeLibrary");
        std::string misc = string(object, where, "miscStatus");
        if (!parseHex32(misc, c.miscStatus))
            fail(where + ".miscStatus", "\"" + misc + "\" is not a number written 0xXXXXXXXX");
        if (object.contains("toolboxBitmap"))
            c.toolboxBitmap = unsignedNumber(object["toolboxBitmap"], where + ".toolboxBitmap");
        return c;
    }

    std::vector<RegisteredClass> registry(const Json& root) const
    {
        if (!root.is_object()) fail("", "expected a JSON object at the top");
        const Json& version = field(root, "", "version");
        if (version != kFormatVersion)
            fail("version", version.dump() + " is not a version this program reads (" +
                                std::to_string(kFormatVersion) + ")");
        const Json& list = field(root, "", "classes");
        if (!list.is_array()) fail("classes", "expected an array");
        std::vector<RegisteredClass> classes;
        for (std::size_t i = 0; i < list.size(); ++i)
            classes.push_back(entry(list[i], "classes[" + std::to_string(i) + "]"));
        return classes;
    }

private:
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

    static bool parseHex32(std::string_view text, std::uint32_t& out)
    {
        if (text.size() != 10 || text.substr(0, 2) != "0x") return false;
        auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), out, 16);
        return error == std::errc{} && end == text.data() + text.size();
    }

    const std::string& file_;
};

// The file's text, or nullopt when there is no such file.
std::optional<std::string> readText(const std::string& file)
{
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw RegistryError("registry " + file + ": cannot open: " + systemError(errno));
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            throw RegistryError("registry " + file + ": cannot read: " + systemError(error));
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

std::vector<RegisteredClass> parse(const std::string& file, const std::string& text)
{
    Reader reader(file);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        reader.fail("", "the file is empty; delete it or restore it from a backup");
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        // what() starts with the library's own tag in brackets; the rest names line and column.
        std::string what = error.what();
        if (auto close = what.find("] "); what.starts_with("[") && close != std::string::npos)
            what.erase(0, close + 2);
        reader.fail("", "not valid JSON: " + what);
    }
    return reader.registry(root);
}

// --- Atomic replacement under a lock ----------------------------------------------------

class FileLock {
public:
    explicit FileLock(const std::string& registry) : path_(registry + ".lock")
    {
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0)
            throw RegistryError("registry " + registry + ": cannot create lock file " + path_ + ": " +
                                systemError(errno));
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
    std::string path_;
    int fd_ = -1;
};

// Replaces the file so that a crash at any point leaves either the old or the new registry.
void replaceFile(const std::string& file, const std::string& text)
{
    std::string error;
    if (!rt::replaceFile(file, text, error)) throw RegistryError("registry " + error);
}

void createFolderOf(const std::string& file)
{
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (folder.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw RegistryError("registry " + file + ": cannot create folder " + folder.string() + ": " +
                            error.message());
}

}  // namespace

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

std::vector<RegisteredClass> readRegistry(const std::string& file)
{
    std::optional<std::string> text = readText(file);
    if (!text) return {};
    return parse(file, *text);
}

bool updateRegistry(const std::string& file,
                    const std::function<void(std::vector<RegisteredClass>&)>& edit)
{
    createFolderOf(file);
    FileLock lock(file);
    std::optional<std::string> text = readText(file);
    std::vector<RegisteredClass> before = text ? parse(file, *text) : std::vector<RegisteredClass>{};
    std::vector<RegisteredClass> after = before;
    edit(after);
    if (after == before) return false;
    replaceFile(file, toText(after));
    return true;
}

void addClasses(std::vector<RegisteredClass>& classes, const std::vector<RegisteredClass>& added)
{
    for (const RegisteredClass& c : added) {
        std::erase_if(classes, [&](const RegisteredClass& old) {
            return old.clsid == c.clsid || host::equalsIgnoringAsciiCase(old.progId, c.progId);
        });
        classes.push_back(c);
    }
    std::sort(classes.begin(), classes.end(), [](const RegisteredClass& a, const RegisteredClass& b) {
        return std::tie(a.progId, a.clsid) < std::tie(b.progId, b.clsid);
    });
}

std::size_t removeLibrary(std::vector<RegisteredClass>& classes, const std::string& library)
{
    return std::erase_if(classes, [&](const RegisteredClass& c) { return c.library == library; });
}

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
        std::vector<RegisteredClass> classes = readRegistry(file);
        if (const RegisteredClass* c = findClass(classes, progIdOrClsid)) return RegistryHit{*c, file};
    }
    return std::nullopt;
}

}  // namespace rt
