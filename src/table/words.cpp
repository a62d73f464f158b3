#include "table/words.h"

#ifdef ROVAN_HAVE_LANG
#include "lang/catalogue.h"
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

}  // namespace rovan::table
