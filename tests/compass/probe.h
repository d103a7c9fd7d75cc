#pragma once
// Test support: the Bussola class exactly as the module describes it, except that creating
// an instance remembers the C++ object, so a test can look at its stored values, which the
// host cannot read.

#include "compass/bussola.h"
#include "compass/module.h"
#include "container/headless/host.h"

namespace compass_test {

inline sorvent::Bussola*& lastCreated()
{
    static sorvent::Bussola* created = nullptr;
    return created;
}

inline const rt::ClassDescription& probeClass()
{
    static const rt::ClassDescription cls = [] {
        rt::ClassDescription probe = sorvent::kBussolaClass;
        probe.handlers.create = [](rt::Context& context) -> void* {
            auto* object = new sorvent::Bussola(context);
            lastCreated() = object;
            return object;
        };
        return probe;
    }();
    return cls;
}

// A host with one compass on it, freshly created at its design size and not yet resized.
struct Placed {
    headless::Host host;
    headless::ControlSite& site = host.create(sorvent::kModule, probeClass(), "Bussola1");
    sorvent::Bussola& object = *lastCreated();

    headless::Result put(std::string_view name, host::Variant value)
    {
        return site.put(name, std::move(value));
    }
    void setAngle(host::Integer degrees) { site.put("ImpostaAnglo", host::Variant(degrees)); }
    void setDelay(host::Long delay) { site.put("Delay", host::Variant(delay)); }
};

}  // namespace compass_test
