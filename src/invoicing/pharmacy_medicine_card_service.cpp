/*
 * Saves a medicine's card, one pharmacy_drug_profiles row per item, and copies its packing, stock
 * levels and box price to the items row. Saving a card for an existing item and creating an item
 * together with its card both end in _writeTx, which normalises the fields, writes the card and
 * then updates the item. Permissions and number bounds are checked before either row is written.
 * The card table has to exist by then: the two entry points without a Transaction parameter call
 * ensureSchema() themselves, while saveMedicineProfileTx leaves that to its caller.
 */
#include "invoicing/pharmacy_medicine_card_service.h"

#include "access/authorization_guard.h"
#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "invoicing/medicine_card_texts.h"
#include "records/generic_repository.h"
#include "records/records_texts.h"
#include "records/table_registry.h"
#include "support/copy_text.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace wexa {
namespace {

using namespace medicine_card_text;

// Needed to change a card, to create an item with its card, and to add a first card whose box
// price would change the item's sale price.
const QString kPermission = QStringLiteral("pharmacy.edit");
const QString kCreatePermission = QStringLiteral("pharmacy.create");

// The answer decides both which permission is asked and whether _writeTx updates or inserts, so it
// has to come from the transaction that does the write.
bool cardExistsTx(Transaction& tx, qint64 itemId) {
    return !tx.rawQuery("SELECT item_id FROM pharmacy_drug_profiles WHERE item_id = ? LIMIT 1",
                        {itemId})
                .isEmpty();
}

// A field counts as missing when absent or null.
bool has(const Row& fields, const QString& key) {
    const QVariant value = fields.value(key);
    return value.isValid() && !value.isNull();
}

// Blank text takes the fallback just as a missing field does, so the NOT NULL unit names and
// schedule do not end up empty.
QString text(const Row& fields, const QString& key, const QString& fallback) {
    const QString value = toText(fields.value(key)).trimmed();
    return value.isEmpty() ? fallback : value;
}

// For the pack factors. Whatever reads as 0 or less becomes 1, the neutral value for the
// multiplication in piecesPerCarton.
double positive(const Row& fields, const QString& key) {
    const double number = toDoubleCommaAsPoint(fields.value(key));
    return number > 0 ? number : 1.0;
}

// A price of 0 or less is kept as NULL, meaning that none is set; itemValues then leaves the
// item's own sale price alone.
QVariant nullablePositive(const Row& fields, const QString& key) {
    const double number = toDoubleCommaAsPoint(fields.value(key));
    return number > 0 ? QVariant(number) : QVariant();
}

// A word on neither list gives the fallback, not false: an unknown word for allow_box_sale leaves
// it on, while the same word for allow_base_sale leaves it off.
bool flag(const Row& fields, const QString& key, bool fallback) {
    if (!has(fields, key)) {
        return fallback;
    }
    const QVariant value = fields.value(key);
    // Numbers are true when not zero, so a numeric 2 is true. The text "2" goes on to the word
    // lists, matches nothing and takes the fallback.
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool();
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::LongLong:
        case QMetaType::Int:
            return value.toDouble() != 0;
        default:
            break;
    }
    const QString word = toText(value).trimmed().toLower();
    for (const char* yes : {"1", "true", "yes", "y", "on"}) {
        if (word == QLatin1String(yes)) {
            return true;
        }
    }
    for (const char* no : {"0", "false", "no", "n", "off"}) {
        if (word == QLatin1String(no)) {
            return false;
        }
    }
    return fallback;
}

// Case and surrounding blanks do not matter, so " strip " gives STRIP. An unknown or empty code
// becomes BOX, which is also the column default.
QString unitCode(const Row& fields, const QString& key) {
    const QString code = toText(fields.value(key)).trimmed().toUpper();
    if (code == QLatin1String("BASE") || code == QLatin1String("STRIP")) {
        return code;
    }
    return QStringLiteral("BOX");
}

// Halves away from zero, kept between 1 and the largest 32-bit integer, so
// every reader of the carton size can hold it.
qint64 piecesPerCarton(double unitsPerStrip, double stripsPerBox) {
    // 10 units per strip and 3 strips per box give 30; 2.5 and 1 give 2.5, rounded to 3.
    const double rounded = std::round(unitsPerStrip * stripsPerBox);
    // Written as a negated test so that NaN, which fails every comparison, also ends up as 1.
    if (!(rounded >= 1)) {
        return 1;
    }
    // The limit is tested before the cast, because converting a double that the integer type
    // cannot hold is undefined behaviour in C++.
    return rounded > 2147483647.0 ? 2147483647LL : static_cast<qint64>(rounded);
}

