// The benchmark's drink collections: every choice comes from one seeded generator, so a size
// always gives the same file and timings compare from run to run.
#include "Generator.h"

#include <QHash>
#include <QSet>
#include <map>
#include <random>

namespace bench {

namespace {

// Makes up drinks by recombining those of the starter. GenerateDrinks builds one Collection, whose
// constructor indexes the starter's ingredients and amounts and derives ingredient variants
// without a random draw; each call of Next then draws a name, glass, recipe and lines from the
// shared m_random. The draws form one sequence, so adding, dropping or reordering a Pick, or
// editing a word list, changes the drinks that follow. WriteDatabase hands the result to the
// database builder.
const char* const kAdjectives[] = {
    "Midnight", "Golden", "Velvet", "Crimson", "Smoky",  "Tropical", "Frozen",   "Silver",
    "Blue",     "Wild",   "Rusty",  "Lucky",   "Bitter", "Royal",    "Electric", "Lazy",
    "Salty",    "Sunny",  "Misty",  "Spiced",  "Black",  "Emerald",  "Honeyed",  "Copper",
    "Scarlet",  "Hidden", "Old",    "Dusty",   "Jolly",  "Northern"};
const char* const kNouns[] = {"Harbor",  "Garden", "Lagoon", "Orchard", "Tiger",   "Monk",
                              "Sailor",  "Comet",  "Falcon", "Meadow",  "Canyon",  "Island",
                              "Lantern", "Parrot", "Fox",    "Bishop",  "Duchess", "Pirate",
                              "Valley",  "River",  "Moon",   "Sunset",  "Breeze",  "Thunder",
                              "Rose",    "Anchor", "Cactus", "Ember",   "Willow",  "Pearl"};
const char* const kStyles[] = {
    "Sour",     "Fizz",    "Punch",   "Cooler", "Smash", "Flip",    "Sling",  "Julep",
    "Highball", "Collins", "Martini", "Spritz", "Toddy", "Cobbler", "Rickey", "Daisy",
    "Swizzle",  "Mule",    "Fix",     "Crusta", "Buck",  "Nog",     "Shrub",  "Old Fashioned"};
const char* const kVariants[] = {"Aged",    "Spiced",  "Smoked",      "Homemade",    "Vanilla",
                                 "Honey",   "Infused", "Barrel-Aged", "Overproof",   "Toasted",
                                 "Chilled", "Fresh",   "Cherry",      "Blood Orange"};

template <class T, size_t N> constexpr int Count(const T (&)[N])
{
    return static_cast<int>(N);
}

class Collection
{
public:
    Collection(const std::vector<makedb::DrinkData>& starter, unsigned seed)
        : m_starter(starter), m_random(seed)
    {
        if (m_starter.empty())
            throw makedb::BuildError("the starter collection holds no drinks");
        QSet<QString> known;
        for (const auto& drink : m_starter) {
            for (const auto& line : drink.lines) {
                // One entry per line, repeats kept, so that a common ingredient is drawn more
                // often.
                m_weightedIngredients.push_back(line.ingredient);
                m_amounts[line.ingredient].push_back(line.amount);
                known.insert(line.ingredient.toCaseFolded());
            }
        }
        // Up to two variants of each starter ingredient: a few hundred names in all.
        int base = 0;
        for (const auto& [ingredient, amounts] : m_amounts) {
            // An ingredient's place in sorted order gives it 0, 1 or 2 variants. The sixth, base
            // 5, is offered two: 35 % 14 = 7 is Barrel-Aged and 40 % 14 = 12 is Cherry.
            for (int k = 0; k < base % 3; ++k) {
                const QString variant =
                    QString::fromLatin1(kVariants[(base * 7 + k * 5) % Count(kVariants)]) + u' ' +
                    ingredient;
                // A variant that equals a starter ingredient or an earlier variant, apart from
                // case, is dropped and not replaced.
                if (!known.contains(variant.toCaseFolded())) {
                    known.insert(variant.toCaseFolded());
                    m_variants[ingredient].push_back(variant);
                }
            }
            ++base;
        }
    }

