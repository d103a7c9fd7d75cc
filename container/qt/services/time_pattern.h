#pragma once
// A locale's time pattern written without QLocale, for the patterns a clock's read-out meets
// every second.
//
// QLocale::toString(QTime, pattern) parses its pattern again at every call and goes through
// the calendar's general formatter: thousands of instructions for eight characters. A pattern
// made only of hours, minutes and seconds (h, hh, H, HH, m, mm, s, ss), AM/PM ("AP", "ap")
// and characters that are not ASCII letters, in a locale that writes ASCII digits, is parsed
// once here and gives the same text; any other pattern (quoted text, milliseconds, other
// fields, native digits) is left to QLocale.

#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

#include "host/types.h"

namespace qthost {

class TimePattern {
public:
    // The pattern as this writes it, or nothing when QLocale must write it.
    static std::optional<TimePattern> parse(const QString& pattern, const QLocale& locale);

    // Appends the time of day (hours 0 to 23) as QLocale writes it with the pattern.
    void append(host::String& out, int hours, int minutes, int seconds) const;

private:
    struct Piece {
        char16_t field = 0;  // 'h', 'H', 'm', 's', 'a' (AM/PM); 0 for literal text
        int width = 0;       // 1: no leading zero; 2: two digits
        std::u16string literal;
    };
    std::vector<Piece> pieces_;
    bool twelveHours_ = false;  // with AM/PM, h counts 1 to 12 (H stays 0 to 23)
    std::u16string am_, pm_;
};

}  // namespace qthost
