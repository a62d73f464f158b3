#include "common/fields.h"

#include "engine/cp1251.h"
#include "engine/name_signs.h"

#include <cmath>
#include <limits>

namespace rovan::services {

namespace {

bool IsLatinOrDigit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Cyrillic letters of code page 1251: А..я, Ё and ё.
bool IsCyrillic(unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; }

bool InNickSet(unsigned char c) { return IsLatinOrDigit(c) || IsNickSign(c); }

bool LengthIn(const QByteArray& v, int low, int high) { return v.size() >= low && v.size() <= high; }

}  // namespace

bool IsPrintable1251(const QByteArray& value) {
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == 0x98) return false;
    }
    return true;
}

bool CheckField(const QByteArray& value, FieldKind kind, int maxLength) {
    auto limit = [&](int own) { return maxLength > 0 ? maxLength : own; };
    auto all = [&](auto pred) {
        for (char ch : value)
            if (!pred(static_cast<unsigned char>(ch))) return false;
        return true;
    };
    switch (kind) {
        case FieldKind::Nick: return LengthIn(value, 2, limit(12)) && all(InNickSet);
        case FieldKind::Password: return LengthIn(value, 4, limit(12)) && all(InNickSet);
        case FieldKind::City:
            return LengthIn(value, 2, limit(15)) && all([](unsigned char c) { return InNickSet(c) || IsCyrillic(c); });
        case FieldKind::Email: {
            if (!LengthIn(value, 3, limit(30)) || !all(InNickSet)) return false;
            const qsizetype at = value.indexOf('@', 1);
            return at >= 1 && at <= value.size() - 2;
        }
        case FieldKind::Token:
            return LengthIn(value, 1, limit(40)) && all([](unsigned char c) {
                       return InNickSet(c) || IsCyrillic(c) || c == '\'' || c == '/' || c == ':';
                   });
        case FieldKind::CountryCode:
            return value.size() == 5 && value[0] >= '0' && value[0] <= '9' && value[1] == '-' &&
                   all([](unsigned char c) { return c == '-' || (c >= '0' && c <= '9'); });
        case FieldKind::Sex: return value == "M" || value == "W";
        case FieldKind::Free:
            return value.size() <= limit(50) && IsPrintable1251(value) && !value.contains('~') && !value.contains('$');
    }
    return false;
}

std::optional<int> ParseInt(const QByteArray& value) {
    if (value.isEmpty() || value.size() > 11) return std::nullopt;
    bool ok = false;
    const qlonglong v = value.toLongLong(&ok, 10);
    if (!ok || value.contains('+') || value.contains(' ')) return std::nullopt;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<double> ParseReal(const QByteArray& value) {
    if (value.isEmpty() || value.size() > 30) return std::nullopt;
    for (char c : value)
        if (!(c == '-' || c == '.' || c == ',' || (c >= '0' && c <= '9'))) return std::nullopt;
    QByteArray text = value;
    text.replace(',', '.');
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) >= 1e9) return std::nullopt;
    return v;
}

QByteArray FormatReal(double value) {
    if (std::fabs(value) < 0.00001) return "0";
    QByteArray text = QByteArray::number(value, 'f', 6);
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    return text;
}

QString FromWire(const QByteArray& bytes) {
    return QString::fromStdString(Cp1251ToUtf8(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
}

QByteArray ToWire(const QString& text) { return QByteArray::fromStdString(Utf8ToCp1251(text.toStdString())); }

QByteArray NickKey(const QByteArray& nick) { return nick.toLower(); }

}  // namespace rovan::services
