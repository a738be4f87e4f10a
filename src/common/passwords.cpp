/*
 * Hashes passwords with libsodium and checks typed ones against a hash or an older plain value.
 * The hash string carries its own salt and cost settings, so checking needs only that string and
 * the typed text.
 */
#include "common/passwords.h"

#include <sodium.h>
#include <stdexcept>

namespace vv {

namespace {
void initSodium()
{
    // Run once in the process. A result of 1 means the library was already started, so only a
    // negative one is a failure.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("the password library could not start");
}
} // namespace

QString hashPassword(const QString& password)
{
    initSodium();
    const QByteArray text = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, text.constData(), static_cast<unsigned long long>(text.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("not enough memory to protect the password");
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2")); }

bool verifyPassword(const QString& stored, const QString& typed)
{
    if (!isPasswordHash(stored))
        return stored == typed;
    initSodium();
    const QByteArray hash = stored.toLatin1();
    // Must be the same encoding as in hashPassword, or passwords with non-ASCII letters would stop
    // matching.
    const QByteArray text = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), text.constData(),
                                    static_cast<unsigned long long>(text.size())) == 0;
}

} // namespace vv
