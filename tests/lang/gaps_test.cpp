// The catalogue over a table with empty entries on purpose (data/gaps.tsv): an
// entry still missing shows the English word, never a blank caption.
#include <gtest/gtest.h>

#include "lang/catalogue.h"

namespace rovan::lang {
namespace {

TEST(CatalogueGaps, EmptyEntryShowsEnglish) {
    struct Case {
        const char* Key;
        int Language;
        std::string_view Shown;
    };
    const Case cases[] = {
        {"Pass", 2, "Pass"},          // German missing
        {"Pass", 8, "Pass"},          // Japanese missing
        {"Pass", 3, "Passe"},         // French present
        {"Player", 9, "Player"},      // the last column missing
        {"Player", 8, "プレイヤー"},  // its neighbour present
        {"Ok", 9, "확인"},
    };
    for (const Case& c : cases) EXPECT_EQ(Word(c.Key, c.Language), c.Shown) << c.Key << " in " << c.Language;
}

TEST(CatalogueGaps, CurrentLanguageAndListsFallBackToo) {
    SetLanguage(2);
    EXPECT_EQ(Word("Pass"), "Pass");
    EXPECT_EQ(ListWord("Ok", 1), "Pass");
    SetLanguage(9);
    EXPECT_EQ(ListWord("Ok", 2), "Player");
    SetLanguage(0);
}

}  // namespace
}  // namespace rovan::lang
