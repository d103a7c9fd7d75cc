#pragma once
// Form documents: the controls of one form with their positions and saved properties, kept
// in a versioned, human-readable JSON file (docs/documents.md describes the format).
//
// This library knows no toolkit. Pictures travel as PNG bytes; the container that loads a
// document turns them into its own picture objects through the PictureDecoder it passes in.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "container/document/time_reference.h"
#include "host/export.h"
#include "host/objects.h"
#include "host/types.h"
#include "host/variant.h"

namespace doc {

inline constexpr std::string_view kFormatName = "ctl-form";
inline constexpr int kFormatVersion = 1;

// One saved property as a control wrote it into its bag. The value is an I2, I4, R4, R8,
// BSTR, BOOL or DATE variant, or an object variant holding a host::Font or a host::Picture
// (a null object means "no picture").
struct Property {
    host::String key;
    host::Variant value;
};

// One control on a form.
struct ControlEntry {
    std::string name;     // unique on its form, compared without regard to case
    std::string classId;  // a ProgID ("Delvaro.Clock") or a class id "{XXXXXXXX-...}"
    // Position and outer size on the form, in twips.
    host::Single left = 0;
    host::Single top = 0;
    host::Single width = 0;
    host::Single height = 0;
    std::vector<Property> properties;  // in the order the control saved them
};

struct CTL_QT_EXPORT FormDocument {
    std::string name = "Form1";
    std::string caption;
    host::Single width = 0;  // interior size of the form, in twips
    host::Single height = 0;
    host::Font::Attributes font;  // the form's font, which controls see as ambient Font
    // The form's background: a plain 0x00BBGGRR or a system colour; none for the
    // container's own window colour. Documents without it read as before.
    std::optional<host::Color> backColor;
    // The time its controls read as local; none when the document has no such field (it
    // then reads as local, and saves without the field).
    std::optional<TimeReference> timeReference;
    // The order the controls take the focus in run mode, by name: those named first, then
    // the others in the order of controls. Empty (documents without the field): the order
    // of controls. Written without the names of controls it does not hold.
    std::vector<std::string> tabOrder;
    // The form's JavaScript (UTF-8), which run mode evaluates (docs/documents.md); empty for
    // a form without code, which saves without the field.
    std::string code;
    std::vector<ControlEntry> controls;

    // The control of that name (any case), or null.
    const ControlEntry* find(std::string_view controlName) const;
    ControlEntry* find(std::string_view controlName);
};

// Turns PNG bytes into the container's picture object. Returns null and says why in error
// when the bytes are no image it can read.
using PictureDecoder =
    std::function<host::PictureRef(std::span<const unsigned char> png, std::string& error)>;

// Reads and validates the document at path. On success fills doc and returns true. On any
// fault returns false, leaves doc as it was and sets error to one line naming the file, the
// place (the JSON line and column of a syntax error; otherwise the control by index and
// name, and the property by key) and what is wrong. Reading never changes the file.
CTL_QT_EXPORT bool load(const std::string& path, const PictureDecoder& decodePicture, FormDocument& doc,
                        std::string& error);

// Writes doc to path atomically: a temporary file in the same folder, flushed to the disk,
// then renamed over the old file. Returns false with error set (naming the file, and the
// control and property that could not be written) when doc holds something the format
// cannot store or the file system refuses; the previous file is then left as it was.
CTL_QT_EXPORT bool save(const std::string& path, const FormDocument& doc, std::string& error);

// The same two steps on text in memory. sourceName stands for the file in messages.
CTL_QT_EXPORT bool parse(std::string_view text, std::string_view sourceName,
                         const PictureDecoder& decodePicture, FormDocument& doc, std::string& error);
CTL_QT_EXPORT bool serialize(const FormDocument& doc, std::string& text, std::string& error);

}  // namespace doc
