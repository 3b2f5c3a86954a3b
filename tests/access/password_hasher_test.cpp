/*
 * Checks password storage from the bottom up: the raw PBKDF2 derivation, the text that hash()
 * writes, and then how verify() and needsUpgrade() judge stored texts of several forms. Two
 * helpers assemble stored texts by hand from a chosen count, salt, key and Base64 alphabet, which
 * gives verify() inputs that hash() itself does not write, such as a count of 10000. The larger
 * tests are tables, with a trace naming the row that failed.
 */
#include "access/password_hasher.h"
#include "support/errors.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace wexa {
namespace {

// toHex() gives 64 lower-case digits. The table of stored texts relies on that case, because a
// digest after "sha256:" is accepted in lower case and refused in upper case.
QString sha256Hex(const QString& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// A stored text in the current form, written the way older or foreign writers might
// have written it.
QString currentForm(const QString& iterations, const QByteArray& salt, const QByteArray& key,
                    QByteArray::Base64Options encoding = QByteArray::Base64UrlEncoding) {
    // The count is taken as text and the key as given, so a row can carry a count no int could
    // hold, such as "ten", "0000010000" or "99999999999".
    return QStringLiteral("pbkdf2-sha256$") + iterations + u'$' +
           QString::fromLatin1(salt.toBase64(encoding)) + u'$' +
           QString::fromLatin1(key.toBase64(encoding));
}

// Derives the key that really belongs to the count, salt and password. A row that is refused for
// its count, such as 9999, therefore cannot be failing because of a wrong key.
QString currentForm(int iterations, const QByteArray& salt, const QString& password,
                    int keyLength = PasswordHasher::kKeyBytes,
                    QByteArray::Base64Options encoding = QByteArray::Base64UrlEncoding) {
    const QByteArray key =
        PasswordHasher::pbkdf2Sha256(password.toUtf8(), salt, iterations, keyLength);
    return currentForm(QString::number(iterations), salt, key, encoding);
}

TEST(PasswordHasher, Pbkdf2MatchesTheRfc7914Vectors) {
    struct Case {
        const char* password;
        const char* salt;
        int iterations;
        const char* keyHex;
    };
    const Case cases[] = {
        {"passwd", "salt", 1,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        {"Password", "NaCl", 80000,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
         "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        // The 128 hex digits decode to 64 bytes, which is two SHA-256 blocks of 32 bytes, so the
        // full comparison also covers how the blocks are numbered and joined. The 20-byte key
        // below ends inside the first block.
        const QByteArray expected = QByteArray::fromHex(c.keyHex);
        EXPECT_EQ(PasswordHasher::pbkdf2Sha256(c.password, c.salt, c.iterations, 64).toHex(),
                  expected.toHex());
        // A shorter key is the same stream cut short, not a different derivation.
        EXPECT_EQ(PasswordHasher::pbkdf2Sha256(c.password, c.salt, c.iterations, 20).toHex(),
                  expected.left(20).toHex());
    }
}

TEST(PasswordHasher, Pbkdf2RefusesParametersItCannotDeriveWith) {
    // Each call has one bad argument and one good one, a count of 0 with a length of 32 and then a
    // length of -1 with a count of 1, so each throw has a single cause.
    EXPECT_THROW(PasswordHasher::pbkdf2Sha256("p", "s", 0, 32), ArgumentError);
    EXPECT_THROW(PasswordHasher::pbkdf2Sha256("p", "s", 1, -1), ArgumentError);
}

TEST(PasswordHasher, NewHashHasFourFieldsWithTheCurrentCountSaltAndKey) {
    // Arabic letters, so the key must come from the UTF-8 bytes of the password.
    const QString password = QStringLiteral(u"\u0633\u0631 pass");
    const QString stored = PasswordHasher::hash(password);

    const QStringList fields = stored.split(u'$');
    // Has to stop the test on failure, because the lines below index fields 1 to 3.
    ASSERT_EQ(fields.size(), 4) << stored.toStdString();
    EXPECT_EQ(fields[0], "pbkdf2-sha256");
    EXPECT_EQ(fields[1], "80000");
    // 16 salt bytes are 128 bits, which take 22 Base64 characters and two "=" signs. The 32 key
    // bytes take 43 characters and one "=". The character class leaves out "+" and "/", so it also
    // fixes the URL-safe alphabet.
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_-]{22}==$").match(fields[2]).hasMatch())
        << fields[2].toStdString();
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_-]{43}=$").match(fields[3]).hasMatch())
        << fields[3].toStdString();

    const QByteArray salt =
        QByteArray::fromBase64(fields[2].toLatin1(), QByteArray::Base64UrlEncoding);
    const QByteArray key =
        QByteArray::fromBase64(fields[3].toLatin1(), QByteArray::Base64UrlEncoding);
    EXPECT_EQ(salt.size(), 16);
    // Deriving the key again from the decoded salt shows that the stored text and the password are
    // enough to reproduce it, which is what a later check depends on.
    EXPECT_EQ(key, PasswordHasher::pbkdf2Sha256(password.toUtf8(), salt, 80000, 32));
    EXPECT_FALSE(PasswordHasher::needsUpgrade(stored));
}

TEST(PasswordHasher, TwoHashesOfOnePasswordDifferAndBothVerify) {
    const QString first = PasswordHasher::hash("correct horse");
    const QString second = PasswordHasher::hash("correct horse");
    EXPECT_NE(first, second);
    // Field 2 is the salt. Comparing it on its own shows that the two texts differ because each
    // call took a new salt.
    EXPECT_NE(first.split(u'$')[2], second.split(u'$')[2]);
    for (const auto& stored : {first, second}) {
        EXPECT_TRUE(PasswordHasher::verify(stored, "correct horse"));
        EXPECT_FALSE(PasswordHasher::verify(stored, "correct horsE"));
        EXPECT_FALSE(PasswordHasher::verify(stored, ""));
    }
}

// verify() first decides which form a text has: the current form, "sha256:" plus digest, a bare
// digest of 64 hex digits, or else plain text. Once a prefix is recognised, a malformed remainder
// is refused and not compared as plain text, so "sha256:abc" does not match itself. An empty
// stored text matches nothing, not even an empty password.
TEST(PasswordHasher, StoredTextsAreJudgedByTheirFormWithoutThrowing) {
    // 0xfb 0xff 0xbf encodes to "+/+/" in the standard alphabet, so the salt field
    // really uses the characters the URL-safe alphabet replaces.
    const QByteArray salt = QByteArray("\xfb\xff\xbf").repeated(5) + "\x01";
    const QString pw = "s3cret";
    const QString digest = sha256Hex(pw);
    // The correct key for a count of 10000. Rows with a broken count or salt reuse it, so the
    // field named in the row is the reason for the refusal.
    const QByteArray key10k = PasswordHasher::pbkdf2Sha256(pw.toUtf8(), salt, 10000, 32);
    const QString standardAlphabet = currentForm(10000, salt, pw, 32, QByteArray::Base64Encoding);
    // Without both characters in the text, the "standard alphabet" row would read the same in
    // either alphabet and prove nothing.
    ASSERT_TRUE(standardAlphabet.contains(u'+') && standardAlphabet.contains(u'/'));

    struct Case {
        const char* name;
        QString stored;
        QString password;
        bool expected;
    };
    // The accepted counts run from 10000 to 2000000 with both ends included, so 9999 and 2000001
    // are refused although their keys match. Leading zeros are harmless: "0000010000" reads as
    // 10000. A key of 20 bytes is still compared, but an empty one is refused. A bare digest may
    // be in either case, and with 63 digits it is no longer a digest, so it matches only itself.
    const Case cases[] = {
        {"lowest accepted count", currentForm(10000, salt, pw), pw, true},
        {"wrong password", currentForm(10000, salt, pw), "s3creT", false},
        {"highest accepted count", currentForm(2000000, salt, pw), pw, true},
        {"count below the range even with a matching key", currentForm(9999, salt, pw), pw, false},
        {"count above the range even with a matching key", currentForm(2000001, salt, pw), pw,
         false},
        {"standard alphabet", standardAlphabet, pw, true},
        {"padding left out",
         currentForm(10000, salt, pw, 32,
                     QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals),
         pw, true},
        {"key shorter than usual", currentForm(10000, salt, pw, 20), pw, true},
        {"five fields", currentForm(10000, salt, pw) + "$x", pw, false},
        {"three fields", "pbkdf2-sha256$10000$" + QString::fromLatin1(key10k.toBase64()), pw,
         false},
        {"non-numeric count", currentForm("ten", salt, key10k), pw, false},
        {"empty count", currentForm("", salt, key10k), pw, false},
        {"negative count", currentForm("-10000", salt, key10k), pw, false},
        {"count with leading zeros", currentForm("0000010000", salt, key10k), pw, true},
        {"count too large for an int", currentForm("99999999999", salt, key10k), pw, false},
        {"salt that is not Base64",
         "pbkdf2-sha256$10000$!!not*base64!!$" +
             QString::fromLatin1(key10k.toBase64(QByteArray::Base64UrlEncoding)),
         pw, false},
        {"key that is not Base64",
         "pbkdf2-sha256$10000$" +
             QString::fromLatin1(salt.toBase64(QByteArray::Base64UrlEncoding)) + "$a",
         pw, false},
        {"empty key", currentForm("10000", salt, QByteArray()), pw, false},
        {"malformed current form is not plain text", "pbkdf2-sha256$x", "pbkdf2-sha256$x", false},
        {"sha256 prefix with lower-case digest", "sha256:" + digest, pw, true},
        {"sha256 prefix, wrong password", "sha256:" + digest, "other", false},
        {"sha256 prefix with upper-case digest", "sha256:" + digest.toUpper(), pw, false},
        {"sha256 prefix is not plain text", "sha256:abc", "sha256:abc", false},
        {"bare lower-case digest", digest, pw, true},
        {"bare upper-case digest", digest.toUpper(), pw, true},
        {"bare digest, wrong password", digest, "other", false},
        {"63 hex digits are plain text, not a digest", digest.left(63), pw, false},
        {"63 hex digits match themselves", digest.left(63), digest.left(63), true},
        {"plain text", pw, pw, true},
        {"plain text differs in case", pw, "S3CRET", false},
        {"empty stored text and empty password", "", "", false},
        {"empty stored text", "", pw, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected answer, so a call that throws before assigning
        // fails the comparison as well.
        bool result = !c.expected;
        EXPECT_NO_THROW(result = PasswordHasher::verify(c.stored, c.password));
        EXPECT_EQ(result, c.expected);
    }
}

// Only the prefix counts here, and its case matters. "pbkdf2-sha256$" with nothing after it needs
// no upgrade, while the same prefix in capitals does. A count of 10000 is not a reason to upgrade
// either, although new hashes use 80000.
TEST(PasswordHasher, OnlyTextsOutsideTheCurrentFormNeedAnUpgrade) {
    const QString digest = sha256Hex("s3cret");
    const struct {
        QString stored;
        bool expected;
    } cases[] = {
        {"sha256:" + digest, true},
        {digest, true},
        {"s3cret", true},
        {"", true},
        {"PBKDF2-SHA256$80000$a$b", true},
        {"pbkdf2-sha256$80000$a$b", false},
        {"pbkdf2-sha256$10000$a$b", false},
        {"pbkdf2-sha256$", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(PasswordHasher::needsUpgrade(c.stored), c.expected);
    }
}

}  // namespace
}  // namespace wexa