// The number a field holds as typed, before the lenient reading turns a
// number too large to hold into 0; nothing for text that is no number.
std::optional<double> typedNumber(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    if (value.typeId() != QMetaType::QString) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? std::optional<double>(number) : std::nullopt;
    }
    // A comma is read as the decimal point, so "12,5" gives 12.5.
    const QByteArray text =
        value.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toLatin1();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    // A number too large for a double, such as 1e999, comes back as infinity, which lets
    // checkBounds see it as a number instead of a missing field.
    const double number = std::strtod(text.constData(), &end);
    // The whole text has to be used up: "12abc" stops at the a and counts as no number.
    return end == text.constData() + text.size() ? std::optional<double>(number) : std::nullopt;
}

// A card's prices and counts, and a new item's prices, within what any
// pharmacy uses and prices not negative, as the item's other writers hold
// them; otherwise the save is refused before anything is written.
void checkBounds(const Row& fields, std::initializer_list<const char*> prices,
                 std::initializer_list<const char*> counts) {
    // Finite negative prices are caught first so that they get their own message; an infinite one
    // is left to isSanePrice. A field that is missing or is no number passes, since the code that
    // builds the card replaces it with a default.
    for (const char* key : prices) {
        const std::optional<double> number = typedNumber(fields.value(key));
        if (number && std::isfinite(*number) && *number < 0) {
            throw UserError(support_text::kPriceNegative);
        }
        if (number && !isSanePrice(*number)) {
            throw UserError(support_text::kPriceBeyondBound);
        }
    }
    for (const char* key : counts) {
        const std::optional<double> number = typedNumber(fields.value(key));
        if (number && !isSaneQuantity(*number)) {
            throw UserError(support_text::kQuantityBeyondBound);
        }
    }
}

void checkCardBounds(const Row& fields) {
    checkBounds(fields, {"sale_price_base", "sale_price_strip", "sale_price_box"},
                {"reorder_point", "min_stock", "units_per_strip", "strips_per_box"});
}

// Builds a complete row, not a patch. A field left out of the input comes through as its default
// or as an empty value, so an update needs the full set of card fields and not just the changed
// ones.
Row cardValues(qint64 itemId, const Row& fields, const QString& now) {
    Row card;
    card.append("item_id", itemId);
    card.append("is_medicine", flag(fields, "is_medicine", true) ? 1 : 0);
    for (const char* column : {"generic_name", "active_ingredient"}) {
        card.append(column, fields.value(column));
    }
    // The two fields stand in for each other: "500 mg" given only as concentration is stored in
    // both columns, while two given values each keep their own column.
    const QString strengthKey = has(fields, "strength") ? "strength" : "concentration";
    const QString concentrationKey = has(fields, "concentration") ? "concentration" : "strength";
    card.append("strength", fields.value(strengthKey));
    card.append("concentration", fields.value(concentrationKey));
    for (const char* column : {"dosage_form", "manufacturer", "atc_code"}) {
        card.append(column, fields.value(column));
    }
    card.append("requires_prescription", flag(fields, "requires_prescription", false) ? 1 : 0);
    card.append("controlled_schedule", text(fields, "controlled_schedule", "NONE"));
    card.append("reorder_point", toDoubleCommaAsPoint(fields.value("reorder_point")));
    card.append("min_stock", toDoubleCommaAsPoint(fields.value("min_stock")));
    card.append("storage_notes", fields.value("storage_notes"));
    card.append("pack_size", fields.value("pack_size"));
    card.append("base_unit_name", text(fields, "base_unit_name", shared_text::kPillUnit));
    card.append("strip_unit_name", text(fields, "strip_unit_name", shared_text::kStripUnit));
    card.append("box_unit_name", text(fields, "box_unit_name", shared_text::kBoxUnit));
    card.append("units_per_strip", positive(fields, "units_per_strip"));
    card.append("strips_per_box", positive(fields, "strips_per_box"));
    card.append("allow_base_sale", flag(fields, "allow_base_sale", false) ? 1 : 0);
    card.append("allow_strip_sale", flag(fields, "allow_strip_sale", false) ? 1 : 0);
    card.append("allow_box_sale", flag(fields, "allow_box_sale", true) ? 1 : 0);
    for (const char* column : {"sale_price_base", "sale_price_strip", "sale_price_box"}) {
        card.append(column, nullablePositive(fields, column));
    }
    card.append("default_sale_unit", unitCode(fields, "default_sale_unit"));
    card.append("purchase_unit_code", unitCode(fields, "purchase_unit_code"));
    card.append("updated_at", now);
    // Each save marks the card for synchronisation again and clears the error left by an earlier
    // attempt.
    card.append("sync_status", QStringLiteral("pending"));
    card.append("sync_error", QVariant());
    return card;
}

