#pragma once

#include "support/row.h"

#include <QString>

namespace wexa {

// What the administrative edit offers to change on a voucher; the rest of the
// corrected copy comes from the voucher it corrects.
struct VoucherCorrection {
    QString voucherType;  // RECEIPT or PAYMENT
    QString date;         // YYYY-MM-DD; empty is today
    double cash = 0;
    double bank = 0;
    double total = 0;
    double settlementDiscount = 0;
    QString paymentMethod;  // CASH, BANK, CHEQUE or MIXED
    QString reference;
    QString description;
};

// What an administrative action stored: the reversing voucher (0 when the
// voucher was not posted) and the corrected copy (0 for a write-off).
struct VoucherAdminResult {
    bool wasPosted = false;
    qint64 reversalId = 0;
    qint64 correctedId = 0;
    qint64 reversalNumber = 0;
    qint64 correctedNumber = 0;
};

// The administrative write-off and edit of receipt and payment vouchers. A
// voucher is never changed in its amounts nor deleted: it is hidden, a posted
// one first balanced by a hidden reversing voucher of the opposite type whose
// entry mirrors its own, and an edit stores a corrected copy as a new voucher.
// Each action is one transaction, so it happens whole or not at all; its rows
// are queued for synchronisation after the commit. A voucher already hidden is
// refused, so a retried action never reverses a voucher twice.
class VoucherAdminService {
public:
    static VoucherAdminService& instance();

    // Requires payments.delete, payments.edit and payments.create.
    VoucherAdminResult writeOff(qint64 voucherId, const QString& reason) const;
    // Requires payments.edit and payments.create. The date must be a real
    // YYYY-MM-DD date (empty is today).
    VoucherAdminResult edit(qint64 voucherId, const VoucherCorrection& correction,
                            const QString& reason) const;

    // A stored row as a new row: without its id, posting stamps, batch, action
    // time and synchronisation identity, and not posted.
    static Row insertableFrom(const Row& stored);

private:
    VoucherAdminService() = default;
};

}  // namespace wexa
