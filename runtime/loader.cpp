// Finds a class in the registry files, opens the library recorded for it (and only that one),
// and creates an instance through the library's class factory. Libraries stay open while
// anything of them may live and are closed when their DllCanUnloadNow says so. A library
// file is opened only when its own headers say it is a complete shared object.

#include "runtime/loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>
#include <optional>

#include "runtime/loader_elf_check.h"
#include "runtime/registry.h"
#include "runtime/server.h"

namespace rt {

using host::Status;

namespace {

using GetClassObjectFunction = Status (*)(const Guid* clsid, const Guid* iid, void** out);
using CanUnloadNowFunction = Status (*)();

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string listOf(const std::vector<std::string>& files)
{
    if (files.empty()) return "(no registry files)";
    std::string text;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0) text += i + 1 == files.size() ? " or " : ", ";
        text += files[i];
    }
    return text;
}

std::string statusText(Status status)
{
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(status));
    return std::string(host::statusName(status)) + " (" + code + ")";
}

}  // namespace

struct Loader::Impl {
    struct Library {
        std::string path;
        void* handle = nullptr;
        GetClassObjectFunction getClassObject = nullptr;
        CanUnloadNowFunction canUnloadNow = nullptr;
    };

    // The open library at path, opening it when needed; nullptr with error set on failure.
    Library* open(const std::string& path, std::string& error)
    {
        for (Library& library : libraries)
            if (library.path == path) return &library;

        // dlopen trusts the file: a truncated one dies of SIGBUS inside it, a FIFO blocks it.
        if (std::string fault = sharedObjectFault(path); !fault.empty()) {
            error = "cannot open " + path + ": " + fault;
            return nullptr;
        }
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            error = "cannot open " + path + ": " + (why ? why : "unknown error");
            return nullptr;
        }
        Library library{path, handle,
                        reinterpret_cast<GetClassObjectFunction>(::dlsym(handle, "DllGetClassObject")),
                        reinterpret_cast<CanUnloadNowFunction>(::dlsym(handle, "DllCanUnloadNow"))};
        if (!library.getClassObject || !library.canUnloadNow) {
            ::dlclose(handle);
            error = path + " is not a control server: it does not export " +
                    (library.getClassObject ? "DllCanUnloadNow" : "DllGetClassObject");
            return nullptr;
        }
        libraries.push_back(std::move(library));
        return &libraries.back();
    }

    void unloadUnused()
    {
        std::erase_if(libraries, [](const Library& library) {
            if (library.canUnloadNow() != Status::Ok) return false;
            ::dlclose(library.handle);
            return true;
        });
    }

    std::vector<std::string> files;
    std::vector<Library> libraries;
    std::mutex mutex;
};

Loader::Loader(std::vector<std::string> registryFiles) : impl_(std::make_unique<Impl>())
{
    impl_->files = std::move(registryFiles);
}

Loader::~Loader()
{
    // Per-thread data (a shared menu form, say) may hold instances and code of a library;
    // let it go first so that those libraries can answer that they may be unloaded.
    releaseThreadData();
    unloadUnused();
}

Status Loader::create(std::string_view progIdOrClsid, Ref<Control>& control, std::string& error)
{
    std::lock_guard lock(impl_->mutex);
    control.reset();
    error.clear();

    std::optional<RegistryHit> hit;
    try {
        hit = lookUpClass(impl_->files, progIdOrClsid);
    } catch (const RegistryError& failure) {
        error = std::string("cannot look up class ") + quoted(progIdOrClsid) + ": " + failure.what();
        return Status::RegistryError;
    }
    if (!hit) {
        error = "no class " + quoted(progIdOrClsid) + " in " + listOf(impl_->files);
        return Status::ClassNotRegistered;
    }

    const RegisteredClass& entry = hit->entry;
    std::string where = "class " + quoted(entry.progId) + " " + entry.clsid.toString() +
                        " (registered in " + hit->file + ")";
    Impl::Library* library = impl_->open(entry.library, error);
    if (!library) {
        error = where + ": " + error;
        return Status::LoadFailed;
    }

    Ref<ClassFactory> factory;
    Status status = library->getClassObject(&entry.clsid, &ClassFactory::iid, factory.put());
    if (failed(status) || !factory) {
        error = where + ": " + entry.library + " gives no class object for it: " +
                statusText(failed(status) ? status : Status::Pointer);
        return failed(status) ? status : Status::Pointer;
    }
    status = factory->createInstance(Control::iid, control.put());
    if (failed(status) || !control) {
        control.reset();
        error = where + ": cannot create an instance: " + statusText(failed(status) ? status : Status::Pointer);
        return failed(status) ? status : Status::Pointer;
    }
    return Status::Ok;
}

void Loader::unloadUnused()
{
    std::lock_guard lock(impl_->mutex);
    impl_->unloadUnused();
}

}  // namespace rt