    makedb::DrinkData Next()
    {
        const makedb::DrinkData& model = m_starter[Pick(static_cast<int>(m_starter.size()))];
        makedb::DrinkData drink;
        drink.name = UniqueName();
        drink.glass = Chance(10) ? 1 + Pick(24) : model.glass;
        drink.recipe = Recipe(model);
        const int lines = 2 + Pick(6);
        QSet<QString> used;
        // The model's own lines come first and weighted picks fill up the rest; a model with more
        // lines than were drawn is cut short. The loop ends on the lines kept, since a duplicate
        // uses up an i but adds nothing.
        for (int i = 0; static_cast<int>(drink.lines.size()) < lines; ++i) {
            const QString base =
                i < static_cast<int>(model.lines.size())
                    ? model.lines[i].ingredient
                    : m_weightedIngredients[Pick(static_cast<int>(m_weightedIngredients.size()))];
            const QString ingredient = Chance(20) ? Variant(base) : base;
            if (used.contains(ingredient.toCaseFolded()))
                continue;
            used.insert(ingredient.toCaseFolded());
            // Looked up by base, not by ingredient: a derived variant has no amounts of its own,
            // and [] would add an empty list that Pick can't choose from.
            const QStringList& amounts = m_amounts[base];
            drink.lines.push_back({amounts[Pick(static_cast<int>(amounts.size()))], ingredient});
        }
        return drink;
    }

private:
    // Uniform over 0 to n - 1, both ends included; n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    // Chance(25) is true for the draws 0 to 24 out of 0 to 99.
    bool Chance(int percent) { return Pick(100) < percent; }

    QString Variant(const QString& base)
    {
        const auto found = m_variants.constFind(base);
        if (found == m_variants.cend())
            return base;
        return found->at(Pick(static_cast<int>(found->size())));
    }

    // Word combinations first; once a combination is taken, the same words with a number.
    QString UniqueName()
    {
        const QString adjective = QString::fromLatin1(kAdjectives[Pick(Count(kAdjectives))]);
        const QString style = QString::fromLatin1(kStyles[Pick(Count(kStyles))]);
        const QString stem = Chance(25) ? adjective + u' ' + style
                                        : adjective + u' ' +
                                              QString::fromLatin1(kNouns[Pick(Count(kNouns))]) +
                                              u' ' + style;
        // 30 adjectives, 24 styles and 30 nouns make 720 + 21,600 = 22,320 stems, so a large
        // collection has to number them. A new key starts at 0; the third use of a stem gives "No.
        // 3".
        int& taken = m_stems[stem.toCaseFolded()];
        ++taken;
        return taken == 1 ? stem : stem + QStringLiteral(" No. %1").arg(taken);
    }

    // Mostly a starter recipe; some drinks have none, and some a long one of several parts.
    QString Recipe(const makedb::DrinkData& model)
    {
        if (Chance(3))
            return QString();
        QString recipe = model.recipe;
        if (Chance(12)) {
            // One to three more recipes are joined on, so four at most; the model's own may come
            // up again.
            for (int parts = 1 + Pick(3); parts > 0; --parts)
                recipe += u' ' + m_starter[Pick(static_cast<int>(m_starter.size()))].recipe;
        }
        return recipe;
    }

    // Held by reference, so the starter must outlive the Collection.
    const std::vector<makedb::DrinkData>& m_starter;
    std::mt19937 m_random;
    QStringList m_weightedIngredients;
    std::map<QString, QStringList> m_amounts; // sorted, so that the variants never change
    QHash<QString, QStringList> m_variants;
    QHash<QString, int> m_stems;
};

} // namespace

// Next knows nothing of count, so with the same starter and seed a smaller collection is the
// beginning of a larger one.
std::vector<makedb::DrinkData> GenerateDrinks(const std::vector<makedb::DrinkData>& starter,
                                              int count, unsigned seed)
{
    Collection collection(starter, seed);
    std::vector<makedb::DrinkData> drinks;
    drinks.reserve(count);
    for (int i = 0; i < count; ++i)
        drinks.push_back(collection.Next());
    return drinks;
}

// Leaves the seed at its default, so the starter drinks and count settle what is generated.
void WriteDatabase(const QString& path, const QString& dataDir, int count)
{
    makedb::BuildDatabase(path, dataDir, GenerateDrinks(makedb::ReadStarterDrinks(dataDir), count));
}

} // namespace bench
