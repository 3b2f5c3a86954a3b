#include "access/openssl_key_derivation.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace wexa {

namespace {

// libcrypto rather than QPasswordDigestor: Qt's derivation is several times
// slower (see bench/README.md), and every sign-in waits for one derivation.
class OpensslKeyDerivation final : public KeyDerivationModule {
public:
    bool pbkdf2Sha256(const char* password, int passwordLength, const unsigned char* salt,
                      int saltLength, int iterations, int keyLength,
                      unsigned char* key) const override {
        return PKCS5_PBKDF2_HMAC(password, passwordLength, salt, saltLength, iterations,
                                 EVP_sha256(), keyLength, key) == 1;
    }

    bool sameBytes(const void* a, const void* b, std::size_t length) const override {
        return CRYPTO_memcmp(a, b, length) == 0;
    }
};

}  // namespace

const KeyDerivationModule& opensslKeyDerivation() {
    static const OpensslKeyDerivation module;
    return module;
}

}  // namespace wexa
