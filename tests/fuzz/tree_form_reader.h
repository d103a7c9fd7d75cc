#pragma once
// The form-document reader built on the JSON library's whole tree, as doc::parse read before
// it was made cheaper: the reference the differential check compares doc::parse with.

#include <string>
#include <string_view>

#include "container/document/form_document.h"

namespace fuzz::tree {

// As doc::parse: fills doc and returns true, or sets error and returns false.
bool parse(std::string_view text, std::string_view sourceName, const doc::PictureDecoder& decodePicture,
           doc::FormDocument& doc, std::string& error);

}  // namespace fuzz::tree
