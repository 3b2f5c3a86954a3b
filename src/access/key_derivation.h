#pragma once

#include <cstddef>

// The interface of the key-derivation module: libcrypto's PBKDF2, loaded at
// the first password derived (after the sign-in is pressed) so that a start
// maps none of libcrypto. No state is kept here.
namespace wexa {

class KeyDerivationModule {
public:
    // PBKDF2-HMAC-SHA256 of the password's bytes into key (keyLength bytes);
    // false when libcrypto refuses.
    virtual bool pbkdf2Sha256(const char* password, int passwordLength, const unsigned char* salt,
                              int saltLength, int iterations, int keyLength,
                              unsigned char* key) const = 0;
    // The two byte runs compared whole, in a time that does not depend on
    // where they first differ.
    virtual bool sameBytes(const void* a, const void* b, std::size_t length) const = 0;

protected:
    ~KeyDerivationModule() = default;
};

// The module in use: linked into tests and tools, loaded from the
// application's folder in the application (a UserError when it is missing).
const KeyDerivationModule& keyDerivationModule();

// The module's file beside the application module, and its entry.
inline constexpr char kKeyDerivationModuleFile[] = "libwexa_crypto.so";
inline constexpr char kKeyDerivationModuleEntry[] = "wexaKeyDerivationModule";
// Raised whenever KeyDerivationModule changes.
inline constexpr int kKeyDerivationModuleVersion = 1;
using KeyDerivationModuleEntry = const KeyDerivationModule* (*)();

}  // namespace wexa
