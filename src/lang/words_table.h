// The word table generated at build time from resources/lang/words.tsv.
#pragma once

#include <string_view>

namespace rovan::lang::detail {

struct KeyIndex {
    std::string_view Key;
    int Index;  // row in kWords
};

extern const int kWordCount;
// Rows in file order, so a list's items are consecutive rows; columns by language.
extern const std::string_view kWords[][10];
// Every key once, sorted bytewise, for binary search.
extern const KeyIndex kSortedKeys[];

}  // namespace rovan::lang::detail
