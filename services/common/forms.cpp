#include "common/forms.h"

namespace rovan::services {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<QByteArray> PercentDecode(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<FormFields> SplitPlainForm(const QByteArray& body, const QList<QByteArray>& keys, int required) {
    if (keys.isEmpty()) return std::nullopt;
    if (required < 0) required = static_cast<int>(keys.size());
    if (!body.startsWith(keys[0] + '=')) return std::nullopt;
    FormFields fields;
    qsizetype start = keys[0].size() + 1;
    for (qsizetype k = 0; k < keys.size(); ++k) {
        if (k + 1 == keys.size()) {
            fields.emplace_back(keys[k], body.mid(start));
            return fields;
        }
        const QByteArray next = '&' + keys[k + 1] + '=';
        const qsizetype at = body.indexOf(next, start);
        if (at < 0) {
            // The rest of the keys may be left out when they are optional.
            if (k + 1 < required) return std::nullopt;
            fields.emplace_back(keys[k], body.mid(start));
            return fields;
        }
        fields.emplace_back(keys[k], body.mid(start, at - start));
        start = at + next.size();
    }
    return fields;
}

std::optional<FormFields> ParseListForm(const QByteArray& body) {
    FormFields fields;
    if (body.isEmpty()) return fields;
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq <= 0) return std::nullopt;
        auto key = PercentDecode(pair.left(eq));
        auto value = PercentDecode(pair.mid(eq + 1));
        if (!key || !value) return std::nullopt;
        if (FieldValue(fields, *key)) return std::nullopt;
        fields.emplace_back(std::move(*key), std::move(*value));
    }
    return fields;
}

std::optional<QByteArray> FieldValue(const FormFields& fields, const QByteArray& key) {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return std::nullopt;
}

bool HasKeys(const FormFields& fields, const QList<QByteArray>& keys) {
    if (fields.size() != static_cast<std::size_t>(keys.size())) return false;
    for (const QByteArray& key : keys)
        if (!FieldValue(fields, key)) return false;
    return true;
}

}  // namespace rovan::services
