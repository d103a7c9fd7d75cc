#pragma once
// Controls on the clipboard: a form document holding just them, under a MIME type of our
// own, so that they paste into any designer window with the properties they saved.

#include <QMimeData>
#include <QString>
#include <memory>
#include <vector>

#include "container/document/form_document.h"

namespace qthost {

inline constexpr const char* kFragmentMimeType = "application/x-ctlhost-form-fragment";

// The entries as clipboard data, or null with error naming what cannot be written.
std::unique_ptr<QMimeData> fragmentMimeData(const std::vector<doc::ControlEntry>& entries,
                                            QString* error);

bool hasFragment(const QMimeData* data);

// The entries the data holds; false with error naming the fault when it holds no valid
// fragment.
bool readFragment(const QMimeData& data, std::vector<doc::ControlEntry>& entries, QString* error);

}  // namespace qthost
