#pragma once
// The registry: a human-readable JSON file that maps class ids and ProgIDs to the absolute
// path of the control server library that serves them, with what registration records of
// each class. Readers see either the old or the new file, never a half-written one: writers
// take a lock file beside it, write a temporary file in the same folder, sync it and rename
// it over the old one.
//
//   {"version": 1, "classes": [{"clsid": "{...}", "progId": "Delvaro.Clock", ...}]}

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/export.h"
#include "runtime/description.h"
#include "runtime/guid.h"

namespace rt {

// What a registry file may hold at most, far beyond what registration writes (a class
// takes under 1 KiB), so that a damaged file is refused with a message instead of
// exhausting the program.
inline constexpr std::size_t kRegistryMaxBytes = std::size_t{128} << 20;  // 128 MiB
inline constexpr std::size_t kRegistryMaxClasses = 100000;
inline constexpr std::size_t kRegistryMaxStringBytes = 4096;  // the longest path Linux takes

// A registry file that cannot be read, parsed, locked or written. The message names the
// file and what is wrong with it.
class CTL_RT_EXPORT RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RegisteredInterface {
    std::string name;
    Guid iid;
    std::optional<Guid> predecessor;  // the earlier identifier this one replaces

    friend bool operator==(const RegisteredInterface&, const RegisteredInterface&) = default;
};

struct RegisteredTypeLibrary {
    std::string name;
    Guid id;
    std::uint16_t majorVersion = 0;
    std::uint16_t minorVersion = 0;
    std::uint32_t locale = 0;
    std::string help;

    friend bool operator==(const RegisteredTypeLibrary&, const RegisteredTypeLibrary&) = default;
};

// What registration records of one class.
struct RegisteredClass {
    std::string name;
    Guid clsid;
    std::string progId;
    bool control = true;
    std::string threadingModel;
    std::string library;  // absolute path of the server library
    RegisteredInterface defaultInterface;
    RegisteredInterface eventInterface;
    RegisteredTypeLibrary typeLibrary;
    std::uint32_t miscStatus = 0;
    std::optional<std::uint32_t> toolboxBitmap;  // resource id of the toolbox picture

    friend bool operator==(const RegisteredClass&, const RegisteredClass&) = default;
};

// The entries that registering module from library (an absolute path) writes, one per class.
CTL_RT_EXPORT std::vector<RegisteredClass> registrationOf(const ModuleDescription& module,
                                                          const std::string& library);

// The classes a registry file lists, in file order. A missing file lists none. Throws
// RegistryError when the file exists but cannot be read or is not a valid registry.
// A process parses each file once and again only when it changes (its inode, size or
// times differ); this and the functions below are safe to call from several threads.
CTL_RT_EXPORT std::vector<RegisteredClass> readRegistry(const std::string& file);

// Locks file against other writers, reads it, lets edit change the list and, when the list
// changed, replaces the file atomically (creating its folder when needed). When file is a
// symbolic link, the file it points to is locked and replaced, and the link kept. Returns whether
// the file was written. Throws RegistryError, leaving the file as it was, when it cannot be
// read, parsed, locked or written.
CTL_RT_EXPORT bool updateRegistry(const std::string& file,
                                  const std::function<void(std::vector<RegisteredClass>&)>& edit);

// Adds the entries, replacing any entry with the same class id or ProgID; the list stays
// sorted by ProgID so that the file reads the same whatever order classes were registered in.
CTL_RT_EXPORT void addClasses(std::vector<RegisteredClass>& classes, const std::vector<RegisteredClass>& added);
// Removes every entry of that library path. Returns how many it removed.
CTL_RT_EXPORT std::size_t removeLibrary(std::vector<RegisteredClass>& classes, const std::string& library);

// The entry for a ProgID (compared without regard to ASCII case) or a class id text (with or
// without braces, any case), or nullptr.
CTL_RT_EXPORT const RegisteredClass* findClass(const std::vector<RegisteredClass>& classes,
                                               std::string_view progIdOrClsid);

// A class found in a list of registry files: the entry and the file that held it.
struct RegistryHit {
    RegisteredClass entry;
    std::string file;
};
// Searches the files in order; the first that lists the class wins. nullopt when none does.
// Throws RegistryError for the first file on the way that cannot be read.
CTL_RT_EXPORT std::optional<RegistryHit> lookUpClass(const std::vector<std::string>& files,
                                                     std::string_view progIdOrClsid);

// The message of the last registerServer/unregisterServer that failed on this thread, or
// empty when the last one succeeded.
CTL_RT_EXPORT const std::string& lastRegistrationError();

}  // namespace rt
