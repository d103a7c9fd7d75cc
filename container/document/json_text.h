#pragma once
// JsonText: JSON written straight into text as a document is walked, in the layout form
// documents use: objects and arrays indented by two blanks per level, except those the caller
// opens on one line ({"key": "Hours", "type": "R8", "value": 10.145}), inside which everything
// stays on that line. The bytes are those nlohmann::json gives for the same values (numbers
// with a fraction and texts that need escaping are formatted by it), without building a tree.
//
//   JsonText out;
//   out.beginObject();
//   out.key("name").string("Form1");
//   out.key("font").beginObject(JsonText::OneLine);
//   ...
//   out.endObject();
//
// A text that is not valid UTF-8 throws nlohmann's type_error, as dumping it would.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace doc {

class JsonText {
public:
    enum Layout { Indented, OneLine };

    JsonText& beginObject(Layout layout = Indented);
    JsonText& endObject();
    JsonText& beginArray(Layout layout = Indented);
    JsonText& endArray();
    // The name of the next member of the object that is open.
    JsonText& key(std::string_view name);

    JsonText& string(std::string_view text);
    JsonText& integer(std::int64_t value);
    JsonText& number(double value);
    JsonText& boolean(bool value);
    JsonText& null();

    // The text so far; the writer is empty afterwards.
    std::string take();

private:
    struct Level {
        bool isObject;
        bool oneLine;
        bool empty = true;
    };
    JsonText& open(bool isObject, Layout layout);
    JsonText& close(bool isObject);
    // Separates the next element of an array from the one before it (members are separated
    // by key()).
    void beforeValue();
    void separate(Level& level);
    void newLine(std::size_t depth);
    void quoted(std::string_view text);

    std::string out_;
    std::vector<Level> levels_;
};

}  // namespace doc
