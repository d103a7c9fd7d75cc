// A program that links the runtime alone (pkg-config ctlrt): it finds a control through the
// installed registry, loads its library and asks the object about itself by name. Prints one
// line per check, exits 1 when one fails.
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/description.h"
#include "runtime/interfaces.h"
#include "runtime/loader.h"
#include "runtime/registry.h"
#include "runtime/registry_search.h"

namespace {

int failures = 0;

void check(bool ok, const char* what, const std::string& detail = {})
{
    std::printf("%s: %s%s%s\n", ok ? "ok" : "FAILED", what, detail.empty() ? "" : ": ", detail.c_str());
    if (!ok) ++failures;
}

}  // namespace

int main()
{
    const std::vector<std::string> files = rt::defaultRegistryFiles();
    auto hit = rt::lookUpClass(files, "Sorvent.Bussola");
    check(hit.has_value(), "the installed registry lists Sorvent.Bussola", files.back());

    rt::Loader loader(files);
    rt::Ref<rt::Control> control;
    std::string error;
    check(loader.create("Sorvent.Bussola", control, error) == host::Status::Ok, "create Sorvent.Bussola",
          error);
    rt::Ref<rt::Dispatch> dispatch = rt::query<rt::Dispatch>(control);
    check(static_cast<bool>(dispatch), "the compass offers Dispatch");
    if (!dispatch) return 1;

    const rt::ClassDescription* description = nullptr;
    check(dispatch->typeInfo(description) == host::Status::Ok && description &&
              description->progId == "Sorvent.Bussola",
          "its type information names its class");
    host::DispId id = 0;
    check(dispatch->idOfName(u"disegnalancetta", id) == host::Status::Ok, "DisegnaLancetta found by name",
          std::to_string(id));
    return failures == 0 ? 0 : 1;
}
