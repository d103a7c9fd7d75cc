/*
 * Gives the tests two shared constants, the base64 text of a small picture and a complete form
 * document. The document's Picture entry repeats that base64 text, so a new picture has to be put
 * in both places.
 */
#pragma once
// A form document in the exact layout the writer produces, holding one entry of every type,
// and a real 3x2 PNG image.

#include <string_view>

namespace doc_test {

// 3x2 pixels, 8-bit RGB, as any PNG encoder writes it.
inline constexpr std::string_view kPngBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAIAAAASFvFNAAAAEElEQVR4nGP4z8DAAMFwFgA72AX73hA3ZQAAAABJRU5ErkJggg==";

// A raw string keeps each space and line break, the one after the last brace included, so
// reformatting it changes the document. Dates come in two forms, text and a count of days: the
// fraction of 46374.6043402 times 86400 is just under 52215 seconds, the 14:30:15 that Started
// spells out. -2147483633 is 0x8000000F read as a signed 32-bit number.
inline constexpr std::string_view kSampleForm = R"({
  "format": "ctl-form",
  "version": 1,
  "form": {
    "name": "Form1",
    "caption": "Clock and compass",
    "width": 9000,
    "height": 4500,
    "font": {"name": "MS Sans Serif", "size": 8.25, "bold": false, "italic": false, "underline": false, "strikethrough": false}
  },
  "controls": [
    {
      "name": "Clock1",
      "class": "Delvaro.Clock",
      "left": 120,
      "top": 120.5,
      "width": 3060,
      "height": 2895,
      "properties": [
        {"key": "HourColor", "type": "I4", "value": 255},
        {"key": "Hours", "type": "R8", "value": 14.5041666},
        {"key": "BackColor", "type": "I4", "value": -2147483633},
        {"key": "ShowLetters", "type": "BOOL", "value": false},
        {"key": "FusoOrario", "type": "I2", "value": -5},
        {"key": "ZonaFusoOrario", "type": "BSTR", "value": "[GMT -05] New York – Zürich “quoted”"},
        {"key": "Ratio", "type": "R4", "value": 1349.9652},
        {"key": "Started", "type": "DATE", "value": "2026-12-18 14:30:15"},
        {"key": "Stamp", "type": "DATE", "value": 46374.6043402},
        {"key": "Picture", "type": "PICTURE", "value": {"width": 3, "height": 2, "png": "iVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAIAAAASFvFNAAAAEElEQVR4nGP4z8DAAMFwFgA72AX73hA3ZQAAAABJRU5ErkJggg=="}},
        {"key": "Font", "type": "FONT", "value": {"name": "Arial", "size": 12, "bold": true, "italic": false, "underline": true, "strikethrough": false}}
      ]
    },
    {
      "name": "Bussola1",
      "class": "{0C0FFEE0-1234-4ABC-9DEF-00000000BEEF}",
      "left": 3300,
      "top": 120,
      "width": 2400,
      "height": 2400,
      "properties": []
    }
  ]
}
)";

}  // namespace doc_test
