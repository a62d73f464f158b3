#pragma once

// Every text the table shows is a word of the catalogue, looked up in the
// current language by its English key.

#include <QFont>
#include <QString>
#include <string_view>

namespace rovan::table {

// The word of `key` in the current language; the key itself when the
// catalogue is not part of the build or lacks the word.
QString W(std::string_view key);
void SetWordLanguage(int language);
// `font` able to draw the current language: Chinese, Japanese and Korean take
// their own CJK face after the font's families.
QFont LanguageFont(QFont font);

}  // namespace rovan::table
