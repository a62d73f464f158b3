#pragma once

// The two body styles of the web calls.
//
// Plain form: "key=value&key=value..." in a fixed key order, values not
// escaped at all. A value may therefore hold "&", "+" or "=": the body is split
// by the call's own key order (each value runs up to "&" + the next key + "="),
// so those characters stay what they were.
//
// List form: percent-encoded pairs joined by "&" ("+" is a blank); the order
// of the pairs does not matter.

#include <QByteArray>
#include <QList>

#include <optional>
#include <utility>
#include <vector>

namespace rovan::services {

using FormFields = std::vector<std::pair<QByteArray, QByteArray>>;

// Splits a plain-form body by `keys` (without "="), in order. The body must
// start with the first key; the last value runs to the end of the body. A key
// may be marked optional at the end by giving `required` smaller than
// keys.size(): the keys from `required` on may be missing as a tail. Nothing
// when the body does not follow that order.
std::optional<FormFields> SplitPlainForm(const QByteArray& body, const QList<QByteArray>& keys, int required = -1);

// Decodes a list-form body. Nothing when a pair has no "=", a key is
// repeated or an escape is broken.
std::optional<FormFields> ParseListForm(const QByteArray& body);

// The value of `key` among `fields`, or nothing.
std::optional<QByteArray> FieldValue(const FormFields& fields, const QByteArray& key);
bool HasKeys(const FormFields& fields, const QList<QByteArray>& keys);

}  // namespace rovan::services
