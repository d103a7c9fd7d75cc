/*
 * Copies properties between a live control and its ControlEntry, with an in-memory bag as the
 * go-between, and builds a control from an entry. createControl works in a fixed order, create,
 * site, load, and fills the caller's reference only after the last step has succeeded.
 */
#include "container/document/live_control.h"

#include "container/bag/memory_bag.h"

namespace doc {

host::Status saveProperties(rt::Control& control, ControlEntry& entry)
{
    bag::MemoryBag bag;
    if (host::Status status = control.save(bag); host::failed(status)) return status;
    std::vector<Property> properties;
    properties.reserve(bag.entries().size());
    for (const auto& saved : bag.entries()) properties.push_back({saved.key, saved.value});
    // Replaced in one go after save has succeeded, so a failed save can't leave a mix of old and
    // new properties.
    entry.properties = std::move(properties);
    return host::Status::Ok;
}

host::Status loadProperties(rt::Control& control, const ControlEntry& entry)
{
    std::vector<bag::Entry> entries;
    entries.reserve(entry.properties.size());
    for (const auto& property : entry.properties) entries.push_back({property.key, property.value});
    bag::MemoryBag bag(std::move(entries));
    return control.load(bag);
}

host::Status createControl(rt::Loader& loader, const ControlEntry& entry, host::Site& site,
                           rt::Ref<rt::Control>& control, std::string& error)
{
    const std::string what = "control '" + entry.name + "' (" + entry.classId + "): ";
    rt::Ref<rt::Control> created;
    std::string why;
    if (host::Status status = loader.create(entry.classId, created, why); host::failed(status)) {
        error = what + why;
        return status;
    }
    if (host::Status status = created->setSite(&site); host::failed(status)) {
        // Siting may have got part of the way, so the control is told to let go of the site before
        // the reference held here is dropped.
        created->setSite(nullptr);
        error = what + "siting failed with " + std::string(host::statusName(status));
        return status;
    }
    if (host::Status status = loadProperties(*created, entry); host::failed(status)) {
        created->setSite(nullptr);
        error = what + "loading its properties failed with " +
                std::string(host::statusName(status));
        return status;
    }
    control = std::move(created);
    return host::Status::Ok;
}

}  // namespace doc
