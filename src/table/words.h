#pragma once

// Every text the table shows is a word of the catalogue, looked up in the
// current language by its English key.

#include <QString>
#include <string_view>

namespace rovan::table {

// The word of `key` in the current language; the key itself when the
// catalogue is not part of the build or lacks the word.
QString W(std::string_view key);
void SetWordLanguage(int language);

}  // namespace rovan::table
