// ctlhost register LIB | unregister LIB | list | describe PROGID|CLSID [--toolbox PNGFILE]
//
// register and unregister open the library the user names and call its own entry point,
// which writes the registry named by --registry (the user's registry by default). list and
// describe read the registry search path; describe creates the class through the loader,
// like any container, and prints its type information as JSON.

#include <dlfcn.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "apps/ctlhost/command.h"
#include "apps/ctlhost/describe.h"
#include "apps/ctlhost/translation.h"
#include "container/qt/services/toolbox_image.h"
#include "runtime/atomic_file.h"
#include "runtime/loader.h"
#include "runtime/loader_elf_check.h"
#include "runtime/registry.h"
#include "runtime/server.h"
#include "runtime/type_info_json.h"

namespace ctlhost {
namespace {

using host::Status;
namespace fs = std::filesystem;

// Returns 1, so a caller can print the reason and give up in one return statement. Status 2 stays
// with usageError, which lets a script tell a failed operation from a wrong command line.
int fail(const char* command, const std::string& message)
{
    std::fprintf(stderr, "ctlhost %s: %s\n", command, message.c_str());
    return 1;
}

// Declared ahead because each Command below takes the address of its function, while the functions
// name their Command when they report a usage error.
int runRegister(const Options& options, const QCommandLineParser& line);
int runUnregister(const Options& options, const QCommandLineParser& line);
int runList(const Options& options, const QCommandLineParser& line);
int runDescribe(const Options& options, const QCommandLineParser& line);

const Command kRegister{
    QStringLiteral("register"),
    QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "register a control server's classes")),
    {{QStringLiteral("LIB"), QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "the control server library"))}},
    {},
    &runRegister};
const Command kUnregister{
    QStringLiteral("unregister"),
    QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "remove a control server's classes")),
    {{QStringLiteral("LIB"),
      QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "the control server library, or where it was"))}},
    {},
    &runUnregister};
const Command kList{QStringLiteral("list"),
                    QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "list the registered classes, one per line")),
                    {},
                    {},
                    &runList};
const Command kDescribe{
    QStringLiteral("describe"),
    QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "print a class's type information as JSON")),
    {{QStringLiteral("PROGID|CLSID"), QStringLiteral(QT_TRANSLATE_NOOP("ctlhost",
                                                                       "the class, by ProgID or class id"))}},
    {{{QStringLiteral("toolbox")}, QStringLiteral("PNGFILE"),
      QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "also write the class's 16 x 15 toolbox picture as PNG"))}},
    &runDescribe};

// The one LIB argument of register and unregister, or a usage error.
std::optional<std::string> oneLibrary(const Command& command, const QCommandLineParser& line, int& status)
{
    const QStringList args = line.positionalArguments();
    if (args.size() == 1) return args[0].toStdString();
    status = usageError(command, args.isEmpty() ? translate("ctlhost", "no LIB")
                                                : translate("ctlhost", "more than one LIB ('%1')").arg(args[1]));
    return std::nullopt;
}

// The registry that register and unregister write: --registry, or the user's, which is also
// what the server's own entry point then writes. RegistryError when there is no user's.
std::string registryFor(const Options& options)
{
    rt::setRegistryPath(options.registry);
    return rt::registryPath();
}

// The library as an absolute path with links resolved, which is how registration records
// it; a path without a folder would otherwise make dlopen search the system's folders.
std::string libraryPath(const std::string& argument)
{
    std::error_code error;
    // Resolves the part of the path that exists and appends the rest in normal form. With real
    // folders and only x.so deleted, /opt/ctl/../lib/x.so still becomes /opt/lib/x.so, so
    // unregister can match what was recorded. On an error the fallback tidies the path by its text
    // alone and resolves no links.
    fs::path path = fs::weakly_canonical(argument, error);  // the file itself may be gone
    return error ? fs::absolute(argument).lexically_normal().string() : path.string();
}

// Runs the named entry point (DllRegisterServer or DllUnregisterServer) of the library.
int runEntryPoint(const char* command, const char* entryPoint, const std::string& library)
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

// The registry file ends the line because list may read several, and the same class can stand in
// more than one.
void printClassLine(const rt::RegisteredClass& c, const std::string& registry)
{
    std::printf("%s  %s  %s  %s\n", c.progId.c_str(), c.clsid.toString().c_str(), c.library.c_str(),
                registry.c_str());
}

