// ctlhost register LIB | unregister LIB | list | describe PROGID|CLSID [--toolbox PNGFILE]
//
// register and unregister open the library the user names and call its own entry point,
// which writes the registry named by --registry (the user's registry by default). list and
// describe read the registry search path; describe creates the class through the loader,
// like any container, and prints its type information as JSON.

#include <dlfcn.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/ctlhost/command.h"
#include "runtime/loader.h"
#include "runtime/loader_elf_check.h"
#include "runtime/registry.h"
#include "runtime/server.h"
#include "runtime/type_info_json.h"

namespace ctlhost {
namespace {

using host::Status;
namespace fs = std::filesystem;

int fail(const char* command, const std::string& message)
{
    std::fprintf(stderr, "ctlhost %s: %s\n", command, message.c_str());
    return 1;
}

int usageError(const char* usage)
{
    std::fprintf(stderr, "usage: ctlhost [--registry FILE] %s\n", usage);
    return 2;
}

std::string registryFor(const Options& options)
{
    return options.registry.empty() ? rt::userRegistryPath() : options.registry;
}

// The library as an absolute path with links resolved, which is how registration records
// it; a path without a folder would otherwise make dlopen search the system's folders.
std::string libraryPath(const std::string& argument)
{
    std::error_code error;
    fs::path path = fs::weakly_canonical(argument, error);  // the file itself may be gone
    return error ? fs::absolute(argument).lexically_normal().string() : path.string();
}

// Runs the named entry point (DllRegisterServer or DllUnregisterServer) of the library.
int runEntryPoint(const char* command, const char* entryPoint, const Options& options,
                  const std::string& library)
{
    if (std::string fault = rt::sharedObjectFault(library); !fault.empty())
        return fail(command, "cannot open " + library + ": " + fault);
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        return fail(command, "cannot open " + library + ": " + (why ? why : "unknown error"));
    }
    auto function = reinterpret_cast<Status (*)()>(::dlsym(handle, entryPoint));
    if (!function) {
        ::dlclose(handle);
        return fail(command, library + " is not a control server: it does not export " + entryPoint);
    }
    rt::setRegistryPath(registryFor(options));
    Status status = function();
    ::dlclose(handle);
    if (host::failed(status)) {
        const std::string& why = rt::lastRegistrationError();
        return fail(command, why.empty() ? entryPoint + std::string(" of ") + library + " failed: " +
                                               std::string(host::statusName(status))
                                         : why);
    }
    return 0;
}

void printClassLine(const rt::RegisteredClass& c, const std::string& registry)
{
    std::printf("%s  %s  %s  %s\n", c.progId.c_str(), c.clsid.toString().c_str(), c.library.c_str(),
                registry.c_str());
}

int runRegister(const Options& options, const std::vector<std::string>& args)
{
    if (args.size() != 1) return usageError("register LIB");
    std::string library = libraryPath(args[0]);
    if (int rc = runEntryPoint("register", "DllRegisterServer", options, library)) return rc;
    std::string registry = registryFor(options);
    try {
        for (const rt::RegisteredClass& c : rt::readRegistry(registry))
            if (c.library == library) printClassLine(c, registry);
    } catch (const rt::RegistryError& error) {
        return fail("register", error.what());
    }
    return 0;
}

int runUnregister(const Options& options, const std::vector<std::string>& args)
{
    if (args.size() != 1) return usageError("unregister LIB");
    std::string library = libraryPath(args[0]);
    if (fs::exists(library)) return runEntryPoint("unregister", "DllUnregisterServer", options, library);

    // A library that is gone cannot be asked; drop what the registry records of its path.
    std::string registry = registryFor(options);
    try {
        std::size_t removed = 0;
        rt::updateRegistry(registry, [&](std::vector<rt::RegisteredClass>& classes) {
            removed = rt::removeLibrary(classes, library);
        });
        std::fprintf(stderr, "ctlhost unregister: %s no longer exists; removed %zu entr%s of it from %s\n",
                     library.c_str(), removed, removed == 1 ? "y" : "ies", registry.c_str());
    } catch (const rt::RegistryError& error) {
        return fail("unregister", error.what());
    }
    return 0;
}

int runList(const Options& options, const std::vector<std::string>& args)
{
    if (!args.empty()) return usageError("list");
    try {
        for (const std::string& registry : registrySearchPath(options))
            for (const rt::RegisteredClass& c : rt::readRegistry(registry)) printClassLine(c, registry);
    } catch (const rt::RegistryError& error) {
        return fail("list", error.what());
    }
    return 0;
}

// Writes the class's 16 x 15 toolbox picture as an indexed PNG in the toolbox palette.
bool writeToolbox(const rt::ToolboxBitmap& bitmap, const std::string& file, std::string& error)
{
    constexpr int kWidth = 16;
    constexpr int kHeight = 15;
    QImage image(kWidth, kHeight, QImage::Format_Indexed8);
    image.setColorCount(static_cast<int>(rt::kToolboxPalette.size()));
    for (std::size_t i = 0; i < rt::kToolboxPalette.size(); ++i)
        image.setColor(static_cast<int>(i), 0xFF000000u | rt::kToolboxPalette[i]);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t index = bitmap.pixels[static_cast<std::size_t>(y * kWidth + x)];
            if (index >= rt::kToolboxPalette.size()) {
                error = "toolbox picture has colour index " + std::to_string(index) + " at (" +
                        std::to_string(x) + ", " + std::to_string(y) + "); the palette has 16";
                return false;
            }
            image.setPixel(x, y, index);
        }
    }
    if (!image.save(QString::fromStdString(file), "PNG")) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

int runDescribe(const Options& options, const std::vector<std::string>& args)
{
    constexpr const char* kUsage = "describe PROGID|CLSID [--toolbox PNGFILE]";
    std::string name;
    std::string toolbox;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--toolbox" && i + 1 < args.size())
            toolbox = args[++i];
        else if (name.empty() && !args[i].starts_with("--"))
            name = args[i];
        else
            return usageError(kUsage);
    }
    if (name.empty()) return usageError(kUsage);

    std::vector<std::string> files = registrySearchPath(options);
    std::optional<rt::RegistryHit> hit;
    try {
        hit = rt::lookUpClass(files, name);
    } catch (const rt::RegistryError& error) {
        return fail("describe", error.what());
    }

    rt::Loader loader(files);
    std::string error;
    rt::Ref<rt::Control> control;
    if (host::failed(loader.create(name, control, error))) return fail("describe", error);
    rt::Ref<rt::Dispatch> dispatch = rt::query<rt::Dispatch>(control);
    const rt::ClassDescription* cls = nullptr;
    if (!dispatch || host::failed(dispatch->typeInfo(cls)) || !cls)
        return fail("describe", "class '" + name + "' gives no type information");

    std::fputs(rt::typeInfoJson(*cls, hit ? &hit->entry : nullptr).c_str(), stdout);
    if (!toolbox.empty()) {
        if (!cls->toolbox) return fail("describe", "class '" + name + "' has no toolbox picture");
        if (!writeToolbox(*cls->toolbox, toolbox, error)) return fail("describe", error);
    }
    return 0;
}

const Command kRegister{"register", "register LIB", "register a control server's classes", &runRegister};
const Command kUnregister{"unregister", "unregister LIB", "remove a control server's classes",
                          &runUnregister};
const Command kList{"list", "list", "list the registered classes, one per line", &runList};
const Command kDescribe{"describe", "describe PROGID|CLSID [--toolbox PNGFILE]",
                        "print a class's type information as JSON", &runDescribe};

}  // namespace
}  // namespace ctlhost
