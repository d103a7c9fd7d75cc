#pragma once
// The runtime's control object: one per instance of any class, driven by its description.

#include <atomic>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/context.h"
#include "runtime/description.h"
#include "runtime/interfaces.h"

namespace rt {

class Instance final : public Dispatch, public Control, private Context {
public:
    Instance(const ModuleDescription& module, const ClassDescription& cls);

    host::Status queryInterface(const Guid& iid, void** out) override;
    std::uint32_t addRef() override;
    std::uint32_t release() override;

    host::Status idOfName(host::StringView name, host::DispId& id) override;
    host::Status invoke(host::DispId id, InvokeKind kind, std::span<host::Variant> args,
                        host::Variant* result) override;
    host::Status typeInfo(const ClassDescription*& description) override;

    host::Status setSite(host::Site* site) override;
    host::Status initNew() override;
    host::Status load(host::PropertyBag& bag) override;
    host::Status save(host::PropertyBag& bag) override;
    host::Status onResize() override;
    host::Status onClick() override;
    host::Status onAmbientChanged(host::StringView name) override;

private:
    // Private, so that an instance can be neither placed on the stack nor deleted from outside; it
    // ends through release().
    ~Instance();

    // Held for every call into the object: keeps the instance alive and defers destroying
    // the object of a closed control until no call of it is on the stack.
    class Call {
    public:
        explicit Call(Instance& instance);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        Instance& instance_;
    };

    host::Status buildDesign();
    host::Status runHandler(host::Status (*handler)(void*));
    // Both of these leave result untouched unless the member succeeds.
    host::Status readInto(const Member& member, host::Variant* result);
    host::Status callInto(const Member& member, std::span<host::Variant> args,
                          host::Variant* result);
    // close() ends the control's use and may be called repeatedly; destroyObject() frees what it
    // owned, at once or when the outermost Call ends.
    void close();
    void destroyObject();
    host::Site& site();

    template <typename T>
    T& find(std::vector<std::pair<std::string_view, std::unique_ptr<T>>>& list,
            std::string_view name);

    // Context
    host::Surface& surface() override;
    host::Ambient& ambient() override;
    host::TimeSource& timeSource() override;
    host::DateText& dateText() override;
    host::Label& label(std::string_view name) override;
    host::Line& line(std::string_view name) override;
    host::Timer& timer(std::string_view name) override;
    host::Status propertyChanged(host::StringView name) override;
    host::Status raiseEvent(host::DispId id) override;
    host::Status doEvents() override;
    host::Status keepWorking() override;
    host::Status createMenu(std::unique_ptr<host::Menu>& menu) override;
    Dispatch& self() override;

    const ModuleDescription& module_;
    // Both descriptions are held by reference and must outlive the instance.
    const ClassDescription& class_;
    std::atomic<std::uint32_t> refs_{1};
    host::Site* site_ = nullptr;
    host::Surface* surface_ = nullptr;  // site_->surface(), kept while sited
    // Made by the class's create handler and given back to its destroy handler; null outside that
    // span.
    void* object_ = nullptr;
    // The number of Call guards now on the stack. Unlike refs_, it and closed_ are not atomic, so
    // calls into one instance must not run on several threads at once.
    int depth_ = 0;
    bool closed_ = false;
    // A vector keeps the order of the design, and the objects stay at their addresses when it
    // grows because each is held by pointer.
    std::vector<std::pair<std::string_view, std::unique_ptr<host::Label>>> labels_;
    std::vector<std::pair<std::string_view, std::unique_ptr<host::Line>>> lines_;
    std::vector<std::pair<std::string_view, std::unique_ptr<host::Timer>>> timers_;
};

}  // namespace rt