int runRegister(const Options& options, const QCommandLineParser& line)
{
    int status = 0;
    std::optional<std::string> named = oneLibrary(kRegister, line, status);
    if (!named) return status;
    std::string library = libraryPath(*named);
    try {
        std::string registry = registryFor(options);
        if (int rc = runEntryPoint("register", "DllRegisterServer", library)) return rc;
        for (const rt::RegisteredClass& c : rt::readRegistry(registry))
            if (c.library == library) printClassLine(c, registry);
    } catch (const rt::RegistryError& error) {
        return fail("register", error.what());
    }
    return 0;
}

QString removedEntries(const std::string& library, std::size_t removed, const std::string& registry)
{
    const int count = static_cast<int>(removed);
    return translate("ctlhost", "%1 no longer exists; removed %n entries of it from %2", "", count)
        .arg(QString::fromStdString(library), QString::fromStdString(registry));
}

int runUnregister(const Options& options, const QCommandLineParser& line)
{
    int status = 0;
    std::optional<std::string> named = oneLibrary(kUnregister, line, status);
    if (!named) return status;
    std::string library = libraryPath(*named);
    try {
        std::string registry = registryFor(options);
        if (fs::exists(library)) return runEntryPoint("unregister", "DllUnregisterServer", library);

        // A library that is gone cannot be asked; drop what the registry records of its path.
        std::size_t removed = 0;
        rt::updateRegistry(registry, [&](std::vector<rt::RegisteredClass>& classes) {
            removed = rt::removeLibrary(classes, library);
        });
        std::fprintf(stderr, "ctlhost unregister: %s\n", qPrintable(removedEntries(library, removed, registry)));
    } catch (const rt::RegistryError& error) {
        return fail("unregister", error.what());
    }
    return 0;
}

int runList(const Options& options, const QCommandLineParser& line)
{
    if (!line.positionalArguments().isEmpty())
        return usageError(kList, translate("ctlhost", "takes no arguments ('%1')").arg(line.positionalArguments()[0]));
    try {
        for (const std::string& registry : registrySearchPath(options))
            for (const rt::RegisteredClass& c : rt::readRegistry(registry)) printClassLine(c, registry);
    } catch (const rt::RegistryError& error) {
        return fail("list", error.what());
    }
    return 0;
}

// Writes the class's toolbox picture as an indexed PNG in the toolbox palette.
bool writeToolbox(const rt::ToolboxBitmap& bitmap, const std::string& file, std::string& error)
{
    QImage image = qthost::toolboxImage(bitmap, error);
    if (image.isNull()) return false;
    QByteArray png;
    // The PNG is encoded in memory first, so a failed encoding ends here without touching the
    // target file.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        error = "cannot encode the toolbox picture for " + file;
        return false;
    }
    // Written aside and renamed, so a full disk leaves an older picture as it was.
    return rt::replaceFile(file, std::string_view(png.constData(), static_cast<std::size_t>(png.size())), error);
}

int runDescribe(const Options& options, const QCommandLineParser& line)
{
    const QStringList classes = line.positionalArguments();
    if (classes.isEmpty()) return usageError(kDescribe, translate("ctlhost", "no PROGID or CLSID"));
    if (classes.size() > 1)
        return usageError(kDescribe, translate("ctlhost", "more than one PROGID or CLSID ('%1')").arg(classes[1]));
    std::string name = classes[0].toStdString();
    std::string toolbox = line.value(QStringLiteral("toolbox")).toStdString();

    std::string json;
    std::string error;
    const bool described = describeClass(options, name, json, error, [&](const rt::ClassDescription& cls) {
        std::fputs(json.c_str(), stdout);
        if (toolbox.empty()) return true;
        if (!cls.toolbox) {
            error = "class '" + name + "' has no toolbox picture";
            return false;
        }
        return writeToolbox(*cls.toolbox, toolbox, error);
    });
    return described ? 0 : fail("describe", error);
}

}  // namespace

bool describeClass(const Options& options, const std::string& name, std::string& json, std::string& error,
                   const std::function<bool(const rt::ClassDescription&)>& use)
{
    std::vector<std::string> files = registrySearchPath(options);
    std::optional<rt::RegistryHit> hit;
    try {
        hit = rt::lookUpClass(files, name);
    } catch (const rt::RegistryError& e) {
        error = e.what();
        return false;
    }

    rt::Loader loader(files);
    rt::Ref<rt::Control> control;
    if (host::failed(loader.create(name, control, error))) return false;
    rt::Ref<rt::Dispatch> dispatch = rt::query<rt::Dispatch>(control);
    const rt::ClassDescription* cls = nullptr;
    if (!dispatch || host::failed(dispatch->typeInfo(cls)) || !cls) {
        error = "class '" + name + "' gives no type information";
        return false;
    }
    json = rt::typeInfoJson(*cls, hit ? &hit->entry : nullptr);
    return !use || use(*cls);
}

}  // namespace ctlhost
