#pragma once

#include <QByteArray>
#include <QString>

namespace wexa {

// Turns passwords into the text kept in users.password and checks them against it.
//
// The current form is "pbkdf2-sha256$<iterations>$<salt>$<key>": PBKDF2-HMAC-SHA256
// over the password's UTF-8 bytes, a 16-byte random salt and a 32-byte key, both in
// URL-safe Base64 with padding. Texts written by earlier versions ("sha256:<hex>", a
// bare 64-digit hex digest, the plain password) are still accepted by verify() so
// that those users can sign in once and be upgraded; they are never written.
class PasswordHasher {
public:
    static constexpr const char* kSchemePrefix = "pbkdf2-sha256$";
    static constexpr const char* kLegacyDigestPrefix = "sha256:";
    static constexpr int kIterations = 80000;
    static constexpr int kMinIterations = 10000;
    static constexpr int kMaxIterations = 2000000;
    static constexpr int kSaltBytes = 16;
    static constexpr int kKeyBytes = 32;

    // A fresh salt on every call, so two hashes of one password differ.
    static QString hash(const QString& password);

    // Never throws. A malformed current-form text is false, and so is an empty stored
    // text: an account without a password cannot be entered with an empty one.
    static bool verify(const QString& stored, const QString& password);

    // True for every text not in the current form. A current-form text with another
    // iteration count is left as it is.
    static bool needsUpgrade(const QString& stored);

    // PBKDF2 (RFC 8018) with HMAC-SHA256. iterations must be at least 1 and keyLength
    // at least 0, else ArgumentError.
    static QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt,
                                   int iterations, int keyLength);
};

}  // namespace wexa
