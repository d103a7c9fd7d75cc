#pragma once
// Base64 with the standard alphabet and "=" padding: how documents and SVG data URIs embed
// PNG bytes.

#include <span>
#include <string>
#include <string_view>
#include <vector>
#include "host/export.h"

namespace host {

CTL_RT_EXPORT std::string encodeBase64(std::span<const unsigned char> bytes);

// Strict: only the alphabet, padding only at the end, length a multiple of four. Returns
// false and sets error ("bad character '#' at position 17") on the first fault.
CTL_RT_EXPORT bool decodeBase64(std::string_view text, std::vector<unsigned char>& bytes, std::string& error);

}  // namespace host
