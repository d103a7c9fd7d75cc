// DllRegisterServer and DllUnregisterServer of every control server end here: the module's
// classes go into (or out of) the registry file named by registryPath(), under the absolute
// path of the library that holds the entry point.

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "runtime/registry.h"
#include "runtime/server.h"

namespace rt {

using host::Status;

namespace {

std::string& lastError()
{
    static thread_local std::string message;
    return message;
}

// The absolute path of the shared object that contains anchor, with symbolic links resolved
// so that registering through a link and unregistering through the file agree.
std::string libraryContaining(const void* anchor)
{
    Dl_info info{};
    if (!anchor || ::dladdr(anchor, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        throw RegistryError("cannot tell which library holds the server's entry point");
    std::error_code error;
    std::filesystem::path path = std::filesystem::canonical(info.dli_fname, error);
    if (error) path = std::filesystem::absolute(info.dli_fname);
    return path.string();
}

template <typename Edit>
Status update(const ModuleDescription& module, const void* anchor, Edit edit)
{
    lastError().clear();
    std::string file;
    try {
        std::string library = libraryContaining(anchor);
        file = registryPath();
        updateRegistry(file, [&](std::vector<RegisteredClass>& classes) { edit(classes, module, library); });
        return Status::Ok;
    } catch (const RegistryError& failure) {
        lastError() = failure.what();
    } catch (const std::exception& failure) {
        lastError() = "registry " + file + ": " + failure.what();
    }
    return Status::RegistryError;
}

}  // namespace

Status registerServer(const ModuleDescription& module, const void* anchor)
{
    return update(module, anchor,
                  [](std::vector<RegisteredClass>& classes, const ModuleDescription& m,
                     const std::string& library) { addClasses(classes, registrationOf(m, library)); });
}

Status unregisterServer(const ModuleDescription& module, const void* anchor)
{
    return update(module, anchor,
                  [](std::vector<RegisteredClass>& classes, const ModuleDescription&,
                     const std::string& library) { removeLibrary(classes, library); });
}

const std::string& lastRegistrationError() { return lastError(); }

}  // namespace rt
