/*
 * Wraps Word for Qt, building a new QString from the catalogue's UTF-8 bytes on each call.
 */
#include "lang/qword.h"

#include "lang/catalogue.h"

namespace rovan::lang {

QString W(std::string_view key) {
    const std::string_view word = Word(key);
    return QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
}

}  // namespace rovan::lang
