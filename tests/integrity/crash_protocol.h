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
    // An opening record has no number of its own: its entry stands for it.
    if (table == QLatin1String("opening_setup_records")) {
        return QStringLiteral("journal_entry_id");
    }
    // An item is known by its id and its price per base unit, a batch by its
    // id and its status.
    if (table == QLatin1String("items") || table == QLatin1String("pharmacy_batches")) {
        return QStringLiteral("id");
    }
    return QStringLiteral("invoice_number");
}

// The column holding a document's total, by table.
inline QString documentTotalColumn(const QString& table) {
    if (table == QLatin1String("opening_setup_records")) {
        return QStringLiteral("amount");
    }
    if (table == QLatin1String("items")) {
        return QStringLiteral("purchase_price");
    }
    if (table == QLatin1String("pharmacy_batches")) {
        return QStringLiteral("status");
    }
    return QStringLiteral("total");
}

}  // namespace wexa::crash
