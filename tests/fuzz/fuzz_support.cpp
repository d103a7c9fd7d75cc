/*
 * Supplies the fuzz targets with a way to report a broken promise, a per-process scratch folder,
 * and checks on messages and XML output. A failed place check or folder creation goes straight to
 * finding, which does not return, so the code after such a call relies on the condition it tested.
 * The two XML checks instead hand their result back, leaving the caller to decide what it means.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fuzz {

void finding(std::string_view what)
{
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "==fuzz finding== %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

namespace {

class Scratch {
public:
    Scratch()
    {
        std::error_code ignored;
        std::string base = std::filesystem::is_directory("/dev/shm", ignored)
                               ? "/dev/shm"
                               : std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/ctl_fuzz.XXXXXX";
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
        if (!::mkdtemp(pattern.data())) finding("cannot make a scratch folder in " + base);
        path = pattern;
    }
    ~Scratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

Scratch& scratch()
{
    // Built on the first call, so a target that never asks for the folder creates none.
    static Scratch folder;
    return folder;
}

}  // namespace

const std::string& scratchFolder() { return scratch().path; }

void emptyFolder(const std::string& folder)
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

void checkPlace(std::string_view message, std::string_view file, std::string_view text)
{
    std::size_t at = message.find(std::string(file) + ":");
    if (at == std::string_view::npos) return;
    const char* cursor = message.data() + at + file.size() + 1;
    const char* end = message.data() + message.size();
    std::size_t line = 0, column = 0;
    auto [afterLine, lineError] = std::from_chars(cursor, end, line);
    if (lineError != std::errc{} || afterLine == end || *afterLine != ':') return;  // no place given
    auto [afterColumn, columnError] = std::from_chars(afterLine + 1, end, column);
    if (columnError != std::errc{} || afterColumn == end || *afterColumn != ':')
        finding("a message gives a line but no column: " + std::string(message));
    std::size_t lineStart = 0;
    for (std::size_t n = 1; n < line && lineStart != std::string_view::npos; ++n) {
        lineStart = text.find('\n', lineStart);
        if (lineStart != std::string_view::npos) ++lineStart;
    }
    if (line == 0 || lineStart == std::string_view::npos)
        finding("a message places its fault on a line the text does not have: " + std::string(message));
    std::size_t lineLength = std::min(text.find('\n', lineStart), text.size()) - lineStart;
    if (column == 0 || column > lineLength + 1)
        finding("a message places its fault past the end of its line: " + std::string(message));
}

std::size_t firstNonXml(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // A stray continuation byte or a lead of 0xF8 and above gets length 0 and is refused.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return i;
        // The shift keeps the lead's payload bits: for length 3 the mask is 0x0F.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Indexed by length: C0 AF decodes to 0x2F, below 0x80, so it is refused.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[length]) return i;  // overlong
        bool allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                       (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
        if (!allowed) return i;
        i += length;
    }
    return std::string_view::npos;
}

// Keeps a stack of open element names, as views into xml; each closing tag must match the top
// exactly.
bool elementsNest(std::string_view xml, std::string& problem)
{
    std::vector<std::string_view> open;
    int roots = 0;
    for (std::size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at + 1)) {
        std::size_t end = xml.find('>', at);
        if (end == std::string_view::npos) return problem = "unclosed tag", false;
        std::string_view tag = xml.substr(at + 1, end - at - 1);
        if (tag.starts_with("?")) continue;
        if (tag.starts_with("/")) {
            if (open.empty() || open.back() != tag.substr(1)) return problem = "mismatched </" + std::string(tag) + ">", false;
            open.pop_back();
            continue;
        }
        // Counted before the self-closing test, so "<a/>" alone is a root and "<a/><b/>" is
        // refused.
        if (open.empty() && ++roots > 1) return problem = "more than one root", false;
        if (tag.ends_with("/")) continue;
        open.push_back(tag.substr(0, tag.find(' ')));
    }
    if (!open.empty()) return problem = "<" + std::string(open.back()) + "> left open", false;
    if (roots != 1) return problem = "no root element", false;
    return true;
}

}  // namespace fuzz
