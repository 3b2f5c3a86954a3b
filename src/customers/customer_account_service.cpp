/*
 * Creates portal sign-ins for customers and hands back each user name with its temporary password.
 * Both public provisioning calls check users.manage and then go through provision, which makes no
 * permission check itself. Provision draws and hashes the passwords first, then in one transaction
 * checks each customer again, inserts the users row and copies the user name to the customer row.
 * Sync entries are queued once that transaction has returned, so an exception in it leaves nothing
 * queued.
 */
#include "customers/customer_account_service.h"

#include "access/authorization_guard.h"
#include "access/password_hasher.h"
#include "customers/customers_texts.h"
#include "db/app_database.h"
#include "records/sync_service.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <array>

namespace wexa {

namespace {

using namespace customers_text;

const QString kCustomer = QStringLiteral("customer");

// Looks at users of type 'customer' alone, so a user of another type linked to the same customer
// does not count as an account.
bool hasPortalAccount(const SqlExecutor& db, qint64 customerId) {
    return !db.rawQuery(
                  "SELECT 1 FROM users WHERE customer_id = ? AND user_type = 'customer' "
                  "LIMIT 1",
                  {customerId})
                .isEmpty();
}

// The base, else base-2, base-3, ...: a name taken in any letter case counts.
QString uniqueUsername(Transaction& tx, const QString& base) {
    QString candidate = base;
    for (int counter = 2;; ++counter) {
        // SQLite's lower() folds ASCII letters only by default. That is enough for names from
        // cleanUsername, which keeps no other letters that have case.
        if (tx.rawQuery("SELECT 1 FROM users WHERE lower(username) = lower(?) LIMIT 1", {candidate})
                .isEmpty()) {
            return candidate;
        }
        candidate = base + QLatin1Char('-') + QString::number(counter);
    }
}

// What the transaction needs of one customer, prepared before it: hashing
// takes long enough that it must not hold the writer.
struct Prepared {
    qint64 customerId = 0;
    QString temporaryPassword;
    QString hash;
};

}  // namespace

CustomerAccountService& CustomerAccountService::instance() {
    static CustomerAccountService service;
    return service;
}

// Each run of blanks becomes one dot, then anything outside ASCII letters, digits, "_", "." and
// "-" or the Arabic block U+0600 to U+06FF is dropped. "Sara  Al-Amin" gives "Sara.Al-Amin"; a
// name with nothing left gives "customer".
QString CustomerAccountService::cleanUsername(const QString& name) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString joined = name.trimmed().replace(blanks, QStringLiteral("."));
    QString kept;
    for (const QChar c : joined) {
        const char16_t u = c.unicode();
        const bool ascii = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                           (u >= u'0' && u <= u'9') || u == u'_' || u == u'.' || u == u'-';
        if (ascii || (u >= 0x0600 && u <= 0x06FF)) {
            kept.append(c);
        }
    }
    return kept.isEmpty() ? kCustomer : kept;
}

QString CustomerAccountService::makeTemporaryPassword() {
    std::array<quint32, 3> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QByteArray bytes(9, '\0');
    for (int i = 0; i < 9; ++i) {
        // Takes the bytes lowest first, four from each word: byte 5 is bits 8 to 15 of word 1.
        // Nine bytes are a multiple of three, so Base64 gives exactly twelve characters with no
        // padding.
        bytes[i] = static_cast<char>((words[i / 4] >> (8 * (i % 4))) & 0xFF);
    }
    const QString encoded = QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    return QStringLiteral("Wx-") + encoded + QStringLiteral("-9!");
}

QList<ProvisionedCustomerAccount> CustomerAccountService::provisionMissingCustomerAccounts() const {
    AuthorizationGuard::require(QStringLiteral("users.manage"));
    // COALESCE keeps customers without a phone in the list: a bare comparison with NULL would be
    // neither true nor false and would drop them.
    const Rows rows = AppDatabase::instance().db().rawQuery(
        "SELECT c.id FROM customers c WHERE NOT EXISTS (SELECT 1 FROM users u "
        "WHERE u.customer_id = c.id AND u.user_type = 'customer') "
        "AND TRIM(COALESCE(c.phone, '')) <> ? ORDER BY c.id",
        {kWalkInPhone});
    QList<qint64> ids;
    for (const Row& row : rows) {
        ids.append(toInt(row.value("id")));
    }
    return provision(ids);
}

std::optional<ProvisionedCustomerAccount> CustomerAccountService::provisionCustomerAccount(
    qint64 customerId) const {
    // The permission comes before the id check, so a caller without it gets the error even for an
    // id below 1.
    AuthorizationGuard::require(QStringLiteral("users.manage"));
    if (customerId < 1) {
        return std::nullopt;
    }
    const QList<ProvisionedCustomerAccount> made = provision({customerId});
    if (made.isEmpty()) {
        return std::nullopt;
    }
    return made.first();
}

QList<ProvisionedCustomerAccount> CustomerAccountService::provision(
    const QList<qint64>& customerIds) const {
    QList<Prepared> prepared;
    for (const qint64 id : customerIds) {
        if (id < 1) {
            continue;
        }
        Prepared p;
        p.customerId = id;
        p.temporaryPassword = makeTemporaryPassword();
        p.hash = PasswordHasher::hash(p.temporaryPassword);
        prepared.append(p);
    }
    QList<ProvisionedCustomerAccount> made;
    QList<qint64> changedCustomers;
    const DatabaseHandle db = AppDatabase::instance().db();
    db.transaction([&](Transaction& tx) {
        for (const Prepared& p : prepared) {
            // Checked again inside the transaction: another run may have
            // given the customer an account since the list was read.
            if (hasPortalAccount(tx, p.customerId)) {
                continue;
            }
            // The row is read afresh here, so a customer deleted since the ids were listed, or one
            // now holding the walk-in phone, is skipped and its prepared password is discarded.
            const Rows customers =
                tx.rawQuery("SELECT name, phone FROM customers WHERE id = ?", {p.customerId});
            if (customers.isEmpty() ||
                toText(customers.first().value("phone")).trimmed() == kWalkInPhone) {
                continue;
            }
            const QString name = toText(customers.first().value("name"));
            // The search runs in this same transaction and so sees users inserted earlier in the
            // loop: two customers named "Sara" get "Sara" and "Sara-2" if both names were free.
            const QString username = uniqueUsername(tx, cleanUsername(name));
            tx.rawInsert(
                "INSERT INTO users (username, password, full_name, role, is_active, "
                "must_change_password, user_type, customer_id, updated_at) "
                "VALUES (?, ?, ?, 'customer', 1, 1, 'customer', ?, ?)",
                {username, p.hash, name, p.customerId, nowStamp()});
            tx.rawUpdate(
                "UPDATE customers SET username = ?, updated_at = CURRENT_TIMESTAMP WHERE id = ?",
                {username, p.customerId});
            made.append({username, p.temporaryPassword});
            changedCustomers.append(p.customerId);
        }
    });
    // Only the customer row is queued; the password never leaves this call
    // but in its result.
    for (const qint64 id : changedCustomers) {
        SyncService::instance().queueAfterCommit(QStringLiteral("customers"), id,
                                                 QStringLiteral("update"));
    }
    return made;
}

}  // namespace wexa
