#include "container/qt/services/time_pattern.h"

namespace qthost {

std::optional<TimePattern> TimePattern::parse(const QString& pattern, const QLocale& locale)
{
    if (locale.zeroDigit() != u"0"_qs) return std::nullopt;
    TimePattern parsed;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'h' || c == u'H' || c == u'm' || c == u's') {
            qsizetype run = 1;
            while (i + run < pattern.size() && pattern[i + run] == c) ++run;
            if (run > 2) return std::nullopt;
            parsed.pieces_.push_back({c.unicode(), static_cast<int>(run), {}});
            i += run;
            continue;
        }
        // AM/PM as "AP" or "ap": the locale's text in upper or lower case; h then counts 1 to 12.
        if ((c == u'A' || c == u'a') && i + 1 < pattern.size() && pattern[i + 1] == (c == u'A' ? u'P' : u'p') &&
            !(i + 2 < pattern.size() && pattern[i + 2].isLetter() && pattern[i + 2].unicode() < 128)) {
            const bool upper = c == u'A';
            parsed.pieces_.push_back({u'a', 0, {}});
            parsed.am_ = (upper ? locale.amText().toUpper() : locale.amText().toLower()).toStdU16String();
            parsed.pm_ = (upper ? locale.pmText().toUpper() : locale.pmText().toLower()).toStdU16String();
            parsed.twelveHours_ = true;
            i += 2;
            continue;
        }
        // Any other ASCII letter is a field (or may become one), and a quote starts quoted
        // text; other characters (a Korean pattern's 시, 분 and 초 among them) are written as
        // they are.
        const bool asciiLetter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (asciiLetter || c == u'\'' || c.isSurrogate()) return std::nullopt;
        if (parsed.pieces_.empty() || parsed.pieces_.back().field != 0) parsed.pieces_.push_back({});
        parsed.pieces_.back().literal.push_back(c.unicode());
        ++i;
    }
    return parsed;
}

void TimePattern::append(host::String& out, int hours, int minutes, int seconds) const
{
    for (const Piece& piece : pieces_) {
        if (piece.field == 0) {
            out += piece.literal;
            continue;
        }
        if (piece.field == u'a') {
            out += hours < 12 ? am_ : pm_;
            continue;
        }
        int value = piece.field == u'm' ? minutes : piece.field == u's' ? seconds : hours;
        if (piece.field == u'h' && twelveHours_) value = value % 12 == 0 ? 12 : value % 12;
        if (piece.width == 2 || value >= 10) out.push_back(static_cast<char16_t>(u'0' + value / 10));
        out.push_back(static_cast<char16_t>(u'0' + value % 10));
    }
}

}  // namespace qthost
