#pragma once
// How containers find and create a control: by ProgID or class id text, through the
// registry, opening only the library path recorded there.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/export.h"
#include "runtime/interfaces.h"

namespace rt {

class CTL_RT_EXPORT Loader {
public:
    // Searches the given registry files in order (the first that knows the class wins).
    explicit Loader(std::vector<std::string> registryFiles);
    ~Loader();  // releases per-thread data, then unloads every library nothing lives of
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    // Creates an unsited instance offering Control. On failure, error says what was wrong
    // and where ("no class 'X.Y' in /path/registry.json", "cannot open /lib.so: ...").
    host::Status create(std::string_view progIdOrClsid, Ref<Control>& control,
                        std::string& error);

    // Unloads the libraries whose DllCanUnloadNow answers Ok.
    void unloadUnused();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
