#pragma once

#include "support/row.h"

#include <QDate>
#include <QString>

#include <optional>

namespace wexa {

// An owner's statement over a period: the balance before it (credit minus
// debit of the owner's capital and withdrawals accounts), the posted lines of
// the period in date order, each with `movement` (credit minus debit) and
// `running_balance`, and the balance after the last line.
struct PartnerStatement {
    double openingBalance = 0;
    double closingBalance = 0;
    Rows rows;
};

// The business's owners with their shares, their capital and withdrawals
// accounts, their equity movements and statements. Balances cover the
// current company and fiscal year.
class PartnerService {
public:
    static PartnerService& instance();

    // The owners of the current company, active first, then by name and id,
    // each with capital_balance, withdrawals_balance and current_balance.
    Rows listPartners() const;
    // Saves a new owner (no id, needs partners.create) or an existing one
    // (partners.edit) with its two accounts; returns the owner's id.
    qint64 savePartner(std::optional<qint64> id, bool isActive, const QString& name,
                       const QString& nationalId, const QString& notes, double ownershipPercent,
                       const QString& phone) const;
    // The shares of the company's active owners, leaving out the given owner.
    double activeOwnershipTotal(std::optional<qint64> excludedId) const;
    // Records one movement and its journal entry together; needs partners.edit
    // and the signed-in user to be the given user.
    void addTransaction(const QString& date, const QString& notes, qint64 partnerId,
                        const QString& paymentSource, const QString& transactionType, double amount,
                        qint64 userId) const;
    // The label of a movement type; an unknown type comes back unchanged.
    static QString transactionTypeLabel(const QString& type);
    PartnerStatement statement(const QDate& from, qint64 partnerId, const QDate& to) const;

private:
    PartnerService() = default;
};

}  // namespace wexa
