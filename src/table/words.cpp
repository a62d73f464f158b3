#include "table/words.h"

#ifdef ROVAN_HAVE_LANG
#include "lang/catalogue.h"
#include "lang/qt_language.h"
#include "lang/qword.h"
#endif

namespace rovan::table {

QString W(std::string_view key) {
#ifdef ROVAN_HAVE_LANG
    return rovan::lang::W(key);
#else
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
#endif
}

void SetWordLanguage([[maybe_unused]] int language) {
#ifdef ROVAN_HAVE_LANG
    rovan::lang::SetLanguage(language);
#endif
}

QFont LanguageFont(QFont font) {
#ifdef ROVAN_HAVE_LANG
    return rovan::lang::LanguageFont(std::move(font));
#else
    return font;
#endif
}

}  // namespace rovan::table
