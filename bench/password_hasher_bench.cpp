// Password hashing against libcrypto's PBKDF2-HMAC-SHA256 on the same inputs, in the
// same run. A sign-in is one verify of a current-form hash.
#include "access/password_hasher.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <array>

namespace {

using wexa::PasswordHasher;

// Times PasswordHasher on one fixed password beside two bare key derivations, from libcrypto and
// from Qt. One stored hash, made on first use, feeds the verify loop and gives its salt to both
// derivations, which take their iteration count and key length from PasswordHasher. Its making,
// the salt and the password bytes are settled before the loops, so only the compared work is
// timed.
const QString kPassword = QStringLiteral("correct horse battery staple");

// The salt of one stored hash, so the anchor derives over exactly what verify derives.
struct StoredHash {
    QString text = PasswordHasher::hash(kPassword);
    // Must stay below text, since members are initialised in order and the salt is cut from it.
    // Index 2 is the third field, so the text needs at least two dollar signs.
    QByteArray salt =
        QByteArray::fromBase64(text.split(u'$')[2].toLatin1(), QByteArray::Base64UrlEncoding);
};

const StoredHash& storedHash() {
    static const StoredHash stored;
    return stored;
}

void BM_PasswordHasherHash(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(PasswordHasher::hash(kPassword));
    }
}

void BM_PasswordHasherVerify(benchmark::State& state) {
    const QString& stored = storedHash().text;
    for (auto _ : state) {
        const bool ok = PasswordHasher::verify(stored, kPassword);
        // SkipWithError doesn't leave the loop by itself, hence the break; a rejected password is
        // reported as an error, not as a time.
        if (!ok) {
            state.SkipWithError("verify rejected its own hash");
            break;
        }
        benchmark::DoNotOptimize(ok);
    }
}

void BM_LibcryptoPbkdf2(benchmark::State& state) {
    const QByteArray password = kPassword.toUtf8();
    const QByteArray& salt = storedHash().salt;
    std::array<unsigned char, PasswordHasher::kKeyBytes> key{};
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), PasswordHasher::kIterations, EVP_sha256(),
                          int(key.size()), key.data());
        benchmark::DoNotOptimize(key.data());
        // Counts the bytes behind the pointer as read, so the compiler can't drop the writes to
        // key.
        benchmark::ClobberMemory();
    }
}

// Qt's own derivation, kept beside the others because it is why libcrypto derives.
void BM_QtPasswordDigestorPbkdf2(benchmark::State& state) {
    const QByteArray password = kPassword.toUtf8();
    const QByteArray& salt = storedHash().salt;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QPasswordDigestor::deriveKeyPbkdf2(
            QCryptographicHash::Sha256, password, salt, PasswordHasher::kIterations,
            PasswordHasher::kKeyBytes));
    }
}

// An odd count, so the median is one measured repetition, the fifth in order.
constexpr int kRepetitions = 9;

BENCHMARK(BM_LibcryptoPbkdf2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PasswordHasherHash)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PasswordHasherVerify)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_QtPasswordDigestorPbkdf2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
