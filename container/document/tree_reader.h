#pragma once
// The reader over the JSON library's whole tree: what doc::parse falls back on when the
// streamed reading (stream_reader.h) gives up, and the reference the differential checks
// (tests/document/differential_test.cpp, fuzz_form_reader_differential) hold doc::parse to.

#include <string>
#include <string_view>

#include "container/document/form_document.h"

namespace doc {

// As doc::parse, always through the tree: fills doc and returns true, or sets error (what is
// wrong and where) and returns false.
bool parseTree(std::string_view text, std::string_view sourceName, const PictureDecoder& decodePicture,
               FormDocument& doc, std::string& error);

}  // namespace doc
