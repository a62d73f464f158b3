/*
 * Thin forwarding layer: the table's word lookup, language switch and language font go to
 * rovan::lang, and the Windows-1251 conversions pass through UTF-8 std::string to and from
 * QString.
 */
#include "table/words.h"

#include "engine/cp1251.h"
#include "lang/catalogue.h"
#include "lang/qt_language.h"
#include "lang/qword.h"

namespace rovan::table {

QString W(std::string_view key) { return rovan::lang::W(key); }

void SetWordLanguage(int language) { rovan::lang::SetLanguage(language); }

QFont LanguageFont(QFont font) { return rovan::lang::LanguageFont(std::move(font)); }

QString FromCp1251(const std::string& bytes) { return QString::fromStdString(Cp1251ToUtf8(bytes)); }
std::string ToCp1251(const QString& text) { return Utf8ToCp1251(text.toStdString()); }

}  // namespace rovan::table