// The item columns copied from the card, each only when the item table has it.
Row itemValues(const Row& card, const Row& fields, const QStringList& itemColumns) {
    Row values;
    const auto put = [&](const QString& column, const QVariant& value) {
        if (itemColumns.contains(column)) {
            values.append(column, value);
        }
    };
    // Uses the factors already normalised in the card, so a blank units_per_strip counts as 1 here
    // as well.
    put("pieces_per_carton", piecesPerCarton(toDouble(card.value("units_per_strip")),
                                             toDouble(card.value("strips_per_box"))));
    put("purchase_unit_name", card.value("box_unit_name"));
    put("min_stock", toDoubleCommaAsPoint(fields.value("min_stock")));
    // A reorder point that is present wins even when it is 0; only a missing or null one is
    // replaced by the minimum stock.
    put("reorder_level", toDoubleCommaAsPoint(fields.value(
                             has(fields, "reorder_point") ? "reorder_point" : "min_stock")));
    const QVariant boxPrice = card.value("sale_price_box");
    // Without a box price the column is left out altogether, so the item keeps the sale price it
    // has.
    if (!boxPrice.isNull()) {
        put("sale_price", boxPrice);
    }
    return values;
}

}  // namespace

PharmacyMedicineCardService& PharmacyMedicineCardService::instance() {
    static PharmacyMedicineCardService service;
    return service;
}

// The column defaults match the fallbacks in cardValues, so a row inserted with few columns, as a
// purchase batch does, reads like a card saved blank; change them together. IF NOT EXISTS leaves
// an existing table as it is, so a column added to this text does not reach a database that
// already has the table.
void PharmacyMedicineCardService::ensureSchema() const {
    AppDatabase::instance().db().execute(
        QStringLiteral("CREATE TABLE IF NOT EXISTS pharmacy_drug_profiles ("
                       "item_id INTEGER PRIMARY KEY, "
                       "is_medicine INTEGER NOT NULL DEFAULT 1, "
                       "generic_name TEXT, active_ingredient TEXT, strength TEXT, "
                       "concentration TEXT, dosage_form TEXT, manufacturer TEXT, atc_code TEXT, "
                       "requires_prescription INTEGER NOT NULL DEFAULT 0, "
                       "controlled_schedule TEXT NOT NULL DEFAULT 'NONE', "
                       "reorder_point REAL NOT NULL DEFAULT 0, min_stock REAL NOT NULL DEFAULT 0, "
                       "storage_notes TEXT, pack_size TEXT, "
                       "base_unit_name TEXT NOT NULL DEFAULT '%1', "
                       "strip_unit_name TEXT NOT NULL DEFAULT '%2', "
                       "box_unit_name TEXT NOT NULL DEFAULT '%3', "
                       "units_per_strip REAL NOT NULL DEFAULT 1, "
                       "strips_per_box REAL NOT NULL DEFAULT 1, "
                       "allow_base_sale INTEGER NOT NULL DEFAULT 0, "
                       "allow_strip_sale INTEGER NOT NULL DEFAULT 0, "
                       "allow_box_sale INTEGER NOT NULL DEFAULT 1, "
                       "sale_price_base REAL, sale_price_strip REAL, sale_price_box REAL, "
                       "default_sale_unit TEXT NOT NULL DEFAULT 'BOX', "
                       "purchase_unit_code TEXT NOT NULL DEFAULT 'BOX', "
                       "created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP, updated_at TEXT, "
                       "local_uuid TEXT, server_id TEXT, "
                       "sync_status TEXT NOT NULL DEFAULT 'pending', sync_error TEXT)")
            .arg(shared_text::kPillUnit, shared_text::kStripUnit, shared_text::kBoxUnit));
}

// An id below 1 is ignored without an error. The table is created first because the transaction
// starts by querying it.
void PharmacyMedicineCardService::saveMedicineProfile(qint64 itemId, const Row& fields) const {
    if (itemId < 1) {
        return;
    }
    ensureSchema();
    AppDatabase::instance().db().transaction(
        [&](Transaction& tx) { saveMedicineProfileTx(tx, itemId, fields); });
}

