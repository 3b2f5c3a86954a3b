#include "access/password_hasher.h"

#include "access/key_derivation.h"

#include "support/errors.h"
#include "support/logging.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <optional>

namespace wexa {
namespace {

QByteArray randomSalt() {
    std::array<quint32, PasswordHasher::kSaltBytes / sizeof(quint32)> words{};
    QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    return QByteArray(reinterpret_cast<const char*>(words.data()), PasswordHasher::kSaltBytes);
}

QByteArray urlSafeBase64(const QByteArray& bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding);
}

// Older writers used the standard alphabet or dropped the padding; both are read.
std::optional<QByteArray> decodeEitherBase64(const QString& field) {
    // Characters outside Latin-1 become '?', which the decoder refuses.
    QByteArray text = field.toLatin1();
    text.replace('-', '+').replace('_', '/');
    while (text.size() % 4 != 0) {
        text.append('=');
    }
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return *decoded;
}

std::optional<int> parseIterations(const QString& field) {
    if (field.isEmpty() || field.size() > 18) {
        return std::nullopt;
    }
    for (const QChar c : field) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
    }
    // Leading zeros are allowed; anything above the accepted range is refused
    // by the caller, so the value is only clamped to stay an int.
    return static_cast<int>(std::min<qint64>(field.toLongLong(), std::numeric_limits<int>::max()));
}

bool verifyCurrentForm(const QString& stored, const QString& password) {
    const QStringList fields = stored.split(u'$');
    if (fields.size() != 4) {
        return false;
    }
    const auto iterations = parseIterations(fields[1]);
    if (!iterations || *iterations < PasswordHasher::kMinIterations ||
        *iterations > PasswordHasher::kMaxIterations) {
        return false;
    }
    const auto salt = decodeEitherBase64(fields[2]);
    const auto key = decodeEitherBase64(fields[3]);
    if (!salt || !key || key->isEmpty()) {
        return false;
    }
    const QByteArray derived =
        PasswordHasher::pbkdf2Sha256(password.toUtf8(), *salt, *iterations, int(key->size()));
    // Whole-length comparison so the time taken says nothing about where a guess
    // first went wrong.
    return keyDerivationModule().sameBytes(derived.constData(), key->constData(),
                                           size_t(key->size()));
}

QString sha256Hex(const QString& password) {
    return QString::fromLatin1(
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool isBareHexDigest(const QString& stored) {
    if (stored.size() != 64) {
        return false;
    }
    for (const QChar c : stored) {
        const bool hex =
            (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!hex) {
            return false;
        }
    }
    return true;
}

}  // namespace

QByteArray PasswordHasher::pbkdf2Sha256(const QByteArray& password, const QByteArray& salt,
                                        int iterations, int keyLength) {
    if (iterations < 1 || keyLength < 0) {
        throw ArgumentError(QStringLiteral("Invalid PBKDF2 parameters"));
    }
    QByteArray key(keyLength, Qt::Uninitialized);
    if (keyLength == 0) {
        return key;
    }
    static const unsigned char noSalt = 0;
    const auto* saltBytes =
        salt.isEmpty() ? &noSalt : reinterpret_cast<const unsigned char*>(salt.constData());
    const bool ok = keyDerivationModule().pbkdf2Sha256(
        password.constData(), int(password.size()), saltBytes, int(salt.size()), iterations,
        keyLength, reinterpret_cast<unsigned char*>(key.data()));
    if (!ok) {
        throw StateError(QStringLiteral("PBKDF2 key derivation failed"));
    }
    return key;
}

QString PasswordHasher::hash(const QString& password) {
    const QByteArray salt = randomSalt();
    const QByteArray key = pbkdf2Sha256(password.toUtf8(), salt, kIterations, kKeyBytes);
    return QString::fromLatin1(kSchemePrefix) + QString::number(kIterations) + u'$' +
           QString::fromLatin1(urlSafeBase64(salt)) + u'$' +
           QString::fromLatin1(urlSafeBase64(key));
}

bool PasswordHasher::verify(const QString& stored, const QString& password) {
    if (stored.isEmpty()) {
        return false;
    }
    try {
        if (stored.startsWith(QLatin1String(kSchemePrefix))) {
            return verifyCurrentForm(stored, password);
        }
        if (stored.startsWith(QLatin1String(kLegacyDigestPrefix))) {
            return stored == QLatin1String(kLegacyDigestPrefix) + sha256Hex(password);
        }
        if (isBareHexDigest(stored)) {
            return stored.toLower() == sha256Hex(password);
        }
        return stored == password;
    } catch (const std::exception& error) {
        // A sign-in must fail closed rather than take the screen down.
        qCWarning(lcAccess) << "Password check failed:" << error.what();
        return false;
    }
}

bool PasswordHasher::needsUpgrade(const QString& stored) {
    return !stored.startsWith(QLatin1String(kSchemePrefix));
}

}  // namespace wexa
