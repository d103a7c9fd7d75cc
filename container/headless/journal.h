#pragma once
// The host's log: every event, change notification, popup and failed handler, in the order
// they happened. It keeps what its consumer still needs and no more, so a host that runs for
// days does not grow: with a listener (the script prints each entry) an entry is handed to
// it and not kept; without one, entries are kept for entries() until clear(), the newest
// kKept of them at most.

#include <cstddef>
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
    // The most entries kept for entries(); when that many are held, the older half goes
    // (so adding stays cheap) and dropped() counts them.
    static constexpr std::size_t kKept = 4096;

    void add(LogEntry entry)
    {
        if (listener_) {
            listener_(entry);
            return;
        }
        if (entries_.size() >= kKept) {
            auto half = static_cast<std::ptrdiff_t>(kKept / 2);
            entries_.erase(entries_.begin(), entries_.begin() + half);
            dropped_ += kKept / 2;
        }
        entries_.push_back(std::move(entry));
    }
    const std::vector<LogEntry>& entries() const { return entries_; }
    std::size_t dropped() const { return dropped_; }
    void clear()
    {
        entries_.clear();
        entries_.shrink_to_fit();
        dropped_ = 0;
    }
    void setListener(std::function<void(const LogEntry&)> listener) { listener_ = std::move(listener); }

private:
    std::vector<LogEntry> entries_;
    std::size_t dropped_ = 0;
    std::function<void(const LogEntry&)> listener_;
};

}  // namespace headless
