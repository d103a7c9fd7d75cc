#pragma once
// The binary boundary between a container and a control: reference-counted interfaces found
// by interface id, every call returning a Status, no exception crossing it.

#include <cstdint>
#include <span>
#include <utility>

#include "host/site.h"
#include "host/status.h"
#include "host/variant.h"
#include "runtime/guid.h"

namespace rt {

struct ClassDescription;

class Unknown {
public:
    // NoInterface (and *out null) when the object does not offer iid; otherwise *out holds
    // the interface with one reference added.
    virtual host::Status queryInterface(const Guid& iid, void** out) = 0;
    virtual std::uint32_t addRef() = 0;
    virtual std::uint32_t release() = 0;

protected:
    ~Unknown() = default;
};

enum class InvokeKind : std::uint16_t { Method = 1, Get = 2, Put = 4, PutRef = 8 };
// Method | Get together: a property read or a method call, whichever the member is.
inline constexpr InvokeKind kGetOrCall = static_cast<InvokeKind>(3);

class Dispatch : public Unknown {
public:
    static constexpr Guid iid = guid("{D3C60F53-75A1-418B-87D3-0EA191B87556}");

    // Case-insensitive. UnknownName when the class has no member of that name.
    virtual host::Status idOfName(host::StringView name, host::DispId& id) = 0;
    // Arguments in their natural order (first parameter first). Arguments of by-reference
    // parameters receive the parameter's value after the call, in their own type where it
    // converts. Fails with MemberNotFound (no such id, or no such access), BadParamCount,
    // TypeMismatch or Overflow (an argument that does not convert) or the member's own
    // error, and with Unexpected before the control is sited or once it is closed; result
    // is left untouched on failure.
    virtual host::Status invoke(host::DispId id, InvokeKind kind, std::span<host::Variant> args,
                                host::Variant* result) = 0;
    // The class's type description, which stays valid while the library is loaded.
    virtual host::Status typeInfo(const ClassDescription*& description) = 0;

protected:
    ~Dispatch() = default;
};

// The container's side of a control's life.
class Control : public Unknown {
public:
    static constexpr Guid iid = guid("{6D43BCCA-225C-4005-B6A2-EC923116C77B}");

    // Builds the design on the site and runs the control's initialise handler. A null site
    // closes the control: its site is dropped, every later call fails with Unexpected, and
    // an operation running on the stack ends at its next yield.
    virtual host::Status setSite(host::Site* site) = 0;
    virtual host::Status initNew() = 0;                    // first-time property initialisation
    virtual host::Status load(host::PropertyBag& bag) = 0; // read saved properties
    virtual host::Status save(host::PropertyBag& bag) = 0; // write properties
    virtual host::Status onResize() = 0;                   // the surface's size changed
    virtual host::Status onClick() = 0;
    // An ambient property of the container changed ("UserMode" when the form goes between
    // design and run mode, "Font"); the control reads the new value through its site.
    virtual host::Status onAmbientChanged(host::StringView name) = 0;

protected:
    ~Control() = default;
};

class ClassFactory : public Unknown {
public:
    static constexpr Guid iid = guid("{AEB28B79-F1EB-4D22-8E1E-031BDDAC14CF}");
    virtual host::Status createInstance(const Guid& iid, void** out) = 0;
    // Keeps the module loaded until the matching unlock; Unexpected for an unlock without a
    // lock, which changes nothing.
    virtual host::Status lockServer(bool lock) = 0;

protected:
    ~ClassFactory() = default;
};

constexpr Guid kUnknownIid = guid("{CDE714A1-9BBE-4895-AF53-C79AC5B0D4F3}");

// An owning reference: addRef on copy, release on destruction.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(T* p, bool addRef = true) : p_(p)
    {
        if (p_ && addRef) p_->addRef();
    }
    // Takes over a pointer that already carries a reference (from queryInterface).
    static Ref adopt(T* p) { return Ref(p, false); }
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    Ref& operator=(Ref o) noexcept
    {
        std::swap(p_, o.p_);
        return *this;
    }
    ~Ref()
    {
        if (p_) p_->release();
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { Ref().swapWith(*this); }
    // For out-parameters of queryInterface-like calls; releases what was held.
    void** put()
    {
        reset();
        return reinterpret_cast<void**>(&p_);
    }

private:
    void swapWith(Ref& o) { std::swap(p_, o.p_); }
    T* p_ = nullptr;
};

template <typename To, typename From>
Ref<To> query(const Ref<From>& from)
{
    Ref<To> to;
    if (from) from->queryInterface(To::iid, to.put());
    return to;
}

}  // namespace rt
