// Windows-1251 <-> UTF-8: the bytes of the files and the wire against the
// text a person sees and types.

#include "engine/cp1251.h"

#include <gtest/gtest.h>

namespace rovan {
namespace {

TEST(Cp1251, EveryByteRoundTripsAndCyrillicIsExact) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
    EXPECT_EQ(Utf8ToCp1251("Иван Ёж"), "\xC8\xE2\xE0\xED \xA8\xE6");
    EXPECT_EQ(Cp1251ToUtf8("\xC8\xE2\xE0\xED \xA8\xE6"), "Иван Ёж");
    EXPECT_EQ(Cp1251ToUtf8("\xB9 \x88"), "№ €");
    // Outside the code page, broken or overlong sequences: "?".
    EXPECT_EQ(Utf8ToCp1251("a日b"), "a?b");
    EXPECT_EQ(Utf8ToCp1251("\xFF"
                           "a\xD0"),
              "?a?");
    EXPECT_EQ(Utf8ToCp1251("\xC0\x80"), "?");
}

}  // namespace
}  // namespace rovan
