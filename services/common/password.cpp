#include "common/password.h"

#include <sodium.h>

#include <array>

namespace rovan::services {

namespace {

// The key of KeyedDigest: random per process, so a digest is worthless
// outside the process that made it.
const std::array<unsigned char, crypto_generichash_KEYBYTES>& ProcessKey() {
    static const auto key = [] {
        std::array<unsigned char, crypto_generichash_KEYBYTES> k{};
        randombytes_buf(k.data(), k.size());
        return k;
    }();
    return key;
}

QByteArray Hex(const unsigned char* bytes, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size)).toHex();
}

}  // namespace

bool InitPasswordHashing() { return sodium_init() >= 0; }

QByteArray HashPassword(const QByteArray& password, HashCost cost) {
    unsigned long long ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    std::size_t mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (cost == HashCost::Moderate) {
        ops = crypto_pwhash_OPSLIMIT_MODERATE;
        mem = crypto_pwhash_MEMLIMIT_MODERATE;
    } else if (cost == HashCost::Minimal) {
        ops = crypto_pwhash_OPSLIMIT_MIN;
        mem = crypto_pwhash_MEMLIMIT_MIN;
    }
    std::array<char, crypto_pwhash_STRBYTES> out{};
    if (crypto_pwhash_str_alg(out.data(), password.constData(), static_cast<unsigned long long>(password.size()), ops,
                              mem, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return QByteArray(out.data());
}

bool VerifyPassword(const QByteArray& hash, const QByteArray& password) {
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(hash.constData(), password.constData(),
                                    static_cast<unsigned long long>(password.size())) == 0;
}

QByteArray RandomToken(int bytes) {
    QByteArray raw(bytes, '\0');
    randombytes_buf(raw.data(), static_cast<std::size_t>(raw.size()));
    return raw.toHex();
}

QByteArray Digest(const QByteArray& data) {
    std::array<unsigned char, 32> out{};
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(data.constData()),
                       static_cast<unsigned long long>(data.size()), nullptr, 0);
    return Hex(out.data(), out.size());
}

QByteArray KeyedDigest(const QByteArray& data) {
    std::array<unsigned char, 32> out{};
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(data.constData()),
                       static_cast<unsigned long long>(data.size()), ProcessKey().data(), ProcessKey().size());
    return Hex(out.data(), out.size());
}

}  // namespace rovan::services
