/*
 * Applies a small correction to one item row. updateItem checks the permission, prices and name
 * before opening a transaction, then checks the company and barcode and writes the row inside it,
 * so that the checks and the update see the same data. Refusals are thrown, while a barcode
 * already in use is returned in the outcome for the caller to act on.
 */
#include "invoicing/item_quick_edit_service.h"

#include "access/authorization_guard.h"
#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "records/records_texts.h"
#include "support/copy_text.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/support_texts.h"
#include "support/values.h"

#include <QStringList>
#include <QVariantList>

#include <cmath>

namespace wexa {

namespace {

// A price as a number: a finite one, not negative and within the amount
// bound, or the save is refused. Text may use the comma as its point.
double checkedPrice(const QVariant& value) {
    bool ok = false;
    double number = 0;
    if (value.typeId() == QMetaType::QString) {
        // "12,5" is read as 12.5. Text such as "1,250.5" becomes "1.250.5", which does not parse
        // and is refused below, as is empty text.
        number =
            value.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    } else {
        number = value.toDouble(&ok);
    }
    // Only a finite negative number gets its own message; unparsed text and infinities go on to
    // the bound's message.
    if (ok && std::isfinite(number) && number < 0) {
        throw UserError(support_text::kPriceNegative);
    }
    if (!ok || !isSanePrice(number)) {
        throw UserError(support_text::kPriceBeyondBound);
    }
    return number;
}

}  // namespace

ItemQuickEditService& ItemQuickEditService::instance() {
    static ItemQuickEditService service;
    return service;
}

// Looks the item up by id alone, whatever its company; the company is checked in updateItem.
std::optional<Row> ItemQuickEditService::itemRow(qint64 itemId) const {
    const Rows rows = AppDatabase::instance().db().rawQuery(
        QStringLiteral("SELECT * FROM items WHERE id=? LIMIT 1"), {itemId});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

ItemQuickEditService::Outcome ItemQuickEditService::updateItem(qint64 itemId,
                                                               const Row& values) const {
    AuthorizationGuard::require(QStringLiteral("inventory.edit"));
    // A working copy, since checked prices and the cleaned name replace the caller's values. A key
    // that is absent stays absent, and its column is left untouched.
    Row checked = values;
    for (const char* name : {"purchase_price", "sale_price"}) {
        const QString column = QString::fromLatin1(name);
        if (checked.contains(column)) {
            checked.set(column, checkedPrice(checked.value(column)));
        }
    }
    if (checked.contains(QStringLiteral("name"))) {
        const QString name = storedText(toText(checked.value(QStringLiteral("name"))));
        // Trimming serves only this test; the name is stored as storedText returned it.
        if (name.trimmed().isEmpty()) {
            throw UserError(support_text::kNameRequired);
        }
        checked.set(QStringLiteral("name"), name);
    }
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    Outcome outcome;
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        // The dialog is opened from the current company's purchase; an item
        // of another company is not this company's to correct.
        const QVariant inCompany =
            tx.scalar(QStringLiteral("SELECT (company_id=?1 OR (company_id IS NULL AND ?1=1)) "
                                     "FROM items WHERE id=?2"),
                      {context.companyId, itemId});
        // NULL means that no such item exists, or that the item has no company and the current one
        // is not 1: in SQL, NULL OR 0 is NULL. Both are refused as not found, so this test must
        // come before the one for 0.
        if (inCompany.isNull()) {
            throw UserError(records_text::kRecordNotFound);
        }
        if (toInt(inCompany) == 0) {
            throw UserError(records_text::kOtherCompanyRow);
        }
        // The comparison trims both sides, so " 123 " clashes with "123". An empty barcode skips
        // the look-up, as many items may have none.
        const QString barcode = toText(checked.value(QStringLiteral("barcode"))).trimmed();
        if (!barcode.isEmpty()) {
            const Rows owners =
                tx.rawQuery(QStringLiteral("SELECT id,name FROM items "
                                           "WHERE TRIM(COALESCE(barcode,''))=? AND id<>? LIMIT 1"),
                            {barcode, itemId});
            if (!owners.isEmpty()) {
                outcome.barcodeOwner = owners.first();
                // Leaves only the transaction's body; `written` is still false when the outcome is
                // returned.
                return;
            }
        }
        const QStringList columns = tx.columnsOf(QStringLiteral("items"));
        QStringList assignments;
        QVariantList args;
        // Column names are joined into the SQL text, so they come from this fixed list and not
        // from the caller's keys. A key outside it is ignored, and so is a column the table lacks.
        for (const char* name : {"name", "barcode", "purchase_price", "sale_price",
                                 "pieces_per_carton", "purchase_unit_name", "is_active"}) {
            const QString column = QString::fromLatin1(name);
            if (columns.contains(column) && checked.contains(column)) {
                assignments << column + QStringLiteral("=?");
                args << checked.value(column);
            }
        }
        // These marks carry no placeholders, so `args` still lines up with the assignments. They
        // are added even when no editable key was given, in which case the update only marks the
        // row.
        if (columns.contains(QStringLiteral("sync_status")))
            assignments << QStringLiteral("sync_status='pending'");
        if (columns.contains(QStringLiteral("sync_error")))
            assignments << QStringLiteral("sync_error=NULL");
        if (columns.contains(QStringLiteral("updated_at")))
            assignments << QStringLiteral("updated_at=CURRENT_TIMESTAMP");
        if (assignments.isEmpty())
            return;
        // Must be appended last, since the id's placeholder follows those of the SET list.
        args << itemId;
        tx.rawUpdate(QStringLiteral("UPDATE items SET ") + assignments.join(QStringLiteral(", ")) +
                         QStringLiteral(" WHERE id=?"),
                     args);
        outcome.written = true;
    });
    return outcome;
}

}  // namespace wexa
