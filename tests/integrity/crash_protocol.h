#pragma once

#include <QString>

namespace wexa::crash {

// The column holding a document's number, by table, as the driver
// acknowledges it and the tests look it up.
inline QString documentNumberColumn(const QString& table) {
    if (table == QLatin1String("vouchers")) {
        return QStringLiteral("voucher_number");
    }
    if (table == QLatin1String("sales_returns") || table == QLatin1String("purchase_returns")) {
        return QStringLiteral("return_number");
    }
    return QStringLiteral("invoice_number");
}

}  // namespace wexa::crash
