/*
 * Looks up a form's control by name with a linear search that ignores case; the first match wins,
 * and the pointer is into controls.
 */
#include "container/document/form_document.h"

#include <utility>

#include "container/document/rules.h"

namespace doc {

const ControlEntry* FormDocument::find(std::string_view controlName) const
{
    for (const auto& control : controls)
        if (sameName(control.name, controlName)) return &control;
    return nullptr;
}

ControlEntry* FormDocument::find(std::string_view controlName)
{
    return const_cast<ControlEntry*>(std::as_const(*this).find(controlName));
}

}  // namespace doc
