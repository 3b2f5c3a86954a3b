#pragma once

#include <QString>

#include <optional>

namespace wexa {

// A customer's notice of a bank transfer, waiting for an accountant's review.
class CustomerPaymentService {
public:
    static CustomerPaymentService& instance();

    // Records the notice and its "received" notification together and returns
    // the notice's id. Allowed to the customer himself or to a holder of
    // payments.create. The attachment, when given, must be an image of at
    // most 10 MB; a copy is kept in the tenant's payment-notices folder and
    // that copy's path is stored.
    qint64 createConfirmation(qint64 customerId, const QString& note,
                              const std::optional<QString>& noticeFilePath,
                              const QString& referenceNo, const QString& transferDate,
                              double amount) const;

    // Largest attachment accepted.
    static constexpr qint64 kMaxAttachmentBytes = 10 * 1024 * 1024;
    // The folder beside the tenant database where the copies are kept.
    static QString attachmentsFolder();

private:
    CustomerPaymentService() = default;
};

}  // namespace wexa
