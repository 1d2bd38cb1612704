// Wildcard matching on case-folded code points read in place from the text, with a compiled
// pattern cached per statement.
#include "db/Wildcard.h"

#include <QChar>
#include <QList>
#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <sqlite3.h>

namespace db {

namespace {

char32_t Fold(char32_t ch)
{
    if (ch < 128)
        return (ch >= 'A' && ch <= 'Z') ? ch + 32 : ch;
    return QChar::toCaseFolded(ch);
}

std::vector<char32_t> FoldedCodePoints(QStringView text)
{
    std::vector<char32_t> points;
    points.reserve(text.size());
    for (char32_t ch : text.toUcs4())
        points.push_back(Fold(ch));
    return points;
}

// Walks UTF-8 text one case-folded code point at a time, in place. Decodes leniently: a broken
// sequence yields U+FFFD and matching goes on.
class Utf8Text
{
public:
    Utf8Text(const unsigned char* text, int length) : m_text(text), m_length(length) {}
    bool AtEnd() const { return m_at >= m_length; }
    int Position() const { return m_at; }
    void Seek(int position)
    {
        m_at = position;
        m_target = kNoTarget;
    }

    // Passes over every character that cannot fold to the ASCII character `folded`. Only its
    // two letter cases can, and for s and k the long s and the Kelvin sign too (first bytes C5
    // and E2): memchr finds the next of those bytes, and what lies before them goes by in bulk.
    void SkipToCandidate(char32_t folded)
    {
        if (folded != m_target) {
            m_target = folded;
            const auto lower = static_cast<unsigned char>(folded);
            const auto upper = static_cast<unsigned char>(
                folded >= 'a' && folded <= 'z' ? folded - ('a' - 'A') : folded);
            m_stops = {lower, upper,
                       static_cast<unsigned char>(folded == 's'   ? 0xC5
                                                  : folded == 'k' ? 0xE2
                                                                  : lower)};
            m_found = {-1, -1, -1};
        }
        int next = m_length;
        for (size_t i = 0; i < m_stops.size(); ++i) {
            if (m_found[i] < m_at) {
                const void* hit = std::memchr(m_text + m_at, m_stops[i], m_length - m_at);
                m_found[i] = hit ? static_cast<int>(static_cast<const unsigned char*>(hit) - m_text)
                                 : m_length;
            }
            next = std::min(next, m_found[i]);
        }
        m_at = next;
    }

    char32_t Next()
    {
        const unsigned char c = m_text[m_at];
        if (c < 0x80) {
            ++m_at;
            return (c >= 'A' && c <= 'Z') ? c + 32 : c;
        }
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t ch = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : (c & 0x1F);
        bool ok = extra > 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (m_at + k >= m_length || (m_text[m_at + k] & 0xC0) != 0x80)
                ok = false;
            else
                ch = (ch << 6) | (m_text[m_at + k] & 0x3F);
        }
        if (!ok) {
            ++m_at;
            return 0xFFFD;
        }
        m_at += extra + 1;
        return Fold(ch);
    }

private:
    static constexpr char32_t kNoTarget = 0xFFFFFFFF;
    const unsigned char* m_text;
    int m_length;
    int m_at = 0;
    // Where each stop byte of the current target next occurs at or after the search; reading
    // only forward keeps them true, a seek back forgets them.
    char32_t m_target = kNoTarget;
    std::array<unsigned char, 3> m_stops{};
    std::array<int, 3> m_found{};
};

// The same over UTF-16; a lone surrogate reads as U+FFFD.
class Utf16Text
{
public:
    explicit Utf16Text(QStringView text) : m_text(text) {}
    bool AtEnd() const { return m_at >= m_text.size(); }
    qsizetype Position() const { return m_at; }
    void Seek(qsizetype position) { m_at = position; }
    void SkipToCandidate(char32_t) {}

    char32_t Next()
    {
        const QChar c = m_text[m_at++];
        if (!c.isSurrogate())
            return Fold(c.unicode());
        if (c.isHighSurrogate() && m_at < m_text.size() && m_text[m_at].isLowSurrogate())
            return Fold(QChar::surrogateToUcs4(c, m_text[m_at++]));
        return 0xFFFD;
    }

private:
    QStringView m_text;
    qsizetype m_at = 0;
};

} // namespace

WildcardPattern::WildcardPattern(QStringView pattern)
{
    const std::vector<char32_t> points = FoldedCodePoints(pattern);
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const char32_t ch = points[i];
        Token token;
        token.kind = Token::Literal;
        if (ch == '*') {
            // Runs of stars match what one star matches.
            if (!m_tokens.empty() && m_tokens.back().kind == Token::AnyRun)
                continue;
            token.kind = Token::AnyRun;
        } else if (ch == '?') {
            token.kind = Token::AnyOne;
        } else if (ch == '#') {
            token.kind = Token::Digit;
        } else if (ch == '[') {
            size_t j = i + 1;
            token.kind = Token::Set;
            if (j < n && points[j] == '!') {
                token.negated = true;
                ++j;
            }
            const size_t first = j;
            while (j < n && (points[j] != ']' || j == first)) {
                char32_t low = points[j], high = points[j];
                if (j + 2 < n && points[j + 1] == '-' && points[j + 2] != ']') {
                    high = points[j + 2];
                    j += 2;
                }
                if (high < low) {
                    m_valid = false;
                    return;
                }
                token.ranges.emplace_back(low, high);
                ++j;
            }
            if (j >= n) {
                m_valid = false;
                return;
            }
            i = j;
        } else {
            token.ch = ch;
        }
        m_tokens.push_back(std::move(token));
    }
}

