#pragma once
// What the fuzz targets share: a finding (a broken promise of the code under test, not a
// mere refusal of bad input) ends the run like a crash, so that libFuzzer keeps the input;
// and a scratch folder of the process for the files a target must write.

#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Prints what went wrong and aborts.
[[noreturn]] void finding(std::string_view what);

// A folder made once per process (in /dev/shm when there is one, so that syncing a file costs
// little) and removed with everything in it when the process ends.
const std::string& scratchFolder();
// Empties a folder, so that one input's files do not reach the next.
void emptyFolder(const std::string& folder);

// When message places a fault as "FILE:LINE:COLUMN:" right after file, that must be a place
// of text: a line it has, and a column of that line or just past its end.
void checkPlace(std::string_view message, std::string_view file, std::string_view text);

// Where text stops being UTF-8 of characters XML 1.0 allows, or npos.
std::size_t firstNonXml(std::string_view text);
// Whether the XML elements of text nest and close properly, with one root.
bool elementsNest(std::string_view xml, std::string& problem);

}  // namespace fuzz
