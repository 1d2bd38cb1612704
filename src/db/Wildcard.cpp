// Wildcard matching on case-folded code points, with a compiled pattern cached per statement.
#include "db/Wildcard.h"

#include <QChar>
#include <QList>
#include <QString>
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

// Decodes UTF-8 leniently: a broken sequence yields U+FFFD and matching goes on.
void DecodeUtf8(const unsigned char* s, int length, std::vector<char32_t>& out)
{
    out.clear();
    int i = 0;
    while (i < length) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            out.push_back(Fold(c));
            ++i;
            continue;
        }
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t ch = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : (c & 0x1F);
        bool ok = extra > 0 && i + extra < length + 1;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= length || (s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                ch = (ch << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(Fold(ch));
        i += extra + 1;
    }
}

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
// is enough and the match stays linear in practice.
bool WildcardPattern::matchFolded(const std::vector<char32_t>& text) const
{
    if (!m_valid)
        return false;
    const size_t n = text.size(), m = m_tokens.size();
    size_t p = 0, t = 0;
    size_t starToken = SIZE_MAX, starText = 0;
    while (t < n) {
        if (p < m && m_tokens[p].kind == Token::AnyRun) {
            starToken = p++;
            starText = t;
        } else if (p < m && tokenMatches(m_tokens[p], text[t])) {
            ++p;
            ++t;
        } else if (starToken != SIZE_MAX) {
            p = starToken + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < m && m_tokens[p].kind == Token::AnyRun)
        ++p;
    return p == m;
}

bool WildcardPattern::matches(QStringView text) const
{
    return matchFolded(FoldedCodePoints(text));
}

bool WildcardPattern::matchesUtf8(const char* text, int length) const
{
    thread_local std::vector<char32_t> buffer;
    DecodeUtf8(reinterpret_cast<const unsigned char*>(text), length, buffer);
    return matchFolded(buffer);
}

bool WildcardMatch(QStringView text, QStringView pattern)
{
    return WildcardPattern(pattern).matches(text);
}

namespace {

void WildMatchFunction(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL || sqlite3_value_type(args[1]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    auto* pattern = static_cast<WildcardPattern*>(sqlite3_get_auxdata(context, 1));
    if (!pattern) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[1]));
        pattern = new WildcardPattern(QString::fromUtf8(text, sqlite3_value_bytes(args[1])));
        sqlite3_set_auxdata(context, 1, pattern,
                            [](void* p) { delete static_cast<WildcardPattern*>(p); });
        pattern = static_cast<WildcardPattern*>(sqlite3_get_auxdata(context, 1));
        if (!pattern) {
            sqlite3_result_error_nomem(context);
            return;
        }
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    sqlite3_result_int(context, pattern->matchesUtf8(text, sqlite3_value_bytes(args[0])) ? 1 : 0);
}

} // namespace

void RegisterWildcardFunction(sqlite3* handle)
{
    sqlite3_create_function_v2(handle, "WildMatch", 2,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               WildMatchFunction, nullptr, nullptr, nullptr);
}

} // namespace db
