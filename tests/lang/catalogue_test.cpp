#include <gtest/gtest.h>

#include "lang/catalogue.h"
#include "lang/qword.h"

namespace rovan::lang {
namespace {

class CatalogueTest : public ::testing::Test {
protected:
    void TearDown() override { SetLanguage(0); }
};

TEST_F(CatalogueTest, KnownWordInEnglishAndRussian) {
    EXPECT_EQ(Word("Exit to menu", 0), "Exit to menu");
    EXPECT_EQ(Word("Exit to menu", 1), "Выход в меню");
    SetLanguage(1);
    EXPECT_EQ(CurrentLanguage(), 1);
    EXPECT_EQ(Word("Exit to menu"), "Выход в меню");
    EXPECT_EQ(W("Exit to menu"), QString::fromUtf8("Выход в меню"));
}

TEST_F(CatalogueTest, UnknownKeyFallsBackToTheKey) {
    SetLanguage(1);
    EXPECT_EQ(Word("No such word in the catalogue"), "No such word in the catalogue");
    EXPECT_EQ(Word(""), "");
}

TEST_F(CatalogueTest, EmptyEntryStaysEmpty) {
    // The Korean entry of "Player" is empty and shows empty, not English.
    EXPECT_EQ(Word("Player", 9), "");
    EXPECT_EQ(Word("Player", 0), "Player");
}

TEST_F(CatalogueTest, BadLanguageFallsBackToEnglish) {
    SetLanguage(42);
    EXPECT_EQ(CurrentLanguage(), 0);
    EXPECT_EQ(Word("Exit to menu", -1), "Exit to menu");
    EXPECT_EQ(LanguageSuffix(10), "Eng");
}

TEST_F(CatalogueTest, Suffixes) {
    EXPECT_EQ(LanguageSuffix(0), "Eng");
    EXPECT_EQ(LanguageSuffix(1), "Rus");
    EXPECT_EQ(LanguageSuffix(7), "Cze");
    EXPECT_EQ(LanguageSuffix(8), "Eng");
    EXPECT_EQ(LanguageSuffix(9), "Eng");
    EXPECT_EQ(LanguageName(1), "Русский");
}

TEST_F(CatalogueTest, ContractNamesAreConsecutive) {
    const char* names[] = {"To not take tricks", "To not take boys",     "To not take girls",
                           "To not take hearts", "To not take King",     "To not take two last",
                           "Take tricks"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(ListWord("To not take tricks", i), names[i]) << i;
    SetLanguage(1);
    EXPECT_EQ(ListWord("To not take tricks", 1), Word("To not take boys"));
    EXPECT_EQ(ListWord("To not take tricks", -1), "To not take tricks");
    EXPECT_EQ(ListWord("not a list", 2), "not a list");
}

}  // namespace
}  // namespace rovan::lang