// The bounds of both rows are checked up front, so a card with a bad price is refused before its
// item is inserted.
qint64 PharmacyMedicineCardService::createItemWithCard(const Row& item, const Row& card) const {
    AuthorizationGuard::require(kPermission);
    checkBounds(item, {"purchase_price", "sale_price"}, {"quantity", "min_stock"});
    checkCardBounds(card);
    ensureSchema();
    // The card is written through the Transaction handed to the callback, once the new id is
    // known. The existence test is made even for a new id, so a card row already there is updated
    // and keeps its created_at.
    return GenericRepository::instance().insert(
        TableRegistry::byName(QStringLiteral("items")), item,
        [&](Transaction& tx, qint64 newId) { _writeTx(tx, newId, card, cardExistsTx(tx, newId)); });
}

// All refusals come before the write: permission, bounds, a missing item, another company's item,
// and last the right to change the price. A refused call has therefore changed neither the card
// nor the item.
void PharmacyMedicineCardService::saveMedicineProfileTx(Transaction& tx, qint64 itemId,
                                                        const Row& fields) const {
    if (itemId < 1) {
        return;
    }
    // Read in the save's transaction, so the permission asked matches what
    // is written: a user who may only add cards never changes one.
    const bool exists = cardExistsTx(tx, itemId);
    AuthorizationGuard::require(exists ? kPermission : kCreatePermission);
    checkCardBounds(fields);
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    // An item without a company belongs to company 1, so it passes the ownership test only while
    // that company is current. The sale price is fetched along with it for the comparison further
    // down.
    const Row item = tx.rawQuery(QStringLiteral("SELECT (company_id=?1 OR (company_id IS NULL "
                                                "AND ?1=1)) AS own, sale_price FROM items "
                                                "WHERE id=?2"),
                                 {context.companyId, itemId})
                         .value(0);
    // The item may have been deleted since the card was opened (another
    // window, another till): say so rather than meet the card's link to it.
    if (item.isEmpty()) {
        throw UserError(records_text::kRecordNotFound);
    }
    if (toInt(item.value("own")) == 0) {
        throw UserError(records_text::kOtherCompanyRow);
    }
    // A first card may be added with pharmacy.create alone, but the box price
    // it copies changes the item's sale price, which only a card's editor
    // may change.
    const QVariant boxPrice = nullablePositive(fields, "sale_price_box");
    // Compared exactly, as the item's update is only issued when it differs.
    if (!exists && !boxPrice.isNull() &&
        boxPrice.toDouble() != toDouble(item.value("sale_price"))) {
        // With the item at 20.00, a first card with a box price of 20.00 needs only
        // pharmacy.create; one with 25.00 needs pharmacy.edit too.
        AuthorizationGuard::require(kPermission);
    }
    // Should the card's link to its item still be refused, it is the same
    // missing item, in the same words.
    withConstraintMessages({{DbError::Constraint::ForeignKey, {}, records_text::kRecordNotFound}},
                           [&] { _writeTx(tx, itemId, fields, exists); });
}

// The shared last step of both save paths. It checks nothing itself, so the callers must have
// dealt with permissions and bounds, and the exists flag must describe the same transaction.
void PharmacyMedicineCardService::_writeTx(Transaction& tx, qint64 itemId, const Row& fields,
                                           bool exists) const {
    const QString now = nowStamp();
    Row card;
    // Texts are stored as a copy of them shows, so a search by the plain
    // name or ingredient finds them.
    for (const auto& [column, value] : cardValues(itemId, fields, now)) {
        card.append(column, value.typeId() == QMetaType::QString
                                ? QVariant(storedText(value.toString()))
                                : value);
    }
    if (exists) {
        // The key moves to the WHERE clause. created_at is not part of the card values, so an
        // update leaves the original one in place.
        Row changes = card;
        changes.remove("item_id");
        tx.update("pharmacy_drug_profiles", changes, "item_id = ?", {itemId});
    } else {
        Row inserted = card;
        inserted.append("created_at", now);
        // A row already holding this item_id is replaced, so the insert does not fail on the
        // primary key.
        tx.insert("pharmacy_drug_profiles", inserted, ConflictRule::Replace);
    }
    const QStringList itemColumns = tx.columnsOf(QStringLiteral("items"));
    // Built from the card after its normalisation, so the item's carton size, unit name and sale
    // price agree with what the card has just stored.
    const Row values = itemValues(card, fields, itemColumns);
    if (!values.isEmpty()) {
        tx.updateIfChanged(QStringLiteral("items"), values, QStringLiteral("id = ?"), {itemId});
    }
}

}  // namespace wexa
