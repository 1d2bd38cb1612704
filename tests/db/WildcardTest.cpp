// The engine's wildcard match against a table of patterns and texts.
#include "db/Wildcard.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// Checks the wildcard matcher through its two entries: WildcardMatch on a QString and
// WildcardPattern on raw UTF-8 bytes. One table of patterns, texts and verdicts drives both, so a
// difference between the two paths shows up as a failure. The remaining tests cover broken bytes,
// the literal prefix taken from a pattern, and the rejection of malformed patterns.
struct Case
{
    const char* pattern;
    const char* text;
    bool matches;
};

TEST(Wildcard, MatchesTheTableOfCases)
{
    // A star takes any run, even an empty one, ? takes exactly one character and # one digit. Case
    // is ignored but accents count, so "*BRULOT" misses "Brûlot". An unclosed set such as "[ab"
    // matches nothing, not even its own text.
    const Case cases[] = {
        {"**", "", true},
        {"**", "Gin Fizz", true},
        {"*", "", true},
        {"gin*", "Gin Fizz", true},
        {"gin*", "Pink Gin", false},
        {"*gin*", "Pink Gin", true},
        {"*gin*", "Virgin Mary", true},
        {"*gin*", "Rum", false},
        {"[a-c]*", "Bellini", true},
        {"[a-c]*", "Daiquiri", false},
        {"[A-C]*", "cosmopolitan", true},
        {"[!a]*", "Americano", false},
        {"[!a]*", "Bronx", true},
        {"[!a]*", "", false},
        {"#*", "7 and 7", true},
        {"#*", "Seven and Seven", false},
        {"?in", "Gin", true},
        {"?in", "in", false},
        {"?in", "Gins", false},
        {"GIN", "gin", true},
        {"café*", "CAFÉ BRÛLOT", true},
        {"*brûlot", "Café Brûlot", true},
        {"*BRULOT", "Café Brûlot", false},
        {"[ab", "a", false},
        {"[ab", "[ab", false},
        {"*[*]*", "2 * 3", true},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false},
        {"*a", "banana", true},
        {"[]]", "]", true},
        {"*ee*", "Crème Brûlée", false},
        {"*ÉE", "Crème Brûlée", true},
        {"*an*a", "banana", true},
        {"*an*x", "banana", false},
        {"*an*", "b", false},
        {"*aab*", "aaab", true},
        {"*ab*b", "aabab", true},
        {"*O*", "Crème Brûlée with no", true},
        {"*s*", "Eſt", true},
        {"*kelvin*", "300 \u212Aelvin", true},
        {"*k*", "Brûlée", false},
        {"*ée*", "CRÈME BRÛLÉE", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db::WildcardMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)),
                  c.matches)
            << "pattern '" << c.pattern << "' on '" << c.text << "'";
        // The SQL function reads the stored UTF-8 in place; it must agree.
        const db::WildcardPattern pattern(QString::fromUtf8(c.pattern));
        // The length is in bytes, not characters: "Brûlée" has six characters but eight bytes.
        EXPECT_EQ(pattern.matchesUtf8(c.text, static_cast<int>(qstrlen(c.text))), c.matches)
            << "UTF-8: pattern '" << c.pattern << "' on '" << c.text << "'";
    }
}

TEST(Wildcard, Utf8PathAgreesAndSurvivesBrokenBytes)
{
    const db::WildcardPattern pattern(u"*é*");
    const QByteArray good = QStringLiteral("Crème Brûlée").toUtf8();
    EXPECT_TRUE(pattern.matchesUtf8(good.constData(), good.size()));
    // 0xC3 opens a two-byte sequence that 'b' cannot complete, and 0xFF never occurs in UTF-8. The
    // length of 4 passed below leaves out the final zero.
    const char broken[] = {'a', char(0xC3), 'b', char(0xFF), 0};
    EXPECT_FALSE(pattern.matchesUtf8(broken, 4));
    // A broken byte counts as one character, so the two ? take 0xC3 and 0xFF.
    EXPECT_TRUE(db::WildcardPattern(u"a?b?").matchesUtf8(broken, 4));
}

TEST(Wildcard, NoCasePrefixIsWhatEveryMatchBeginsWith)
{
    // The prefix stops at the first wildcard and also at a letter that has a match outside ASCII.
    // "wiskey*" gives "wi" because s also matches the long s, and "café*" stops before the é. A
    // malformed pattern gives an empty prefix.
    const std::pair<const char*, const char*> cases[] = {
        {"golden*", "golden"}, {"GIN*", "gin"},   {"*gin*", ""},        {"mint*", "mint"},
        {"sour*", ""},         {"wiskey*", "wi"}, {"a?b*", "a"},        {"7#*", "7"},
        {"[ab]*", ""},         {"café*", "caf"},  {"zombie", "zombie"}, {"[ab", ""},
    };
    for (const auto& [pattern, prefix] : cases)
        EXPECT_EQ(db::WildcardPattern(QString::fromUtf8(pattern)).NoCasePrefix(),
                  QByteArray(prefix))
            << pattern;
}

TEST(Wildcard, MalformedPatternIsInvalid)
{
    // Two ways to be malformed: a set that is never closed, and a range that runs backwards.
    EXPECT_FALSE(db::WildcardPattern(u"[ab").isValid());
    EXPECT_FALSE(db::WildcardPattern(u"[z-a]").isValid());
    EXPECT_TRUE(db::WildcardPattern(u"[a-z]").isValid());
}

} // namespace
