#pragma once
// The host's log: every event, change notification, popup and failed handler, in the order
// they happened. A listener sees each entry as it is added (the script prints them).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/status.h"

namespace headless {

struct LogEntry {
    enum class Kind {
        Event,            // name: the event
        PropertyChanged,  // name: the property
        Popup,            // items: the menu's item count; chosen: the index, or none
        HandlerFailed,    // name: the handler ("Tick", "UserControl_Resize"); status
    };
    Kind kind = Kind::Event;
    std::string control;  // the name the host gave the control
    std::string name;
    host::Status status = host::Status::Ok;
    int items = 0;
    std::optional<int> chosen;
    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

class Journal {
public:
    void add(LogEntry entry)
    {
        entries_.push_back(std::move(entry));
        if (listener_) listener_(entries_.back());
    }
    const std::vector<LogEntry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    void setListener(std::function<void(const LogEntry&)> listener) { listener_ = std::move(listener); }

private:
    std::vector<LogEntry> entries_;
    std::function<void(const LogEntry&)> listener_;
};

}  // namespace headless
