/*
 * Holds the draft of one purchase invoice and turns the user's steps into line changes, dialogs
 * and one save request. An item reaches a line through applyItemToRow(), whether scanned, picked,
 * corrected or newly created. Texts stay as typed and are parsed when totals or a request need
 * them, and only lines that pass valid() count there. Changes are reported as flags through
 * changed(). save() checks the draft, asks how to save and passes the request to the base class;
 * once stored, the draft is emptied and the lists are read again.
 */
#include "screens/invoices/purchases/purchase_invoice_logic.h"

#include "access/access_texts.h"
#include "db/app_database.h"
#include "db/sql_executor.h"
#include "invoicing/invoice_texts.h"
#include "invoicing/item_quick_edit_service.h"
#include "invoicing/item_search.h"
#include "invoicing/local_medicine_ai_service.h"
#include "invoicing/pharmacy_medicine_card_service.h"
#include "invoicing/pharmacy_unit_service.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "screens/invoices/purchases/purchase_texts.h"
#include "screens/invoices/shared/bank_account_choice.h"
#include "screens/invoices/shared/invoice_draft_texts.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "support/errors.h"
#include "support/logging.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "support/values.h"
#include "ui/ui_texts.h"

#include <qnamespace.h>
#include <QDateTime>

#include <algorithm>
#include <map>
#include <memory>

