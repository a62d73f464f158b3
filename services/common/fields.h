#pragma once

// Checks of every field a call stores. Values arrive as Windows-1251 bytes;
// a field is refused (never trimmed or repaired) when it is too long, holds a
// byte outside its set, or holds a character that would break the framing of
// a reply ("$", "*", "#", "~", "&" or a blank where fields are blank-separated).

#include <QByteArray>
#include <QString>

#include <optional>

namespace rovan::services {

enum class FieldKind {
    Nick,         // 2..12: Latin letters, digits and ! ( ) , - . @ _
    Password,     // 4..12: the nick's set
    City,         // 2..15: the nick's set and Cyrillic letters
    Email,        // 3..30: the nick's set, "@" neither first nor last
    Token,        // 1..40: a country token, date or reserved text: the city's set
    CountryCode,  // d-ddd
    Sex,          // "M" or "W"
    Free,         // profile text: printable code-page characters and blanks, no "~" or "$"
};

// True when `value` is a valid field of `kind` no longer than `maxLength`
// (0: the kind's own limit).
bool CheckField(const QByteArray& value, FieldKind kind, int maxLength = 0);

// True when every byte is a character of code page 1251 that may be shown:
// no control bytes and not the one unassigned byte 0x98.
bool IsPrintable1251(const QByteArray& value);

// A whole number in the 32-bit range, optionally signed; nothing else.
std::optional<int> ParseInt(const QByteArray& value);
// A real number with "." or "," as the decimal separator, finite and below
// 1e9 in magnitude; nothing else.
std::optional<double> ParseReal(const QByteArray& value);
// A real number in the form the calls send: decimal with a point, no exponent.
QByteArray FormatReal(double value);

// The lower-case form under which nicks are unique: "Bob" and "bob" are one
// account, so nobody can pose as another by the case of a letter.
QByteArray NickKey(const QByteArray& nick);

// Between the wire's code-page bytes and the database's Unicode text.
QString FromWire(const QByteArray& bytes);
QByteArray ToWire(const QString& text);

}  // namespace rovan::services
