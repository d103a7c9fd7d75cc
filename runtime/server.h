#pragma once
// The runtime's work for a control server: class objects, instances, unload counting and
// per-thread data. The exported entry points of each server library forward here.

#include <memory>
#include <string>
#include <string_view>

#include "host/export.h"
#include "runtime/description.h"
#include "runtime/interfaces.h"

namespace rt {

// A class factory for clsid, or ClassNotAvailable (and *out null) when the module does not
// serve that class; NoInterface when the factory does not offer iid.
CTL_RT_EXPORT host::Status getClassObject(const ModuleDescription& module, const Guid& clsid, const Guid& iid,
                                          void** out);

// Ok when no instance and no factory lock of the module lives, False otherwise.
CTL_RT_EXPORT host::Status canUnloadNow(const ModuleDescription& module);

// Creates an unsited instance of cls, counted against module, offering iid (Dispatch,
// Control or Unknown).
CTL_RT_EXPORT host::Status createInstance(const ModuleDescription& module, const ClassDescription& cls,
                                          const Guid& iid, void** out);

// Per-thread storage, shared by every module of the process and keyed by name. It lives
// until releaseThreadData() on that thread, or the thread's end.
CTL_RT_EXPORT std::shared_ptr<void>& threadSlot(std::string_view key);
CTL_RT_EXPORT void releaseThreadData();

}  // namespace rt

namespace rt {

// Writes the module's classes into the registry file named by registryPath(), with
// library the absolute path of the server library that contains anchor. Registering twice
// changes nothing. RegistryError when the file cannot be read or written.
CTL_RT_EXPORT host::Status registerServer(const ModuleDescription& module, const void* anchor);
// Removes only the entries of that library.
CTL_RT_EXPORT host::Status unregisterServer(const ModuleDescription& module, const void* anchor);

// The user's registry: $XDG_DATA_HOME/controls/registry.json, or
// $HOME/.local/share/controls/registry.json. As the XDG base directory rules say, a value
// that is no absolute path is ignored; empty when neither variable names an absolute folder.
CTL_RT_EXPORT std::string userRegistryPath();
// The registry file that registration writes, for this process. Defaults to the user's
// (an empty path restores that); RegistryError when it is the user's and there is none.
CTL_RT_EXPORT void setRegistryPath(std::string path);
CTL_RT_EXPORT std::string registryPath();

}  // namespace rt

// Defines the four exported entry points of a control server for module.
#define CTL_SERVER_ENTRY_POINTS(module)                                                       \
    extern "C" __attribute__((visibility("default"))) host::Status DllGetClassObject(         \
        const rt::Guid* clsid, const rt::Guid* iid, void** out)                               \
    {                                                                                         \
        if (!clsid || !iid) return host::Status::Pointer;                                     \
        return rt::getClassObject(module, *clsid, *iid, out);                                 \
    }                                                                                         \
    extern "C" __attribute__((visibility("default"))) host::Status DllCanUnloadNow()          \
    {                                                                                         \
        return rt::canUnloadNow(module);                                                      \
    }                                                                                         \
    extern "C" __attribute__((visibility("default"))) host::Status DllRegisterServer()        \
    {                                                                                         \
        return rt::registerServer(module, reinterpret_cast<const void*>(&DllRegisterServer)); \
    }                                                                                         \
    extern "C" __attribute__((visibility("default"))) host::Status DllUnregisterServer()      \
    {                                                                                         \
        return rt::unregisterServer(module,                                                   \
                                    reinterpret_cast<const void*>(&DllUnregisterServer));     \
    }
