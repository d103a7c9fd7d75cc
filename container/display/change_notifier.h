#pragma once
// What the constituent models share: the change listener through which a host's view of a
// model hears of its changes, and the compare, assign, notify step of their setters.

#include <functional>
#include <utility>

#include "host/status.h"

namespace display {

class ChangeNotifier {
public:
    // Runs after each change the model shows (each model says what counts). A model has
    // one view: a second call replaces the listener, a null one removes it.
    void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

protected:
    ChangeNotifier() = default;
    ~ChangeNotifier() = default;
    ChangeNotifier(const ChangeNotifier&) = delete;
    ChangeNotifier& operator=(const ChangeNotifier&) = delete;

    void notify() const
    {
        if (listener_) listener_();
    }

    // Assigns value and notifies when it differs from field; Ok either way.
    template <typename T>
    host::Status change(T& field, T value)
    {
        if (field == value) return host::Status::Ok;
        field = std::move(value);
        notify();
        return host::Status::Ok;
    }

    // As change(), for a value that obeys its rule; one that does not changes nothing and
    // is InvalidPropertyValue.
    template <typename T>
    host::Status change(bool obeysRule, T& field, T value)
    {
        if (!obeysRule) return host::Status::InvalidPropertyValue;
        return change(field, std::move(value));
    }

private:
    std::function<void()> listener_;
};

}  // namespace display
