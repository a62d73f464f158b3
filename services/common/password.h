#pragma once

// Passwords are kept only as Argon2id hashes in libsodium's self-describing
// text form ("$argon2id$v=19$m=...,t=...,p=1$salt$hash"), so the cost can be
// raised later and old hashes still verify.

#include <QByteArray>

namespace rovan::services {

enum class HashCost {
    Interactive,  // libsodium's interactive limits: 64 MiB, the default for a real service
    Moderate,     // 256 MiB, for a machine that can spare it
    Minimal,      // the smallest limits libsodium accepts; for tests only
};

// False when libsodium cannot start; every other call needs it.
bool InitPasswordHashing();

// Empty when hashing fails (out of memory).
QByteArray HashPassword(const QByteArray& password, HashCost cost);
bool VerifyPassword(const QByteArray& hash, const QByteArray& password);

// A random token of `bytes` bytes as lower-case hex (session cookies, picture names).
QByteArray RandomToken(int bytes);
// An unkeyed BLAKE2b digest as hex: what the session table keeps of a token.
QByteArray Digest(const QByteArray& data);
// A keyed hash (BLAKE2b) of `data` under a key of this process, as hex: what a
// session table or a verified-password cache keeps instead of the secret.
QByteArray KeyedDigest(const QByteArray& data);

}  // namespace rovan::services
