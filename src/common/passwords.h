#pragma once
// Stored passwords: salted one-way hashes (Argon2id). A stored value that is
// not a hash comes from older data and is compared with the typed text directly.

#include <QString>

namespace vv {

// The stored form of a password.
QString hashPassword(const QString& password);
// True when the stored value is a hash of ours.
bool isPasswordHash(const QString& stored);
// True when the typed text matches the stored value (hash or older plain text).
bool verifyPassword(const QString& stored, const QString& typed);

} // namespace vv