bool WildcardPattern::tokenMatches(const Token& token, char32_t ch) const
{
    switch (token.kind) {
    case Token::Literal:
        return token.ch == ch;
    case Token::AnyOne:
        return true;
    case Token::Digit:
        return ch >= '0' && ch <= '9';
    case Token::Set: {
        bool inSet = false;
        for (const auto& [low, high] : token.ranges) {
            if (ch >= low && ch <= high) {
                inSet = true;
                break;
            }
        }
        return inSet != token.negated;
    }
    case Token::AnyRun:
        break;
    }
    return false;
}

// Every token but the star takes exactly one character, so backtracking to the last star
// is enough and the match stays linear in practice. A star that ends the pattern matches
// whatever is left, so the walk stops there instead of reading the rest of a long text.
template <class Text> bool WildcardPattern::matchText(Text text) const
{
    if (!m_valid)
        return false;
    const size_t m = m_tokens.size();
    size_t p = 0;
    size_t starToken = SIZE_MAX;
    decltype(text.Position()) starText = 0;
    for (;;) {
        if (p < m && m_tokens[p].kind == Token::AnyRun) {
            if (p + 1 == m)
                return true;
            starToken = p++;
            starText = text.Position();
            continue;
        }
        // Looking for the literal after a star: go straight to where it can begin.
        if (starToken != SIZE_MAX && p == starToken + 1 && m_tokens[p].kind == Token::Literal &&
            m_tokens[p].ch < 0x80) {
            text.SkipToCandidate(m_tokens[p].ch);
            starText = text.Position();
        }
        if (text.AtEnd())
            return p == m;
        const char32_t ch = text.Next();
        if (p < m && (m_tokens[p].kind == Token::Literal ? m_tokens[p].ch == ch
                                                         : tokenMatches(m_tokens[p], ch))) {
            ++p;
        } else if (starToken != SIZE_MAX) {
            // The star takes one more character; with nothing matched since, that is the one
            // just read.
            if (p != starToken + 1) {
                p = starToken + 1;
                text.Seek(starText);
                text.Next();
            }
            starText = text.Position();
        } else {
            return false;
        }
    }
}

bool WildcardPattern::matches(QStringView text) const
{
    return matchText(Utf16Text(text));
}

bool WildcardPattern::matchesUtf8(const char* text, int length) const
{
    return matchText(Utf8Text(reinterpret_cast<const unsigned char*>(text), length));
}

QByteArray WildcardPattern::NoCasePrefix() const
{
    QByteArray prefix;
    if (!m_valid)
        return prefix;
    for (const Token& token : m_tokens) {
        if (token.kind != Token::Literal || token.ch >= 0x7F || token.ch == 's' || token.ch == 'k')
            break;
        prefix += static_cast<char>(token.ch);
    }
    return prefix;
}

bool WildcardMatch(QStringView text, QStringView pattern)
{
    return WildcardPattern(pattern).matches(text);
}

namespace {

// The compiled pattern of argument `index`, kept with the statement while the argument stays
// the same; nullptr when out of memory (the error is then set).
const WildcardPattern* CompiledPattern(sqlite3_context* context, sqlite3_value** args, int index)
{
    if (auto* pattern = static_cast<WildcardPattern*>(sqlite3_get_auxdata(context, index)))
        return pattern;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[index]));
    sqlite3_set_auxdata(
        context, index,
        new WildcardPattern(QString::fromUtf8(text, sqlite3_value_bytes(args[index]))),
        [](void* p) { delete static_cast<WildcardPattern*>(p); });
    auto* pattern = static_cast<WildcardPattern*>(sqlite3_get_auxdata(context, index));
    if (!pattern)
        sqlite3_result_error_nomem(context);
    return pattern;
}

void WildMatchFunction(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL || sqlite3_value_type(args[1]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    const WildcardPattern* pattern = CompiledPattern(context, args, 1);
    if (!pattern)
        return;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    sqlite3_result_int(context, pattern->matchesUtf8(text, sqlite3_value_bytes(args[0])) ? 1 : 0);
}

// The range's bounds; a Null pattern gives Null, which no comparison passes, as no text
// matches a Null pattern.
void RangeBound(sqlite3_context* context, sqlite3_value** args, bool upper)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const WildcardPattern* pattern = CompiledPattern(context, args, 0);
    if (!pattern)
        return;
    QByteArray bound = pattern->NoCasePrefix();
    if (upper) {
        if (bound.isEmpty()) {
            sqlite3_result_zeroblob(context, 0);
            return;
        }
        ++bound.back(); // the first text past every one that begins with the prefix
    }
    sqlite3_result_text(context, bound.constData(), static_cast<int>(bound.size()),
                        SQLITE_TRANSIENT);
}

void WildMatchFromFunction(sqlite3_context* context, int, sqlite3_value** args)
{
    RangeBound(context, args, false);
}

void WildMatchBeforeFunction(sqlite3_context* context, int, sqlite3_value** args)
{
    RangeBound(context, args, true);
}

} // namespace

void RegisterWildcardFunction(sqlite3* handle)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(handle, "WildMatch", 2, flags, nullptr, WildMatchFunction, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(handle, "WildMatchFrom", 1, flags, nullptr, WildMatchFromFunction,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "WildMatchBefore", 1, flags, nullptr,
                               WildMatchBeforeFunction, nullptr, nullptr, nullptr);
}

} // namespace db
