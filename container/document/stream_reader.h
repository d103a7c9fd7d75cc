#pragma once
// Reading a form document in one scan of its text, without the JSON library's tree: the way
// the documents the writer saves are read. It takes a document only when the whole text is
// valid JSON and every field passes the same checks as the tree reader's (form_reader.cpp);
// at the first thing it does not take (a fault, a picture, an entry whose fields come in
// another order, JSON it leaves to the library) it gives up, and the tree reader reads the
// text again, giving the document or naming what is wrong and where.

#include <string_view>

#include "container/document/form_document.h"

namespace doc {

// Fills doc and returns true when text is a valid document of the common shape; returns
// false otherwise, doc then holding part of what was read.
bool readStreamed(std::string_view text, FormDocument& doc);

}  // namespace doc
