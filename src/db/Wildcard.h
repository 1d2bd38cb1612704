// The engine's wildcard match, as the search queries use it: * any run, ? one character,
// # one digit, [abc], [a-c], [!abc]; letter case does not count.
#pragma once

#include <QByteArray>
#include <QStringView>
#include <vector>

struct sqlite3;

namespace db {

class WildcardPattern
{
public:
    explicit WildcardPattern(QStringView pattern);
    // A pattern that is not well formed (an unclosed "[") matches nothing.
    bool isValid() const { return m_valid; }
    bool matches(QStringView text) const;
    // The same on UTF-8 text, without building a QString first.
    bool matchesUtf8(const char* text, int length) const;
    // What every matching text begins with as SQLite's NOCASE collation sees it, lower case:
    // the leading literal ASCII characters, up to the first wildcard or the first s or k
    // (the long s and the Kelvin sign fold to those two). Empty when nothing is sure.
    QByteArray NoCasePrefix() const;

private:
    struct Token
    {
        enum Kind { Literal, AnyOne, Digit, AnyRun, Set } kind = Literal;
        char32_t ch = 0;
        bool negated = false;
        std::vector<std::pair<char32_t, char32_t>> ranges;
    };
    bool tokenMatches(const Token& token, char32_t ch) const;
    template <class Text> bool matchText(Text text) const;

    std::vector<Token> m_tokens;
    bool m_valid = true;
};

bool WildcardMatch(QStringView text, QStringView pattern);

// Registers WildMatch(text, pattern) in a connection: 1 for a match, 0 otherwise (Null text too).
// Also WildMatchFrom(pattern) and WildMatchBefore(pattern): the bounds of a NOCASE range that
// holds every text the pattern matches, so that a query can narrow its scan of a NOCASE index:
//   x COLLATE NOCASE >= WildMatchFrom(p) AND x COLLATE NOCASE < WildMatchBefore(p) AND
//   WildMatch(x, p)
// With no sure prefix the range is all text: from '' to a blob, which sorts after any text.
void RegisterWildcardFunction(sqlite3* handle);

} // namespace db
