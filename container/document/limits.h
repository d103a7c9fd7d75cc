#pragma once
// The most a form document may hold. Each limit is far beyond what a form needs and keeps a
// damaged or hostile file from exhausting the program. Reading refuses a document past a
// limit, and writing refuses to save one, each naming the place and the limit, so that a
// saved document always loads again. docs/documents.md lists them for users.

#include <cstddef>
#include <cstdint>

namespace doc::limits {

inline constexpr std::size_t kFileBytes = std::size_t{64} << 20;  // 64 MiB
// Arrays and objects inside each other; the format itself uses six.
inline constexpr std::size_t kDepth = 32;
inline constexpr std::size_t kControls = 65536;    // on one form
inline constexpr std::size_t kProperties = 65536;  // of one control
// Characters (UTF-16 code units, as the controls count them).
inline constexpr std::size_t kTextLength = std::size_t{1} << 20;  // a caption or BSTR value
inline constexpr std::size_t kKeyLength = 255;                    // a property key, a font name
// The form's code, in bytes of UTF-8.
inline constexpr std::size_t kCodeBytes = std::size_t{1} << 20;  // 1 MiB
// A picture's PNG, as base64 text; no string in a document may be longer.
inline constexpr std::size_t kPictureText = std::size_t{16} << 20;  // 16 MiB
// Positions lie within plus or minus this, sizes from 0 to this, in twips (about 176 m):
// any Single is a number, but no form needs more, and every conversion of geometry to
// pixels or integers stays in range. A container may refuse less, what it cannot show.
inline constexpr double kTwips = 1e7;

// Budgets of what a document makes a container do, far beyond any form and each named in
// the refusal that meets it. Decoded pixels of all the pictures of one document together
// (each picture's PNG is checked by checkPng against what is left): 32 Mi pixels, 128 MiB
// at four bytes a pixel.
inline constexpr std::uint64_t kPicturePixels = std::uint64_t{1} << 25;
// Either side of one picture, in pixels, within what PNG readers take (libpng's default
// refuses more than a million).
inline constexpr std::uint32_t kPictureSide = 65535;
// The pixels of one shown form, and of any one control on it, at its size on the screen;
// and the pixels of one rendered picture, at its pixel ratio. 64 Mi pixels (8192x8192),
// 256 MiB at four bytes a pixel.
inline constexpr std::uint64_t kShownPixels = std::uint64_t{1} << 26;
inline constexpr std::uint64_t kRenderPixels = std::uint64_t{1} << 26;

}  // namespace doc::limits
