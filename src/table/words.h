#pragma once

// Every text the table shows is a word of the catalogue, looked up in the
// current language by its English key.

#include <QFont>
#include <QString>
#include <string>
#include <string_view>

namespace rovan::table {

// The word of `key` in the current language; the key itself when the
// catalogue is not part of the build or lacks the word.
QString W(std::string_view key);
void SetWordLanguage(int language);
// `font` able to draw the current language: Chinese, Japanese and Korean take
// their own CJK face after the font's families.
QFont LanguageFont(QFont font);

// Windows-1251 bytes (names, fields of the files) as Unicode to show, and
// typed text back to bytes.
QString FromCp1251(const std::string& bytes);
std::string ToCp1251(const QString& text);

}  // namespace rovan::table
