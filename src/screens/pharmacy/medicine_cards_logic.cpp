/*
 * Moves medicine cards between the database, the table and the editor. For the list, load() reads
 * joined rows and line() turns each into display text while keeping the row itself. For editing,
 * CardEditorState::fromRow() turns such a row, or one made by newCardRow(), into field texts with
 * fallbacks, and toCardMap() turns the edited texts back into typed values that save() gives to
 * the card service. The reading functions are static and touch no members, so the two background
 * loads can run them away from the screen.
 */
#include "screens/pharmacy/medicine_cards_logic.h"

#include "access/app_user.h"
#include "db/app_database.h"
#include "invoicing/medicine_card_texts.h"
#include "invoicing/pharmacy_medicine_card_service.h"
#include "invoicing/pharmacy_unit_service.h"
#include "screens/pharmacy/pharmacy_texts.h"
#include "screens/pharmacy/pharmacy_values.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/ui_texts.h"

namespace wexa {

using namespace pharmacy_text;

namespace {

// Brings a stored unit code to one the combos know: "strip" becomes STRIP, while an unknown
// "carton" becomes kUnitBox.
QString unitCode(const QVariant& stored) {
    const QString code = pharmacy::text(stored, kUnitBox).toUpper();
    return MedicineCardsLogic::unitCodes().contains(code) ? code : kUnitBox;
}

// A count typed into a unit field: 1 unless above 0.
double unitCount(const QString& typed) {
    // Keeps a zero or negative count out of the box size, which is a product: "0" gives 1, "10"
    // gives 10.
    const double number = pharmacy::typedNumber(typed);
    return number > 0 ? number : 1.0;
}

}  // namespace

QStringList MedicineCardsLogic::scheduleCodes() {
    return {"NONE", "CONTROLLED", "NARCOTIC", "OTHER"};
}

// unitCode() accepts just these codes, and the editor's unit combos carry the same three as data,
// so a new code has to be added in both places.
QStringList MedicineCardsLogic::unitCodes() {
    return {"BOX", "STRIP", "BASE"};
}

// Accepts a row from load() or the shorter one from newCardRow(). The latter has no card columns,
// so most fields of a new card come from the fallbacks here.
CardEditorState CardEditorState::fromRow(const Row& row, bool isNew) {
    CardEditorState state;
    state.isNew = isNew;
    state.itemId = pharmacy::intOf(row.value("item_id"));
    state.itemName = toText(row.value("name"));
    for (const char* key : {"generic_name", "active_ingredient", "strength", "dosage_form",
                            "manufacturer", "atc_code", "storage_notes", "pack_size"}) {
        state.fields[key] = pharmacy::text(row.value(key));
    }
    state.fields["reorder_point"] = pharmacy::money(row.value("reorder_point"));
    state.fields["min_stock"] = pharmacy::money(row.value("min_stock"));
    state.fields["base_unit_name"] =
        pharmacy::text(row.value("base_unit_name"), shared_text::kPillUnit);
    state.fields["strip_unit_name"] =
        pharmacy::text(row.value("strip_unit_name"), shared_text::kStripUnit);
    state.fields["box_unit_name"] =
        pharmacy::text(row.value("box_unit_name"), shared_text::kBoxUnit);
    // Falls back from the card to the item, then to 1: with units_per_strip 0 and
    // pieces_per_carton 30 the field starts at 30, and with both 0 it starts at 1.
    const double perStrip = pharmacy::num(row.value("units_per_strip"));
    const double carton = pharmacy::num(row.value("pieces_per_carton"));
    state.fields["units_per_strip"] =
        pharmacy::money(perStrip > 0 ? perStrip : (carton > 0 ? carton : 1.0));
    const double strips = pharmacy::num(row.value("strips_per_box"));
    state.fields["strips_per_box"] = pharmacy::money(strips > 0 ? strips : 1.0);
    // A box price that is not above 0 is replaced by the item's own sale price, so a new card
    // opens with the price already in use.
    const double boxPrice = pharmacy::num(row.value("sale_price_box"));
    state.fields["sale_price_box"] =
        pharmacy::money(boxPrice > 0 ? boxPrice : pharmacy::num(row.value("sale_price")));
    state.fields["sale_price_strip"] = pharmacy::money(row.value("sale_price_strip"));
    state.fields["sale_price_base"] = pharmacy::money(row.value("sale_price_base"));
    state.prescription = pharmacy::intOf(row.value("requires_prescription")) == 1;
    state.schedule = pharmacy::text(row.value("controlled_schedule"), kScheduleNone);
    // A new card skips the stored flags and keeps the struct's defaults, with all three units on
    // sale. For an existing card, base and strip sales need a stored 1.
    if (!isNew) {
        state.baseSale = pharmacy::intOf(row.value("allow_base_sale")) == 1;
        state.stripSale = pharmacy::intOf(row.value("allow_strip_sale")) == 1;
        // A box sale stays allowed unless stored as 0.
        const QVariant box = row.value("allow_box_sale");
        state.boxSale = pharmacy::text(box).isEmpty() || pharmacy::intOf(box) != 0;
    }
    state.saleUnit = unitCode(row.value("default_sale_unit"));
    state.purchaseUnit = unitCode(row.value("purchase_unit_code"));
    return state;
}

QString CardEditorState::title() const {
    return kCardTitle.arg(isNew ? kAddTitle : ui_text::kColumnEdit, itemName);
}

// Reads the name from the field being edited, with the standard unit name as fallback when it has
// no text. Any code other than BASE or STRIP gets the box label.
QString CardEditorState::saleChipLabel(const QString& code) const {
    if (code == QLatin1String("BASE")) {
        return kSell.arg(pharmacy::text(field("base_unit_name"), shared_text::kPillUnit));
    }
    if (code == QLatin1String("STRIP")) {
        return kSell.arg(pharmacy::text(field("strip_unit_name"), shared_text::kStripUnit));
    }
    return kSell.arg(pharmacy::text(field("box_unit_name"), shared_text::kBoxUnit));
}

QString CardEditorState::stockLine() const {
    // Base units in a box: 10 units per strip and 3 strips per box give 30. An emptied count field
    // should not bring the product to 0, so each factor goes through unitCount().
    const double perBox = unitCount(field("units_per_strip")) * unitCount(field("strips_per_box"));
    return kStockLine.arg(pharmacy::text(field("box_unit_name"), shared_text::kBoxUnit),
                          pharmacy::money(perBox),
                          pharmacy::text(field("base_unit_name"), shared_text::kPillUnit));
}

// Inverse of fromRow(): texts are trimmed, counts and prices parsed, and unit names given the same
// fallbacks. The item's id is not in the map; save() passes it separately.
Row CardEditorState::toCardMap() const {
    Row card;
    card.append("is_medicine", true);
    for (const char* key : {"generic_name", "active_ingredient", "strength", "dosage_form",
                            "manufacturer", "atc_code", "storage_notes", "pack_size"}) {
        card.append(key, field(key).trimmed());
    }
    // The strength is stored under two keys, so both have to be written from the same field to
    // stay equal.
    card.append("concentration", field("strength").trimmed());
    card.append("requires_prescription", prescription);
    card.append("controlled_schedule", schedule.isEmpty() ? kScheduleNone : schedule);
    card.append("reorder_point", pharmacy::typedNumber(field("reorder_point")));
    card.append("min_stock", pharmacy::typedNumber(field("min_stock")));
    card.append("base_unit_name", pharmacy::text(field("base_unit_name"), shared_text::kPillUnit));
    card.append("strip_unit_name",
                pharmacy::text(field("strip_unit_name"), shared_text::kStripUnit));
    card.append("box_unit_name", pharmacy::text(field("box_unit_name"), shared_text::kBoxUnit));
    // unitCount() here and in stockLine() keeps the saved counts equal to those behind the box
    // size shown in the dialog.
    card.append("units_per_strip", unitCount(field("units_per_strip")));
    card.append("strips_per_box", unitCount(field("strips_per_box")));
    card.append("allow_base_sale", baseSale);
    card.append("allow_strip_sale", stripSale);
    card.append("allow_box_sale", boxSale);
    for (const char* key : {"sale_price_base", "sale_price_strip", "sale_price_box"}) {
        card.append(key, pharmacy::typedNumber(field(key)));
    }
    card.append("default_sale_unit", saleUnit.isEmpty() ? kUnitBox : saleUnit);
    card.append("purchase_unit_code", purchaseUnit.isEmpty() ? kUnitBox : purchaseUnit);
    return card;
}

Rows MedicineCardsLogic::load(const QString& search, int limit) {
    // Trimmed first, so a search of blanks becomes '' and meets the ?1='' test, which lists every
    // card up to the limit.
    const QString text = search.trimmed();
    // Searching for " para " binds "para" as ?1 and "%para%" as ?2; the numbered ?2 serves all
    // four LIKE tests from one bound value.
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    return AppDatabase::instance().rawQuery(
        "SELECT p.*, i.name, i.barcode AS item_barcode, i.sale_price, i.quantity "
        "FROM pharmacy_drug_profiles p JOIN items i ON i.id=p.item_id "
        "WHERE (?1='' OR i.name LIKE ?2 OR COALESCE(p.generic_name,'') LIKE ?2 "
        "OR COALESCE(p.active_ingredient,'') LIKE ?2 OR COALESCE(i.barcode,'') LIKE ?2) "
        "ORDER BY i.name COLLATE NOCASE LIMIT ?3",
        {text, pattern, limit});
}

// The unit service reads the packing from the row, so the packing text and the stock text rest on
// the same unit names and counts.
CardLine MedicineCardsLogic::line(const Row& row) {
    const PharmacyUnitProfile profile = PharmacyUnitService::instance().fromRow(row);
    CardLine line;
    line.name = toText(row.value("name"));
    line.generic = pharmacy::text(row.value("generic_name"));
    line.strength = pharmacy::text(row.value("strength"));
    line.form = pharmacy::text(row.value("dosage_form"));
    line.packing = kPacking.arg(pharmacy::money(profile.stripsPerBox), profile.stripUnitName,
                                pharmacy::money(profile.unitsPerStrip), profile.baseUnitName);
    line.stock = profile.formatBaseStock(pharmacy::num(row.value("quantity")));
    line.prescription = pharmacy::intOf(row.value("requires_prescription")) == 1;
    line.reorder = pharmacy::money(row.value("reorder_point"));
    // The full row travels with the line because the editor needs columns that the table does not
    // show.
    line.row = row;
    return line;
}

std::vector<CardLine> MedicineCardsLogic::lines(const Rows& rows) {
    std::vector<CardLine> result;
    result.reserve(static_cast<size_t>(rows.size()));
    for (const Row& row : rows) {
        result.push_back(line(row));
    }
    return result;
}

// The left join leaves p.item_id null where no card exists. The space between name and barcode
// stops a match across the two: "Aspirin 10" with barcode "0623" is not found by "100".
Rows MedicineCardsLogic::itemsWithoutCard(const QString& filter, int limit) {
    // Searched in the database over every item without a card, so an item
    // far down the alphabet is found by typing its name or barcode.
    return AppDatabase::instance().rawQuery(
        "SELECT i.id, i.name, i.barcode, i.pieces_per_carton, i.purchase_unit_name, i.sale_price "
        "FROM items i LEFT JOIN pharmacy_drug_profiles p ON p.item_id=i.id "
        "WHERE p.item_id IS NULL AND (?1='' OR "
        "instr(lower(COALESCE(i.name,'') || ' ' || COALESCE(i.barcode,'')), lower(?1))>0) "
        "ORDER BY i.name LIMIT ?2",
        {filter, limit});
}

void MedicineCardsLogic::reload(const QString& search,
                                std::function<void(const std::vector<CardLine>&)> show,
                                std::function<void(const QString&)> fail) {
    // The search text is copied into the job, since the caller's string may be gone when the
    // worker runs. Turning rows into lines also happens there, leaving show just the finished
    // list.
    _load.run([search] { return lines(load(search)); }, std::move(show), std::move(fail));
}

void MedicineCardsLogic::searchItemsWithoutCard(const QString& filter,
                                                std::function<void(const Rows&)> show,
                                                std::function<void(const QString&)> fail) {
    // Uses its own loader, so a search in the picker does not displace a list reload that is still
    // under way.
    _pickerLoad.run([filter] { return itemsWithoutCard(filter); }, std::move(show),
                    std::move(fail));
}

// Renames the item's id and barcode to the names load() gives them, item_id and item_barcode, so
// fromRow() can read both kinds of row. The carton count and sale price are carried along for its
// fallbacks.
Row MedicineCardsLogic::newCardRow(const Row& item) {
    Row row;
    row.append("item_id", item.value("id"));
    row.append("name", item.value("name"));
    row.append("item_barcode", item.value("barcode"));
    row.append("pieces_per_carton", item.value("pieces_per_carton"));
    row.append("purchase_unit_name", item.value("purchase_unit_name"));
    row.append("sale_price", item.value("sale_price"));
    return row;
}

QString MedicineCardsLogic::addRefusal(const AppUser& user) {
    return user.hasPermission(QStringLiteral("pharmacy.create")) ? QString() : kNoAddPermission;
}

// For a new card this asks for the same permission as addRefusal() but answers with the editing
// sentence.
QString MedicineCardsLogic::editRefusal(const AppUser& user, bool isNew) {
    const QString permission =
        isNew ? QStringLiteral("pharmacy.create") : QStringLiteral("pharmacy.edit");
    return user.hasPermission(permission) ? QString() : ui_text::kNoEditRight;
}

void MedicineCardsLogic::save(const CardEditorState& state) {
    PharmacyMedicineCardService::instance().saveMedicineProfile(state.itemId, state.toCardMap());
}

}  // namespace wexa
