#include "runtime/server.h"

#include <map>
#include <mutex>
#include <string>

#include "runtime/instance.h"
#include "runtime/module_counts.h"

namespace rt {

using host::Status;

ModuleCounts& moduleCounts(const ModuleDescription& module)
{
    // Never destroyed: a loader held in a static of its own asks DllCanUnloadNow while the
    // statics are being destroyed at exit, maybe after these would have gone.
    static auto& mutex = *new std::mutex;
    static auto& counts = *new std::map<const ModuleDescription*, ModuleCounts>;
    std::lock_guard lock(mutex);
    return counts[&module];  // std::map keeps its elements in place
}

namespace {

class Factory final : public ClassFactory {
public:
    Factory(const ModuleDescription& module, const ClassDescription& cls)
        : module_(module), class_(cls)
    {
        // A living class object keeps the module loaded, like an instance.
        moduleCounts(module_).instanceCreated();
    }

    Status queryInterface(const Guid& iid, void** out) override
    {
        if (!out) return Status::Pointer;
        *out = nullptr;
        if (iid != ClassFactory::iid && iid != kUnknownIid) return Status::NoInterface;
        *out = static_cast<ClassFactory*>(this);
        addRef();
        return Status::Ok;
    }
    std::uint32_t addRef() override { return ++refs_; }
    std::uint32_t release() override
    {
        std::uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    Status createInstance(const Guid& iid, void** out) override
    {
        return rt::createInstance(module_, class_, iid, out);
    }

    Status lockServer(bool lock) override
    {
        if (!lock) return moduleCounts(module_).unlock() ? Status::Ok : Status::Unexpected;
        moduleCounts(module_).lock();
        return Status::Ok;
    }

private:
    ~Factory() { moduleCounts(module_).instanceDestroyed(); }

    const ModuleDescription& module_;
    const ClassDescription& class_;
    std::atomic<std::uint32_t> refs_{1};
};

}  // namespace

Status getClassObject(const ModuleDescription& module, const Guid& clsid, const Guid& iid,
                      void** out)
{
    if (!out) return Status::Pointer;
    *out = nullptr;
    for (const ClassDescription* cls : module.classes) {
        if (cls->clsid != clsid) continue;
        auto* factory = new (std::nothrow) Factory(module, *cls);
        if (!factory) return Status::OutOfMemory;
        Status status = factory->queryInterface(iid, out);
        factory->release();
        return status;
    }
    return Status::ClassNotAvailable;
}

Status canUnloadNow(const ModuleDescription& module)
{
    return moduleCounts(module).idle() ? Status::Ok : Status::False;
}

Status createInstance(const ModuleDescription& module, const ClassDescription& cls,
                      const Guid& iid, void** out)
{
    if (!out) return Status::Pointer;
    *out = nullptr;
    auto* instance = new (std::nothrow) Instance(module, cls);
    if (!instance) return Status::OutOfMemory;
    Status status = instance->queryInterface(iid, out);
    static_cast<Dispatch*>(instance)->release();
    return status;
}

namespace {
struct ThreadData {
    std::map<std::string, std::shared_ptr<void>, std::less<>> slots;

    // Releasing a slot may run code that uses the slots again (a form that releases the
    // control it holds), so release them from a moved-out map, in rounds until none is left.
    void drain()
    {
        while (!slots.empty()) {
            auto released = std::move(slots);
            slots.clear();
            released.clear();
        }
    }
    ~ThreadData() { drain(); }
};
ThreadData& threadData()
{
    static thread_local ThreadData data;
    return data;
}
}  // namespace

std::shared_ptr<void>& threadSlot(std::string_view key)
{
    auto& slots = threadData().slots;
    auto it = slots.find(key);
    if (it == slots.end()) it = slots.emplace(std::string(key), nullptr).first;
    return it->second;
}

void releaseThreadData() { threadData().drain(); }

}  // namespace rt
