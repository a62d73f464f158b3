#include "table/words.h"

#include "lang/catalogue.h"
#include "lang/qword.h"

namespace rovan::table {

QString W(std::string_view key) { return rovan::lang::W(key); }

void SetWordLanguage(int language) { rovan::lang::SetLanguage(language); }

}  // namespace rovan::table
