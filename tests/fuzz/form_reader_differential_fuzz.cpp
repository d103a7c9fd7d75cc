// The form-document reader against its reader over the JSON tree (doc::parseTree,
// tree_reader.h) on any bytes: both refuse a document with the same message, or both read documents that save
// to the same text.

#include <cstdint>
#include <string>
#include <string_view>

#include "container/document/form_document.h"
#include "container/document/png_picture.h"
#include "tests/fuzz/fuzz_support.h"
#include "container/document/tree_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const doc::PictureDecoder decode = [](std::span<const unsigned char> png, std::string& error) {
        return doc::PngPicture::fromPng(png, error);
    };
    doc::FormDocument document, reference;
    std::string error, referenceError;
    const bool read = doc::parse(text, "fuzz.json", decode, document, error);
    const bool referenceRead = doc::parseTree(text, "fuzz.json", decode, reference, referenceError);
    if (read != referenceRead)
        fuzz::finding(read ? "read a document the tree reader refuses: " + referenceError
                           : "refused a document the tree reader reads: " + error);
    if (!read) {
        if (error != referenceError) fuzz::finding("messages differ:\n  " + error + "\n  " + referenceError);
        return 0;
    }
    std::string saved, referenceSaved;
    const bool saves = doc::serialize(document, saved, error);
    const bool referenceSaves = doc::serialize(reference, referenceSaved, referenceError);
    if (saves != referenceSaves || (saves ? saved != referenceSaved : error != referenceError))
        fuzz::finding("the documents read differ");
    return 0;
}
