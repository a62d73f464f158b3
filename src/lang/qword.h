// Qt convenience over the word catalogue.
#pragma once

#include <QString>
#include <string_view>

namespace rovan::lang {

// The word `key` in the current language as a QString.
QString W(std::string_view key);

}  // namespace rovan::lang
