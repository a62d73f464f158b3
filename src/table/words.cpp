#include "table/words.h"

#include "lang/catalogue.h"
#include "lang/qt_language.h"
#include "lang/qword.h"

namespace rovan::table {

QString W(std::string_view key) { return rovan::lang::W(key); }

void SetWordLanguage(int language) { rovan::lang::SetLanguage(language); }

QFont LanguageFont(QFont font) { return rovan::lang::LanguageFont(std::move(font)); }

}  // namespace rovan::table
