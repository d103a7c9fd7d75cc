#pragma once
// Live instances and factory locks of each module, for DllCanUnloadNow.

#include <atomic>

#include "runtime/description.h"

namespace rt {

class ModuleCounts {
public:
    void instanceCreated() { ++instances_; }
    void instanceDestroyed() { --instances_; }
    void lock() { ++locks_; }
    // False, and no change, when there is no lock to release.
    bool unlock()
    {
        long held = locks_;
        while (held > 0)
            if (locks_.compare_exchange_weak(held, held - 1)) return true;
        return false;
    }
    bool idle() const { return instances_ == 0 && locks_ == 0; }

private:
    std::atomic<long> instances_{0};
    std::atomic<long> locks_{0};
};

ModuleCounts& moduleCounts(const ModuleDescription& module);

}  // namespace rt