namespace wexa::purchase {

using sales::money;
using sales::num;
using sales::wholeNumber;

namespace {

// These two keys travel inside an item row but are no columns of the items table; storeNewItem()
// takes them out before the write.
const QString kBatchDefaults = QStringLiteral("_purchase_batch_defaults");
const QString kProfile = QStringLiteral("_pharmacy_profile");

// 0 stands for no id, which the code below tests with `>= 1` or `<= 0`.
qint64 idOf(const Row& row) {
    return toInt(row.value(QStringLiteral("id")), 0);
}

// The nested maps of an item row (batch defaults, medicine card) are Rows.
bool isMap(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<Row>();
}

// An absent value has another metatype, so it gives an empty row and the reads from it fall back
// to their defaults.
Row mapValue(const QVariant& value) {
    return isMap(value) ? value.value<Row>() : Row();
}

ItemQuery anyItems(const QString& filter, int limit) {
    return {false, false, filter, limit};
}

}  // namespace

// ---------------------------------------------------------------------------

std::optional<Row> purchaseItemById(qint64 id) {
    // The LEFT JOIN keeps items that have no medicine card. COALESCE over NULLIF treats an empty
    // text or a zero count like a missing one, so the counts are not 0 and the names not blank: a
    // box name is taken from the card, then from the item's purchase unit, then from the default.
    // Without a card, sale by box is on and the other two are off. The card's sale prices stay
    // NULL when missing, so they can be told from a price of 0. The bound values follow the order
    // ?1 to ?4.
    const Rows rows = AppDatabase::instance().db().rawQuery(
        QStringLiteral(
            "SELECT i.*, COALESCE(p.is_medicine,0) AS ph_is_medicine, "
            "COALESCE(NULLIF(p.base_unit_name,''),?1) AS ph_base_unit_name, "
            "COALESCE(NULLIF(p.strip_unit_name,''),?2) AS ph_strip_unit_name, "
            "COALESCE(NULLIF(p.box_unit_name,''),COALESCE(NULLIF(i.purchase_unit_name,''),?3)) "
            "AS ph_box_unit_name, "
            "COALESCE(NULLIF(p.units_per_strip,0),1) AS ph_units_per_strip, "
            "COALESCE(NULLIF(p.strips_per_box,0),1) AS ph_strips_per_box, "
            "COALESCE(p.allow_base_sale,0) AS ph_allow_base_sale, "
            "COALESCE(p.allow_strip_sale,0) AS ph_allow_strip_sale, "
            "COALESCE(p.allow_box_sale,1) AS ph_allow_box_sale, "
            "p.sale_price_base AS ph_sale_price_base, p.sale_price_strip AS ph_sale_price_strip, "
            "p.sale_price_box AS ph_sale_price_box, "
            "COALESCE(NULLIF(p.default_sale_unit,''),'BOX') AS ph_default_sale_unit, "
            "COALESCE(NULLIF(p.purchase_unit_code,''),'BOX') AS ph_purchase_unit_code "
            "FROM items i LEFT JOIN pharmacy_drug_profiles p ON p.item_id=i.id "
            "WHERE i.id=?4 LIMIT 1"),
        {shared_text::kPillUnit, purchase_text::kStripUnit, purchase_text::kBoxUnit, id});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

// ---------------------------------------------------------------------------

PurchaseInvoiceLogic::PurchaseInvoiceLogic(AppUser user, PurchaseDialogs& dialogs,
                                           std::optional<qint64> initialSupplierId,
                                           QString initialSupplierName)
    : InvoiceEntryLogic(
          {QStringLiteral("purchase_invoices"), purchase_text::kSaveFailed,
           purchase_text::kSavedPrefix, QStringLiteral("purchase.create"),
           ui_text::kNoPurchaseCreate, false, AccountsChanged, FieldsChanged, SavingChanged, 240,
           160, 560},
          [this](int changes) { changed(changes); },
          [](const PurchaseInvoiceRequest& request) {
              return InvoiceService::instance().savePurchaseInvoice(request);
          }),
      _user(std::move(user)),
      _dialogs(dialogs),
      _initialSupplier{initialSupplierId, std::move(initialSupplierName)},
      _date(todayText()),
      _lines{PurchaseLine()},
      _clock([] { return QDateTime::currentMSecsSinceEpoch(); }) {}

// The base class receives this method as its callback too, so its changes and those made here
// reach the same observer. No observer needs to be set.
void PurchaseInvoiceLogic::changed(int changes) {
    if (onChanged)
        onChanged(changes);
}

// Both reads go into locals before a member is touched, so a failure in the second leaves the
// suppliers and accounts on screen as they were. The failure is logged and returned as false,
// without a notice.
bool PurchaseInvoiceLogic::reload() {
    Rows suppliers;
    EntryLists lists;
    try {
        suppliers = sales::listPartiesByName(QStringLiteral("suppliers"));
        lists = readEntryLists();
    } catch (const std::exception& error) {
        qCWarning(lcScreens).noquote()
            << "the purchase screen could not load; the lists shown are kept:" << error.what();
        return false;
    }
    _suppliers = suppliers;
    applyEntryLists(lists);
    // The shown supplier text is replaced only when a party comes back; otherwise it stays.
    if (const auto initial = sales::refreshParty(suppliers, _selectedSupplier, _initialSupplier))
        _supplierText = _initialSupplier.textFor(*initial);
    changed(SupplierChanged | AccountsChanged | NumberChanged | TotalsChanged);
    return true;
}

// --- lines ----------------------------------------------------------------

void PurchaseInvoiceLogic::applyItemToRow(int index, const Row& item) {
    if (index < 0 || index >= _lines.size())
        return;
    const qint64 id = idOf(item);
    const qint64 now = _clock();
    // The same item within 200 ms is taken as one scan sent twice. Applied at 1000, it is dropped
    // at 1150 and accepted at 1200. The row is not compared, so this also holds for another line.
    // Items without an id pass.
    if (id >= 1 && id == _lastAppliedItemId && now - _lastAppliedAt < 200)
        return;
    _lastAppliedItemId = id;
    _lastAppliedAt = now;
    const QVariant defaultsValue = item.value(kBatchDefaults);
    const bool hasDefaults = isMap(defaultsValue);
    const Row defaults = mapValue(defaultsValue);

    PurchaseLine& line = _lines[index];
    line.itemId = id;
    line.itemName = toText(item.value(QStringLiteral("name")));
    line.nameText = line.itemName;
    const QVariant type = item.value(QStringLiteral("item_type"));
    // A missing type counts as SALE, which also decides below whether the sale price can be
    // edited.
    line.itemType = type.isNull() || !type.isValid() ? QStringLiteral("SALE") : toText(type);
    const qint64 store = toInt(item.value(QStringLiteral("store_id")), 0);
    line.storeId = store > 0 ? store : 1;
    // The options are stored with the line because changeLineUnit() later finds the chosen code
    // among them.
    line.unitOptions = purchaseUnitOptions(item);
    line.applyUnit(defaultPurchaseUnit(item));
    // The column comes from the joined medicine card; a row without it counts as not tracked.
    line.isTracked = toInt(item.value(QStringLiteral("ph_is_medicine")), 0) == 1;
    // Items the counter does not sell keep their price: a purchase must never
    // store a sale price of nothing for them.
    line.salePriceEditable = isSaleType(line.itemType);
    line.salePriceText = money(num(item.value(QStringLiteral("sale_price"))));
    // Batch defaults come with an item just created. They replace the lot and both dates, even by
    // empty texts, but the quantity only when theirs is above 0. Without them, a quantity above 0
    // already typed is kept, and an empty or zero one becomes 1.
    if (hasDefaults) {
        const double quantity = num(defaults.value(QStringLiteral("quantity")));
        if (quantity > 0)
            line.qtyText = money(quantity);
        line.lotText = toText(defaults.value(QStringLiteral("lot_number")));
        line.mfgDateText = toText(defaults.value(QStringLiteral("manufacture_date")));
        line.expiryText = toText(defaults.value(QStringLiteral("expiry_date")));
    } else if (!(num(line.qtyText) > 0)) {
        line.qtyText = QStringLiteral("1");
    }
    // What was typed before the item was chosen would be saved without a
    // batch: it is cleared, and the user told why.
    const bool lotDropped = !line.keepsLot() && line.hasLotText();
    // `lotDropped` is worked out before this clearing, since afterwards there would be no text
    // left to find.
    if (!line.keepsLot()) {
        line.lotText.clear();
        line.mfgDateText.clear();
        line.expiryText.clear();
    }
    _activeRow = index;
    // Filling the last line adds an empty one, so the next item has a place. The append can move
    // the list's storage, so `line` must not be used after it.
    if (index == _lines.size() - 1 && !line.itemName.trimmed().isEmpty())
        _lines.append(PurchaseLine());
    // The notice comes after the change is reported, when the line already shows the cleared
    // fields.
    changed(LinesChanged | TotalsChanged);
    if (lotDropped)
        notice(purchase_text::kLotClearedNotice);
}

// Nothing is returned both for a cancelled picker and for a failed first read; the failure has
// been shown by then, so callers simply stop.
std::optional<Row> PurchaseInvoiceLogic::chooseItem(const QString& keyword) {
    Rows rows;
    try {
        rows = listItems(anyItems(keyword, 100));
    } catch (const std::exception& error) {
        notice(userText(error));
        return std::nullopt;
    }
    // Each text typed is looked up among all the items, not among the
    // hundred the search opened with.
    return _dialogs.pickItem(
        rows, keyword, [this] { return addNewItem(); },
        [](const QString& typed) { return listItems(anyItems(typed.trimmed(), 100)); });
}

// A blank keyword falls back to the name text of the line, so the picker opens on what the user
// typed there. applyItemToRow() tests the index again, which covers lines changed while the dialog
// was open.
void PurchaseInvoiceLogic::openItemDialogForRow(int index, const QString& keyword) {
    if (index < 0 || index >= _lines.size())
        return;
    _activeRow = index;
    QString word = keyword;
    if (word.trimmed().isEmpty())
        word = _lines[index].nameText;
    const std::optional<Row> row = chooseItem(word.trimmed());
    if (row)
        applyItemToRow(index, *row);
}

void PurchaseInvoiceLogic::setActiveRow(int index) {
    if (index >= 0 && index < _lines.size())
        _activeRow = index;
}

// The query supplies up to 80 candidates and the loop keeps those whose trimmed barcode equals the
// code exactly, letter case included. A blank code returns nothing at once, so it cannot match
// items without a barcode.
Rows PurchaseInvoiceLogic::exactBarcodeRows(const QString& typed) const {
    const QString code = typed.trimmed();
    if (code.isEmpty())
        return {};
    Rows exact;
    for (const Row& row : itemsWithTrimmedBarcode(anyItems({}, 80), code))
        if (toText(row.value(QStringLiteral("barcode"))).trimmed() == code)
            exact.append(row);
    return exact;
}

// Finds the line for the next item: the active one if it is empty, else the first empty one from
// the top, else a new one at the end. The active line counts as empty when either its id or its
// name is missing, the others only when both are. `_activeRow` is left alone; applyItemToRow()
// sets it.
int PurchaseInvoiceLogic::targetRow() {
    const auto empty = [](const PurchaseLine& line) {
        return line.itemId <= 0 || line.itemName.isEmpty();
    };
    if (_activeRow >= 0 && _activeRow < _lines.size() && empty(_lines[_activeRow]))
        return _activeRow;
    for (int i = 0; i < _lines.size(); ++i)
        if (_lines[i].itemId <= 0 && _lines[i].itemName.isEmpty())
            return i;
    _lines.append(PurchaseLine());
    changed(LinesChanged);
    return static_cast<int>(_lines.size()) - 1;
}

// Tries the typed text as a barcode, then opens the picker with it. The search text is cleared
// only once an item is found, so a failure or a cancelled picker leaves it for correction.
void PurchaseInvoiceLogic::quickAddItem() {
    const QString typed = _quickSearch.trimmed();
    if (!typed.isEmpty()) {
        // The exact barcode first: a scanned code must not land on an item
        // whose name merely contains its digits.
        Rows matches;
        try {
            matches = exactBarcodeRows(typed);
        } catch (const std::exception& error) {
            notice(userText(error));
            return;
        }
        // With two items under one code there is no telling which was scanned, so neither is added
        // and the user is told.
        if (matches.size() > 1) {
            notice(purchase_text::kBarcodeShared.arg(typed));
            return;
        }
        if (matches.size() == 1) {
            const int target = targetRow();
            _quickSearch.clear();
            applyItemToRow(target, matches.first());
            changed(FieldsChanged);
            return;
        }
    }
    // Reached with a blank text or one that is no known barcode. The line is fixed before the
    // picker opens, so an item chosen later goes to the line that was free at the start.
    const int target = targetRow();
    const std::optional<Row> row = chooseItem(typed);
    if (!row)
        return;
    _quickSearch.clear();
    applyItemToRow(target, *row);
    changed(FieldsChanged);
}

// An empty code, the current code and a code outside the line's options change nothing and report
// nothing.
void PurchaseInvoiceLogic::changeLineUnit(int index, const QString& code) {
    if (index < 0 || index >= _lines.size() || code.isEmpty() || code == _lines[index].unitCode)
        return;
    for (const InvoiceUnitOption& option : _lines[index].unitOptions) {
        if (option.code == code) {
            // The option belongs to the line being changed, so the loop is left right after it is
            // applied.
            _lines[index].applyUnit(option);
            changed(LinesChanged | TotalsChanged);
            return;
        }
    }
}

void PurchaseInvoiceLogic::stepQuantity(int index, int delta) {
    if (index < 0 || index >= _lines.size())
        return;
    // Stops at 0: a quantity of 2 with a step of -3 gives 0, not -1. A text that num() reads as 0
    // starts counting from there.
    const double value = std::max(num(_lines[index].qtyText) + delta, 0.0);
    _lines[index].qtyText = money(value);
    changed(LinesChanged | TotalsChanged);
}

void PurchaseInvoiceLogic::addRow() {
    _lines.append(PurchaseLine());
    _activeRow = static_cast<int>(_lines.size()) - 1;
    changed(LinesChanged);
}

// Asks before deleting, with the item name or a general label for an empty line in the question.
void PurchaseInvoiceLogic::deleteRow(int index) {
    if (index < 0 || index >= _lines.size())
        return;
    QString label = _lines[index].itemName.trimmed();
    if (label.isEmpty())
        label = purchase_text::kCurrentLine;
    if (!_dialogs.confirm(purchase_text::kDeleteLineTitle,
                          purchase_text::kDeleteLineMessage.arg(label),
                          purchase_text::kDeleteLineLabel, true))
        return;
    // The index is tested again because the lines may have changed while the question was open.
    if (index >= _lines.size())
        return;
    // The last remaining line is emptied and not removed, so the list keeps at least one line to
    // type in.
    if (_lines.size() < 2)
        _lines[index].clear();
    else
        _lines.removeAt(index);
    // Brings the active row back into the list: with three lines and row 2 active, deleting row 2
    // leaves two lines and makes row 1 active.
    if (_activeRow > _lines.size() - 1)
        _activeRow = static_cast<int>(_lines.size()) - 1;
    if (_activeRow < 0)
        _activeRow = 0;
    changed(LinesChanged | TotalsChanged);
}

bool PurchaseInvoiceLogic::mayEditItems() const {
    return _user.hasPermission(QStringLiteral("inventory.edit"));
}

// Corrects the stored card of the line's item and applies the result to the line. The card is read
// fresh from the database, since the line holds only part of it. The checks run from cheap to
// costly: index, item, permission, then the read.
void PurchaseInvoiceLogic::editItem(int index) {
    if (index < 0 || index >= _lines.size())
        return;
    if (_lines[index].itemId <= 0) {
        notice(purchase_text::kChooseItemFirst);
        return;
    }
    if (!mayEditItems()) {
        notice(access_text::kNoPermission.arg(QStringLiteral("inventory.edit")));
        return;
    }
    // The id is copied so that the write and the reading back concern the same item even if the
    // line changes while the form is open.
    const qint64 itemId = _lines[index].itemId;
    std::optional<Row> stored;
    try {
        stored = ItemQuickEditService::instance().itemRow(itemId);
    } catch (const std::exception& error) {
        notice(userText(error));
        return;
    }
    if (!stored) {
        notice(purchase_text::kItemCardMissing);
        return;
    }
    // The write is the form's save: a duplicate barcode or a refused write
    // keeps the form open with what was typed, the refusal shown over it.
    const bool saved =
        _dialogs.quickEditItem(*stored, [this, itemId](const Row& edited) -> QuickEditSaved {
            try {
                const ItemQuickEditService::Outcome outcome =
                    ItemQuickEditService::instance().updateItem(itemId, edited);
                // Another item already has this barcode. The notice gives that item's name, or its
                // id when the name is null, and the returned column sends the focus to the barcode
                // field.
                if (outcome.barcodeOwner) {
                    const QVariant name = outcome.barcodeOwner->value(QStringLiteral("name"));
                    notice(purchase_text::kBarcodeUsed.arg(
                        name.isNull() ? QString::number(idOf(*outcome.barcodeOwner))
                                      : toText(name)));
                    return {false, QStringLiteral("barcode")};
                }
                return {true, {}};
            } catch (const std::exception& error) {
                // The exception is caught inside the callback so that it does not pass through the
                // dialog. No column is named, because the error does not tell which field is at
                // fault.
                notice(userText(error));
                return {false, {}};
            }
        });
    if (!saved)
        return;
    try {
        // The item is read again with the joined card columns that applyItemToRow() expects. It
        // may be gone by now, or the line removed; then the correction stays stored and no line is
        // touched.
        const std::optional<Row> fresh = purchaseItemById(itemId);
        if (!fresh || index >= _lines.size())
            return;
        // The guard is for doubled scans; a corrected card is always applied.
        _lastAppliedItemId = 0;
        applyItemToRow(index, *fresh);
        notice(purchase_text::kItemUpdated);
    } catch (const std::exception& error) {
        notice(userText(error));
    }
}

// Gives the row of a newly stored medicine, or nothing when a permission is missing or the form
// ends without a save.
std::optional<Row> PurchaseInvoiceLogic::addNewItem() {
    // Both permissions before the form, so nobody fills it in for nothing.
    for (const char* permission : {"inventory.create", "pharmacy.edit"}) {
        if (!_user.hasPermission(QString::fromLatin1(permission))) {
            notice(access_text::kNoPermission.arg(QString::fromLatin1(permission)));
            return std::nullopt;
        }
    }
    // A declined confirmation or a refused write keeps the form open with
    // what was typed.
    std::optional<Row> stored;
    // The form's own answer is not needed, as `stored` is set only by a successful write. It is
    // captured by reference, so the callback must not be kept beyond this call.
    _dialogs.fillNewMedicine([this, &stored](const Row& result) {
        if (!_dialogs.confirm(purchase_text::kConfirmAddTitle, purchase_text::kConfirmAddMessage,
                              ui_text::kAddConfirm, false))
            return false;
        try {
            stored = storeNewItem(result);
            return true;
        } catch (const std::exception& error) {
            notice(userText(error));
            return false;
        }
    });
    return stored;
}

// Only a failure to create the item and its card may leave this method. From then on the item
// exists, and an exception would keep the form open, where a second confirmation would create it
// again. The later steps therefore log their errors and go on.
std::optional<Row> PurchaseInvoiceLogic::storeNewItem(const Row& result) {
    Row values = result;
    const Row profile = mapValue(values.value(kProfile));
    const Row defaults = mapValue(values.value(kBatchDefaults));
    // The nested rows are taken out because they are no columns to write. The item starts with a
    // quantity of 0; the typed one stays in `defaults` and becomes the quantity of the line.
    values.remove(kProfile);
    values.remove(kBatchDefaults);
    values.set(QStringLiteral("quantity"), 0);

    // The item and its card are one write: an item without its card would
    // sell by the wrong units.
    const qint64 id = PharmacyMedicineCardService::instance().createItemWithCard(values, profile);
    try {
        const QVariant manual = profile.value(QStringLiteral("ai_manual_override"));
        // The manual flag counts only when the profile holds a real bool that is true; a missing
        // value or another type is passed as false.
        LocalMedicineAiService::instance().learn(
            toText(profile.value(QStringLiteral("active_ingredient"))),
            manual.typeId() == QMetaType::Bool && manual.toBool(),
            toText(values.value(QStringLiteral("name"))));
    } catch (const std::exception& error) {
        // The item is stored; only the suggestion misses this pair.
        qCWarning(lcScreens).noquote() << "the new medicine was not learned:" << error.what();
    }
    std::optional<Row> row;
    try {
        row = purchaseItemById(id);
    } catch (const std::exception& error) {
        qCWarning(lcScreens).noquote() << "the new item could not be read back:" << error.what();
    }
    reload();
    Row chosen = row.value_or(Row());
    // The item could not be read back, so the row is put together from its new id and the values
    // just written. It lacks the joined card columns, and applyItemToRow() uses its fallbacks for
    // those it reads itself.
    if (!row) {
        chosen.append(QStringLiteral("id"), id);
        for (int i = 0; i < values.size(); ++i)
            chosen.append(values.columnAt(i), values.valueAt(i));
    }
    // The defaults were removed for the write and are put back here, so the line receives the
    // typed quantity, lot and dates.
    chosen.set(kBatchDefaults, QVariant::fromValue(defaults));
    return chosen;
}

// Changes the typed text only; the chosen item and its name stay. The text later serves as the
// keyword when the picker is opened for this line.
void PurchaseInvoiceLogic::setLineName(int index, const QString& value) {
    if (index >= 0 && index < _lines.size())
        _lines[index].nameText = value;
}

// The text is kept as typed, so a half-written number is not reformatted under the cursor. The
// totals are told to recompute.
void PurchaseInvoiceLogic::setLineQuantity(int index, const QString& value) {
    if (index < 0 || index >= _lines.size())
        return;
    _lines[index].qtyText = value;
    changed(TotalsChanged);
}

void PurchaseInvoiceLogic::setLinePrice(int index, const QString& value) {
    if (index < 0 || index >= _lines.size())
        return;
    _lines[index].priceText = value;
    changed(TotalsChanged);
}

// A line whose item the counter does not sell ignores the text and keeps the stored price. The
// sale price is not part of the purchase totals, so nothing is reported.
void PurchaseInvoiceLogic::setLineSalePrice(int index, const QString& value) {
    if (index < 0 || index >= _lines.size() || !_lines[index].salePriceEditable)
        return;
    _lines[index].salePriceText = value;
}

// Like the two dates below, the lot does not affect the totals and is stored without a report. The
// dates are checked only in dateRefusal(), when saving.
void PurchaseInvoiceLogic::setLineLot(int index, const QString& value) {
    if (index >= 0 && index < _lines.size())
        _lines[index].lotText = value;
}

void PurchaseInvoiceLogic::setLineMfgDate(int index, const QString& value) {
    if (index >= 0 && index < _lines.size())
        _lines[index].mfgDateText = value;
}

void PurchaseInvoiceLogic::setLineExpiry(int index, const QString& value) {
    if (index >= 0 && index < _lines.size())
        _lines[index].expiryText = value;
}

// --- invoice fields ---------------------------------------------------------

void PurchaseInvoiceLogic::setDiscount(const QString& value) {
    _discount = value;
    changed(TotalsChanged);
}

void PurchaseInvoiceLogic::setTax(const QString& value) {
    _tax = value;
    changed(TotalsChanged);
}

void PurchaseInvoiceLogic::setCash(const QString& value) {
    _cash = value;
    changed(TotalsChanged);
}

void PurchaseInvoiceLogic::setBank(const QString& value) {
    _bank = value;
    changed(TotalsChanged);
}

// Returns copies, so save() goes on with the lines it has checked, whatever happens to the draft
// while its dialog is open.
QList<PurchaseLine> PurchaseInvoiceLogic::validLines() const {
    QList<PurchaseLine> valid;
    for (const PurchaseLine& line : _lines)
        if (line.valid())
            valid.append(line);
    return valid;
}

// Uses the same test as validLines(), so the sum matches the lines that are saved and printed.
double PurchaseInvoiceLogic::subtotal() const {
    double sum = 0;
    for (const PurchaseLine& line : _lines)
        if (line.valid())
            sum += line.total();
    return sum;
}

// The discount is taken off and the tax added as plain amounts. 100 - 10 + 5 gives 95; 100 - 120 +
// 5 would be -15 and gives 0.
double PurchaseInvoiceLogic::total() const {
    return std::max(subtotal() - num(_discount) + num(_tax), 0.0);
}

double PurchaseInvoiceLogic::paid() const {
    return num(_cash) + num(_bank);
}

// Paying more than the total leaves 0, not a negative rest; save() tests the overpayment itself.
double PurchaseInvoiceLogic::remaining() const {
    return std::max(total() - paid(), 0.0);
}

void PurchaseInvoiceLogic::pickSupplier() {
    const std::optional<Row> row =
        pickParty(_suppliers, [this] { return _dialogs.pickSupplier(_suppliers); });
    if (!row)
        return;
    _selectedSupplier = row;
    _supplierText = toText(row->value(QStringLiteral("name")));
    changed(SupplierChanged);
}

void PurchaseInvoiceLogic::clearSupplier() {
    _selectedSupplier.reset();
    _supplierText.clear();
    changed(SupplierChanged);
}

// Adds the new supplier and selects it at once. The list is rebuilt without an older entry of the
// same id, so the supplier does not appear twice.
void PurchaseInvoiceLogic::addSupplier() {
    const std::optional<Row> row =
        sales::quickAddParty(sales::PartyKind::Supplier, _user, _dialogs,
                             [this](const QString& failure) { notice(failure); });
    if (!row)
        return;
    // First in the list, so the picker shows it even past the first 300 by name.
    const qint64 id = idOf(*row);
    Rows suppliers{*row};
    for (const Row& other : std::as_const(_suppliers))
        if (idOf(other) != id)
            suppliers.append(other);
    _suppliers = suppliers;
    _selectedSupplier = row;
    _supplierText = toText(row->value(QStringLiteral("name")));
    changed(SupplierChanged);
}

void PurchaseInvoiceLogic::addBankAccount() {
    const std::optional<PaymentAccountOption> option = sales::showCreateBankAccountDialog(
        _user, _dialogs, [this](const QString& failure) { notice(failure); });
    if (!option)
        return;
    // The change is reported only when the new account could be chosen.
    if (chooseNewBankAccount(option->accountId))
        changed(AccountsChanged | TotalsChanged);
}

bool PurchaseInvoiceLogic::mayAddBankAccount() const {
    return PaymentAccountsService::canManage(_user);
}

// Empties the draft without asking; confirmNewInvoice() is the variant that asks. The empty fields
// are reported before reload(), so a failed read still leaves an empty draft on screen.
void PurchaseInvoiceLogic::newInvoice() {
    _lines = {PurchaseLine()};
    _activeRow = 0;
    _selectedSupplier.reset();
    _supplierText.clear();
    _date = todayText();
    _discount = _tax = _cash = _bank = QStringLiteral("0");
    _reference.clear();
    _notes.clear();
    _quickSearch.clear();
    changed(LinesChanged | TotalsChanged | SupplierChanged | FieldsChanged);
    reload();
}

// Asks only when there is something to lose: a valid line, a supplier, or an amount in cash or
// bank. Half-filled lines, the discount, the tax and the notes do not count.
void PurchaseInvoiceLogic::confirmNewInvoice() {
    const bool content =
        !validLines().isEmpty() || _selectedSupplier || num(_cash) > 0 || num(_bank) > 0;
    if (content &&
        !_dialogs.confirm(purchase_text::kConfirmNewTitle, purchase_text::kConfirmNewMessage,
                          purchase_text::kConfirmNewLabel, true))
        return;
    newInvoice();
}

// The bank amount is set to zero so that both together equal the total. FieldsChanged is reported
// too, because here the code and not the user changed the texts in the fields.
void PurchaseInvoiceLogic::fillCashExact() {
    _cash = money(total());
    _bank = QStringLiteral("0.00");
    changed(TotalsChanged | FieldsChanged);
    focusItemSearch();
}

void PurchaseInvoiceLogic::fillBankExact() {
    _bank = money(total());
    _cash = QStringLiteral("0.00");
    changed(TotalsChanged | FieldsChanged);
}

// Writes the draft as plain text, one entry per row, with the valid lines as comma-separated
// values. The figures come from the same methods that feed the screen and the save.
QString PurchaseInvoiceLogic::draftText() const {
    QStringList out;
    out << shared_text::kPurchaseInvoiceNumberPrefix + QString::number(nextNumber());
    QString supplier = _supplierText;
    // The name of the chosen supplier wins over the shown text, unless it is missing or null.
    if (_selectedSupplier && !_selectedSupplier->value(QStringLiteral("name")).isNull() &&
        _selectedSupplier->value(QStringLiteral("name")).isValid())
        supplier = toText(_selectedSupplier->value(QStringLiteral("name")));
    out << purchase_text::kDraftSupplier.arg(supplier);
    out << purchase_text::kDraftDate + _date;
    out << purchase_text::kDraftHeader;
    for (const PurchaseLine& line : _lines) {
        if (!line.valid())
            continue;
        QString name = line.itemName;
        // A comma in the name would start a new column, so it becomes a blank: "Syrup,100" is
        // written as "Syrup 100".
        name.replace(QLatin1Char(','), QLatin1Char(' '));
        out << QStringList{name, line.qtyText, line.priceText, money(line.total())}.join(
            QLatin1Char(','));
    }
    out << invoice_draft_text::kDraftSubtotal + money(subtotal());
    out << invoice_draft_text::kDraftDiscount + money(num(_discount));
    out << invoice_draft_text::kDraftTax + money(num(_tax));
    out << invoice_draft_text::kDraftTotal + money(total());
    out << invoice_draft_text::kDraftCash + money(num(_cash));
    out << invoice_draft_text::kDraftBank + money(num(_bank));
    // The account is listed only when a bank amount is really paid; a dash stands for an account
    // not chosen yet.
    if (isAboveCent(num(_bank))) {
        const std::optional<PaymentAccountOption> account = selectedBankAccount();
        out << invoice_draft_text::kDraftBankAccount +
                   (account ? account->name : purchase_text::kDash);
    }
    out << invoice_draft_text::kDraftRemaining + money(remaining());
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// --- saving -----------------------------------------------------------------

QString PurchaseInvoiceLogic::dateRefusal() const {
    // An empty date passes, since save() puts today's date in its place. Of the lines only the
    // valid ones are checked, in order and with the expiry before the manufacture date, and the
    // first fault found is returned.
    if (!_date.trimmed().isEmpty() && !parseTypedDate(_date))
        return invoice_text::kInvalidPurchaseDate;
    for (const PurchaseLine& line : _lines) {
        if (!line.valid())
            continue;
        if (!line.expiryText.trimmed().isEmpty() && !parseTypedDate(line.expiryText))
            return invoice_text::kInvalidExpiryDate.arg(line.itemName);
        if (!line.mfgDateText.trimmed().isEmpty() && !parseTypedDate(line.mfgDateText))
            return invoice_text::kInvalidManufactureDate.arg(line.itemName);
    }
    return {};
}

// Each check shows its own notice and ends the attempt with the draft unchanged: supplier, lines,
// paying account, overpayment, dates. The choice of how to save comes after them, so the user
// answers it only for a draft that has passed, and nothing is written before that.
void PurchaseInvoiceLogic::save() {
    if (!mayStartSave(_user))
        return;
    if (!_selectedSupplier) {
        notice(purchase_text::kChooseSupplierFirst);
        return;
    }
    const QList<PurchaseLine> valid = validLines();
    if (valid.isEmpty()) {
        notice(purchase_text::kNoLines);
        return;
    }
    const std::optional<PaymentAccountOption> bankAccount = selectedBankAccount();
    // An account is required only when the bank amount is above a cent, so a zero in that field
    // needs none.
    if (isAboveCent(num(_bank)) && !bankAccount) {
        notice(shared_text::kChoosePayingBank);
        return;
    }
    // A negative amount counts as 0: with cash -5 and bank 100 the check below compares 100, not
    // 95.
    const double cash = std::max(num(_cash), 0.0);
    const double bank = std::max(num(_bank), 0.0);
    const double invoiceTotal = total();
    // The posting's own rule, so the screen never lets through what the save refuses.
    if (exceedsByMoreThanCent(cash + bank, invoiceTotal)) {
        notice(purchase_text::kOverpaid);
        return;
    }
    // A typed date that is no date is refused here, naming the line, before
    // the user is asked anything.
    if (const QString refusal = dateRefusal(); !refusal.isEmpty()) {
        notice(purchase_text::kSaveFailed + refusal);
        return;
    }
    // The question runs through `_save`, which is busy meanwhile, so handleKey() does not start a
    // second save or empty the draft behind the dialog.
    const std::optional<SaveChoice> choice = _save.ask<std::optional<SaveChoice>>(
        [this] { return _dialogs.chooseSave(purchase_text::kDocumentLabel); });
    if (!choice)
        return;

    // The values for printing are collected before the save, because the draft they come from is
    // emptied afterwards. The number is the expected next one; the print callback passes the
    // stored identity to stored() before printing.
    SavedInvoice prepared;
    prepared.number = QString::number(nextNumber());
    prepared.date = _date.trimmed().isEmpty() ? todayText() : _date.trimmed();
    prepared.total = invoiceTotal;
    prepared.snapshot = printSnapshot();

    PurchaseInvoiceRequest request;
    for (const PurchaseLine& line : valid)
        request.lines.append(line.toInvoiceLine());
    // The printed invoice takes the very lines of the request, so both hold the same units,
    // quantities and prices.
    prepared.lines = request.lines;
    request.supplierId = idOf(*_selectedSupplier);
    request.date = prepared.date;
    request.cash = cash;
    request.bank = bank;
    request.discountAmount = num(_discount);
    request.tax = num(_tax);
    fillPaymentAccounts(request, bankAccount);
    request.transferReference = _reference.trimmed();
    request.matchingNotes = _notes.trimmed();
    request.userId = _user.id;

    // `prepared` is captured by value, so printing depends neither on this call's locals nor on
    // the draft that afterSave() clears.
    runSave(request, {*choice, prepared.shown(),
                      [this, prepared](const sales::SavedIdentity& stored) {
                          return _dialogs.print(prepared.stored(stored));
                      },
                      [this](const sales::SavedIdentity&) { afterSave(); }});
}

// The draft is emptied first: a failed reading of the lists is only logged and so cannot leave the
// saved lines on screen.
void PurchaseInvoiceLogic::afterSave() {
    newInvoice();
    refreshAfterSave();
    // The next delivery starts at the item search, not in a field of the
    // draft just emptied (a scan there would land in the cash).
    focusItemSearch();
}

// Reads the live draft, so it must be called before the draft is emptied. Date and supplier follow
// the rules used elsewhere: today for a blank date, and the shown text when no supplier name is
// known.
receipt::InvoicePrintSnapshot PurchaseInvoiceLogic::printSnapshot() const {
    receipt::InvoicePrintSnapshot s;
    s.isSales = false;
    s.invoiceNumber = QString::number(nextNumber());
    s.dateText = _date.trimmed().isEmpty() ? todayText() : _date.trimmed();
    const QVariant name =
        _selectedSupplier ? _selectedSupplier->value(QStringLiteral("name")) : QVariant();
    s.partyName = name.isNull() ? _supplierText : toText(name);
    if (const auto bank = selectedBankAccount())
        s.bankAccountName = bank->name;
    s.transferReference = _reference.trimmed();
    s.notes = _notes.trimmed();
    // Lines that are not saved are not printed either. Quantity and price are parsed here from the
    // typed texts.
    for (const PurchaseLine& line : validLines())
        s.lines << receipt::printLine(line.itemName, line.unitName, num(line.qtyText),
                                      num(line.priceText));
    s.subtotal = subtotal();
    s.discount = num(_discount);
    s.tax = num(_tax);
    s.total = total();
    s.paidCash = num(_cash);
    s.paidBank = num(_bank);
    s.remaining = remaining();
    s.pharmacyName = receipt::boundPharmacyName();
    return s;
}

// The number is read and reported before the suppliers, so a failure in the second read does not
// hold back the new number. The invoice is stored by now, so an error is logged and not shown as a
// failed save.
void PurchaseInvoiceLogic::refreshAfterSave() {
    try {
        readNextNumber();
        changed(NumberChanged);
        _suppliers = sales::listPartiesByName(QStringLiteral("suppliers"));
    } catch (const std::exception& error) {
        qCWarning(lcScreens).noquote()
            << "the purchase screen could not reload after a save:" << error.what();
    }
}

void PurchaseInvoiceLogic::focusItemSearch() {
    if (onFocusItemSearch)
        onFocusItemSearch();
}

// Returns false for a key without an action, so the caller can tell that it was not taken. The
// table is built once, on the first call, and holds method pointers, not an object, so instances
// can share it.
bool PurchaseInvoiceLogic::handleKey(PurchaseKey key) {
    using Action = void (PurchaseInvoiceLogic::*)();
    static const std::map<PurchaseKey, Action> actions{
        {PurchaseKey::FocusItemSearch, &PurchaseInvoiceLogic::focusItemSearch},
        {PurchaseKey::NewInvoice, &PurchaseInvoiceLogic::newInvoice},
        {PurchaseKey::Save, &PurchaseInvoiceLogic::save},
        {PurchaseKey::PickSupplier, &PurchaseInvoiceLogic::pickSupplier},
        {PurchaseKey::FillCash, &PurchaseInvoiceLogic::fillCashExact},
    };
    const auto action = actions.find(key);
    if (action == actions.end())
        return false;
    // Taken but not acted on while a save runs or is asked for.
    if (!_save.busy())
        (this->*action->second)();
    return true;
}

}  // namespace wexa::purchase
