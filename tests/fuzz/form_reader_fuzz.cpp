// The form-document reader on any bytes. A document is either refused with a message or
// read; what is read saves, and what that saves reads back to the same document.

#include <cstdint>
#include <string>
#include <string_view>

#include "container/document/form_document.h"
#include "container/document/png_picture.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const doc::PictureDecoder decode = [](std::span<const unsigned char> png, std::string& error) {
        return doc::PngPicture::fromPng(png, error);
    };
    doc::FormDocument document;
    std::string error;
    if (!doc::parse(text, "fuzz.json", decode, document, error)) {
        if (error.empty()) fuzz::finding("a refused document gives no message");
        fuzz::checkPlace(error, "fuzz.json", text);
        return 0;
    }
    std::string saved;
    if (!doc::serialize(document, saved, error)) fuzz::finding("a document that was read does not save: " + error);
    doc::FormDocument again;
    if (!doc::parse(saved, "saved.json", decode, again, error))
        fuzz::finding("a saved document does not read back: " + error);
    std::string savedAgain;
    if (!doc::serialize(again, savedAgain, error) || savedAgain != saved)
        fuzz::finding("a document read back saves differently");
    return 0;
}
