/*
 * Holds the state of a counter sale and carries it from item search or scan through the cart to a
 * stored invoice. Each edit changes the cart, the customer or the typed inputs first and then
 * reports a mask of what changed, with a line index where one line is meant, so the page can
 * redraw just that part. Saving checks the totals, asks its questions, freezes a request and a
 * print snapshot, and hands both to runSave; the drafts object then learns which draft was sold.
 * Failed list reads are logged or reported and leave the shown rows in place.
 */
#include "screens/invoices/counter/counter_sales_logic.h"

#include "db/app_database.h"
#include "db/sql_executor.h"
#include "invoicing/invoice_texts.h"
#include "invoicing/pharmacy_unit_service.h"
#include "ledger/ledger_texts.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "screens/invoices/counter/sales_drafts_logic.h"
#include "screens/invoices/counter/sales_print_snapshot.h"
#include "screens/invoices/counter/sales_texts.h"
#include "screens/invoices/shared/bank_account_choice.h"
#include "screens/invoices/shared/invoice_draft_texts.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "support/errors.h"
#include "support/logging.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/ui_texts.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace wexa::sales {

namespace {

// The fields are filled by position, so this order must follow the members of InvoiceUnitOption;
// the option's name lands in what the cart reads as the label.
InvoiceUnitOption toInvoiceOption(const PharmacyUnitOption& option) {
    return {option.code, option.name, option.factor, option.price};
}

}  // namespace

// ---------------------------------------------------------------------------

CounterSalesLogic::CounterSalesLogic(AppUser user, SalesDialogs& dialogs,
                                     std::optional<qint64> initialCustomerId,
                                     QString initialCustomerName)
    : InvoiceEntryLogic(
          entryPage(), [this](int changes) { changed(changes); },
          [](const SalesInvoiceRequest& request) {
              return InvoiceService::instance().saveSalesInvoice(request);
          }),
      _dialogs(dialogs),
      _user(std::move(user)),
      _initialCustomer{initialCustomerId, std::move(initialCustomerName)},
      _searchRunner(runInPlace),
      _drafts(std::make_unique<SalesDraftsLogic>(*this, dialogs)) {
    // Called in the body, since _drafts must already be set and the drafts object works on this
    // logic, which has to be built first.
    _drafts->newPending();
}

// The counter's invoices, the words of its save notices (which name the
// stored invoice number) and its change notices.
InvoiceEntryPage CounterSalesLogic::entryPage() {
    // Filled by position: neighbouring values of one type, such as the numbers or the change
    // masks, could be swapped without a compile error, so keep the order of InvoiceEntryPage's
    // members.
    return {QStringLiteral("sales_invoices"),
            sales_text::kSaveFailed,
            sales_text::kSavedPrefix,
            QStringLiteral("sales.create"),
            ui_text::kNoSalesCreate,
            true,
            AccountsChanged,
            FieldsChanged,
            SavingChanged,
            220,
            140,
            520,
            CartValues};
}

// A search still running is given up here, because its second callback uses this object.
CounterSalesLogic::~CounterSalesLogic() {
    forgetItemSearch();
}

// The callback may be unset, for instance while no page is attached, and the logic then works on
// silently.
void CounterSalesLogic::changed(int changes, int line) {
    if (onChanged)
        onChanged(changes, line);
}

void CounterSalesLogic::focus(FocusTarget target, bool select) {
    if (onFocus)
        onFocus(target, select);
}

// Takes the first column that holds a usable number, in the order listed. Blank text and a lone
// "0" count as no number: with phone "0" and alternate_phone blank, the mobile is returned; with
// none usable, an empty string.
QString CounterSalesLogic::phoneFromCustomer(const Row& customer) {
    for (const char* column : {"phone", "alternate_phone", "mobile"}) {
        const QString text = toText(customer.value(QString::fromLatin1(column))).trimmed();
        if (!text.isEmpty() && text != QStringLiteral("0"))
            return text;
    }
    return {};
}

// Reads everything into locals before touching a member, so a failure in any of the reads returns
// false with the customers, items and accounts shown still matching each other.
bool CounterSalesLogic::reload() {
    Rows customers;
    Rows items;
    EntryLists lists;
    try {
        lists = readEntryLists();
        customers = listPartiesByName(QStringLiteral("customers"));
        items = listItems({true, true, _itemFilter, 250});
    } catch (const std::exception& error) {
        qCWarning(lcScreens).noquote()
            << "the counter could not load; the lists shown are kept:" << error.what();
        return false;
    }
    _customers = customers;
    // This list is newer than any search still in flight.
    forgetItemSearch();
    _items = items;
    applyEntryLists(lists);
    // A row comes back here when the customer given at construction is to be filled in; the name
    // and phone fields then follow that row.
    if (const std::optional<Row> initial =
            refreshParty(customers, _selectedCustomer, _initialCustomer)) {
        _customerText = _initialCustomer.textFor(*initial);
        _customerPhone = phoneFromCustomer(*initial);
    }
    changed(ItemsChanged | CustomerChanged | AccountsChanged | NumberChanged | FieldsChanged |
            TotalsChanged);
    return true;
}

void CounterSalesLogic::forgetItemSearch() {
    _itemSearch.cancel();
}

namespace {

struct ItemSearchAnswer {
    Rows rows;
    bool found = false;
    bool cancelled = false;
    QString failure;
};

}  // namespace

// Starts a search for the typed text and makes it the newest one. The query carries the ticket's
// cancellation, and the two callbacks share one answer object: the first fills it, the second
// looks at it and updates the list.
void CounterSalesLogic::setItemFilter(const QString& text) {
    _itemFilter = text;
    const NewestLoad::Ticket ticket = _itemSearch.begin();
    const ItemQuery query{true, true, text, 250, ticket.cancellation()};
    auto answer = std::make_shared<ItemSearchAnswer>();
    // The read owns all it uses: it may end after the screen has gone.
    _searchRunner(
        [query, answer] {
            // No exception leaves the read; each outcome is recorded in the answer, so the second
            // callback can tell cancelled, failed and found apart.
            try {
                answer->rows = listItems(query);
                answer->found = true;
            } catch (const ReadCancelled&) {
                answer->cancelled = true;
            } catch (const std::exception& error) {
                answer->failure = userText(error);
            } catch (...) {
                answer->failure = QStringLiteral("unknown failure");
            }
        },
        [this, ticket, answer] {
            if (answer->cancelled)
                return;  // a newer search was asked meanwhile
            if (!answer->found) {
                // The rows shown are kept.
                _itemSearch.failed(ticket, answer->failure);
                return;
            }
            // An answer whose ticket is no longer accepted is dropped, so a slow search for "a"
            // cannot replace the rows already found for "ab".
            if (!_itemSearch.finish(ticket))
                return;
            _items = std::move(answer->rows);
            changed(ItemsChanged);
        });
}

// Enter in the item search adds the item when exactly one row is left; with none or several the
// cart stays as it is.
void CounterSalesLogic::itemFilterEnter() {
    if (_itemSearch.busy()) {
        // Enter before the search answered: the rows of the text typed, not
        // those of a shorter text still shown.
        forgetItemSearch();
        try {
            _items = listItems({true, true, _itemFilter, 250});
        } catch (const std::exception& error) {
            qCWarning(lcScreens).noquote()
                << "the item search failed; the rows shown are kept:" << error.what();
            // Returning here matters: going on could add the single row of an older search instead
            // of the item typed.
            return;
        }
        changed(ItemsChanged);
    }
    if (_items.size() == 1)
        addItem(_items.first());
}

// Looks the code up in steps: items with that barcode, then a wider search of up to 80 rows in
// which an equal barcode or name wins, then a sole hit, and at last the cashier's own pick.
void CounterSalesLogic::scanEnter() {
    const QString code = _quickScan.trimmed();
    if (code.isEmpty())
        return;
    const ItemQuery query{true, true, code, 80};
    Rows hits;
    std::optional<Row> picked;
    try {
        // An item whose barcode is the code is found whatever the other items
        // that merely contain it.
        hits = itemsWithBarcode(query, code);
        if (!hits.isEmpty()) {
            picked = hits.first();
        } else {
            hits = listItems(query);
        }
    } catch (const std::exception& error) {
        qCWarning(lcScreens).noquote() << "the scan could not look the code up:" << error.what();
        // Leaves before the field is cleared, so the code is still there to try again.
        return;
    }
    if (!picked) {
        for (const Row& hit : hits) {
            // The name is trimmed before it is compared, the barcode is not; the code itself was
            // trimmed above.
            if (toText(hit.value(QStringLiteral("barcode"))) == code ||
                toText(hit.value(QStringLiteral("name"))).trimmed() == code) {
                picked = hit;
                break;
            }
        }
    }
    if (!picked && hits.size() == 1)
        picked = hits.first();
    // With no hits the dialog offers the rows of the item list instead of an empty choice.
    if (!picked)
        picked = _dialogs.pickItem(sales_text::kPickItemTitle, hits.isEmpty() ? _items : hits);
    if (picked)
        addItem(*picked);
    // Cleared even when the pick was cancelled, so the next scan does not run on from the old
    // code.
    _quickScan.clear();
    changed(FieldsChanged);
}

// The item's sale price goes into the unit profile, and each option comes back with its own price
// and factor, the factor being how many base units it holds.
QList<InvoiceUnitOption> CounterSalesLogic::saleUnitOptions(const Row& item) {
    const PharmacyUnitProfile profile = PharmacyUnitService::instance().fromRow(item);
    QList<InvoiceUnitOption> options;
    for (const PharmacyUnitOption& option :
         profile.saleOptions(num(item.value(QStringLiteral("sale_price")))))
        options << toInvoiceOption(option);
    return options;
}

InvoiceUnitOption CounterSalesLogic::defaultSaleUnit(const Row& item) {
    const PharmacyUnitProfile profile = PharmacyUnitService::instance().fromRow(item);
    return toInvoiceOption(
        profile.defaultSaleOption(num(item.value(QStringLiteral("sale_price")))));
}

// Adds up an item's lines in base units, since the same item may stand in the cart in several
// units: 2 boxes of 10 and 3 single pieces make 23. The line at exceptIndex is left out, for a
// caller about to change that line.
double CounterSalesLogic::baseInCart(qint64 itemId, int exceptIndex) const {
    double sum = 0;
    for (int i = 0; i < _cart.size(); ++i)
        if (i != exceptIndex && _cart[i].itemId == itemId)
            sum += _cart[i].baseQuantity();
    return sum;
}

// Adds one unit of an item, either onto the line that already has the same item and unit or as a
// new line. Rows without a positive id are ignored. Stock is compared in base units, with
// kStockTolerance absorbing rounding in the fractions.
void CounterSalesLogic::addItem(const Row& item) {
    const qint64 id = wholeNumber(item.value(QStringLiteral("id")));
    if (id <= 0)
        return;
    const double stock = num(item.value(QStringLiteral("quantity")));
    const QList<InvoiceUnitOption> options = saleUnitOptions(item);
    InvoiceUnitOption unit = defaultSaleUnit(item);
    const double inCart = baseInCart(id);
    const double free = clampLow(stock - inCart, 0);
    const QString name = toText(item.value(QStringLiteral("name")));
    // When the default unit no longer fits, the first option that does is taken. With 15 in stock
    // and 10 in the cart, 5 are free: a box of 10 is passed over and a strip of 5 fits. If nothing
    // fits, the notice names what is free.
    if (unit.factor - free > kStockTolerance) {
        const auto fits = std::find_if(options.begin(), options.end(), [&](const auto& option) {
            return option.factor <= free + kStockTolerance;
        });
        if (fits == options.end()) {
            notice(sales_text::kNoStock.arg(name, money(free)));
            return;
        }
        unit = *fits;
    }
    bool done = false;
    int changedLine = -1;
    int changes = 0;
    for (int i = 0; i < _cart.size(); ++i) {
        InvoiceLine& line = _cart[i];
        // A line counts as the same only if item and unit both agree, so a box and a strip of one
        // item stay on separate lines with their own prices.
        if (line.itemId != id || line.unitCode != unit.code)
            continue;
        if (inCart + line.factor() <= stock + kStockTolerance) {
            line.qty += 1;
            done = true;
            changedLine = i;
            changes = CartValues | TotalsChanged;
        }
        // The search ends at the first matching line, grown or not.
        break;
    }
    // A matching line that could not grow must not lead to a second line for the same item and
    // unit; that case falls through to the notice below.
    if (!done && changedLine < 0 && std::none_of(_cart.begin(), _cart.end(), [&](const auto& l) {
            return l.itemId == id && l.unitCode == unit.code;
        })) {
        InvoiceLine line;
        line.itemId = id;
        line.name = name;
        line.qty = 1;
        line.price = unit.price;
        const qint64 store = wholeNumber(item.value(QStringLiteral("store_id")));
        // An item row without a positive store id is sold from store 1.
        line.storeId = store > 0 ? store : 1;
        line.unitCode = unit.code;
        line.unitName = unit.label;
        line.unitFactor = unit.factor;
        line.unitOptions = options;
        line.isTracked = wholeNumber(item.value(QStringLiteral("ph_is_medicine"))) == 1;
        _cart << line;
        done = true;
        changedLine = static_cast<int>(_cart.size()) - 1;
        // A new line needs the rows rebuilt, while a grown one needs just its values shown again.
        changes = CartRows | TotalsChanged;
    }
    if (!done) {
        notice(sales_text::kCannotGrow);
        return;
    }
    changed(changes, changedLine);
    if (onClick)
        onClick();
    // Clearing the scan field and focusing it again makes the counter ready for the next scan,
    // whichever way this item was added.
    _quickScan.clear();
    changed(FieldsChanged);
    focus(FocusTarget::QuickScan, false);
}

// Searches the loaded item rows, which the current filter narrows. `known` separates an item that
// is not among them from one whose stock really is 0.
double CounterSalesLogic::stockOf(qint64 itemId, bool* known) const {
    for (const Row& row : _items) {
        if (wholeNumber(row.value(QStringLiteral("id"))) == itemId) {
            *known = true;
            return num(row.value(QStringLiteral("quantity")));
        }
    }
    *known = false;
    return 0;
}

// Switches a line to another of its own units; an unknown code, an empty one or the present one
// changes nothing.
void CounterSalesLogic::changeLineUnit(int index, const QString& code) {
    if (index < 0 || index >= _cart.size() || code.isEmpty() || code == _cart[index].unitCode)
        return;
    const InvoiceLine& line = _cart[index];
    const auto option = std::find_if(line.unitOptions.begin(), line.unitOptions.end(),
                                     [&](const auto& o) { return o.code == code; });
    if (option == line.unitOptions.end())
        return;
    bool known = false;
    const double stock = stockOf(line.itemId, &known);
    if (known) {
        const double factor = option->factor > 0 ? option->factor : 1;
        // The line's quantity is kept and counted in the new unit, on top of the item's other
        // lines. With 2 on this line, a new factor of 10 and 5 base units elsewhere, 25 are
        // needed, so a stock of 24 refuses the change.
        const double need = baseInCart(line.itemId, index) + line.qty * factor;
        if (need - stock > kStockTolerance) {
            notice(sales_text::kUnitShort.arg(option->label));
            changed(CartValues, index);  // the unit field shows the line's unit again
            return;
        }
    }
    _cart[index].applyUnit(*option);
    changed(CartValues | TotalsChanged, index);
}

void CounterSalesLogic::removeLine(int index) {
    if (index < 0 || index >= _cart.size())
        return;
    if (!_dialogs.confirm(sales_text::kRemoveTitle,
                          sales_text::kRemoveLineQuestion.arg(_cart[index].name),
                          sales_text::kRemoveConfirm, true))
        return;
    // The index is checked again because the cart may have become shorter while the question was
    // open.
    if (index < _cart.size()) {
        _cart.removeAt(index);
        changed(CartRows | TotalsChanged);
    }
}

// Takes one off, and removes the line without asking once the quantity is 1 or less: 2.5 goes to
// 1.5, then 0.5, then the line is gone.
void CounterSalesLogic::decrement(int index) {
    if (index < 0 || index >= _cart.size())
        return;
    if (_cart[index].qty > 1) {
        _cart[index].qty -= 1;
        changed(CartValues | TotalsChanged, index);
    } else {
        _cart.removeAt(index);
        changed(CartRows | TotalsChanged);
    }
}

void CounterSalesLogic::increment(int index) {
    if (index < 0 || index >= _cart.size())
        return;
    _cart[index].qty += 1;
    changed(CartValues | TotalsChanged, index);
}

void CounterSalesLogic::setLineQuantityText(int index, const QString& text) {
    if (index < 0 || index >= _cart.size())
        return;
    const double value = num(text);
    // Text that is empty, zero or negative counts as 1 for the totals while the cashier is still
    // typing, so the line never holds a quantity of 0 from here.
    _cart[index].qty = value > 0 ? value : 1;
    // The field keeps what is typed; only the totals follow.
    changed(TotalsChanged, index);
}

void CounterSalesLogic::setLinePriceText(int index, const QString& text) {
    if (index < 0 || index >= _cart.size())
        return;
    _cart[index].price = num(text);
    changed(TotalsChanged, index);
}

// The discount, tax and payment inputs are kept as typed text and turned into numbers where they
// are used. Their setters report TotalsChanged without FieldsChanged, as the field being edited
// already shows the text.
void CounterSalesLogic::setDiscountPercent(const QString& text) {
    _inputs.discountPercent = text;
    changed(TotalsChanged);
}
void CounterSalesLogic::setDiscountAmount(const QString& text) {
    _inputs.discountAmount = text;
    changed(TotalsChanged);
}
void CounterSalesLogic::setTaxPercent(const QString& text) {
    _inputs.taxPercent = text;
    changed(TotalsChanged);
}
void CounterSalesLogic::setCash(const QString& text) {
    _inputs.cash = text;
    changed(TotalsChanged);
}
void CounterSalesLogic::setBank(const QString& text) {
    _inputs.bank = text;
    changed(TotalsChanged);
}

void CounterSalesLogic::pickCustomer() {
    const std::optional<Row> row =
        pickParty(_customers, [this] { return _dialogs.pickCustomer(_customers); });
    // A cancelled pick keeps the customer chosen before.
    if (!row)
        return;
    _selectedCustomer = *row;
    // The phone field is overwritten too, so a number typed for an earlier customer does not end
    // up on this one's invoice.
    _customerText = toText(row->value(QStringLiteral("name")));
    _customerPhone = phoneFromCustomer(*row);
    changed(CustomerChanged | FieldsChanged);
}

void CounterSalesLogic::forgetCustomer() {
    _selectedCustomer.reset();
    _customerText.clear();
    _customerPhone.clear();
    changed(CustomerChanged | FieldsChanged);
}

// Empties the cart, customer, inputs, reference and notes, then reports once, so a listener sees
// no half-cleared invoice. The chosen bank account and the list of drafts are not touched here.
void CounterSalesLogic::clearInvoice() {
    _cart.clear();
    _selectedCustomer.reset();
    _customerText.clear();
    _inputs = TotalsInput{};
    _customerPhone.clear();
    _transferReference.clear();
    _notes.clear();
    changed(CartRows | TotalsChanged | CustomerChanged | FieldsChanged);
    focus(FocusTarget::QuickScan, true);
}

// Makes cash cover the whole total and sets the bank part to zero, which leaves no split payment
// behind.
void CounterSalesLogic::fillCashExact() {
    _inputs.cash = money(totals().total);
    _inputs.bank = QStringLiteral("0.00");
    changed(FieldsChanged | TotalsChanged);
    focus(FocusTarget::QuickScan, true);
}

// Puts into one payment field what the other leaves open: for a total of 100 with 30 in the bank
// field, cash becomes 70. If the other field already covers the total, the result is 0.
void CounterSalesLogic::fillPaymentField(bool cashTarget) {
    const double other = num(cashTarget ? _inputs.bank : _inputs.cash);
    const QString value = money(clampLow(totals().total - other, 0));
    (cashTarget ? _inputs.cash : _inputs.bank) = value;
    changed(FieldsChanged | TotalsChanged);
}

// Writes the current invoice as plain text, one entry a line, from the same totals that saving
// uses. A missing customer, phone or reference gets a substitute word or a dash; empty notes are
// left out.
QString CounterSalesLogic::draftText() const {
    const Totals t = totals();
    QString out;
    const auto line = [&out](const QString& text) { out += text + QLatin1Char('\n'); };
    line(shared_text::kSalesInvoiceNumberPrefix + QString::number(nextNumber()));
    QString customer =
        _selectedCustomer ? toText(_selectedCustomer->value(QStringLiteral("name"))) : QString();
    line(sales_text::kDraftCustomer.arg(customer.isEmpty() ? shared_text::kWalkInCustomerName
                                                           : customer));
    const QString phone = _customerPhone.trimmed();
    line(shared_text::kCustomerPhoneNote + (phone.isEmpty() ? sales_text::kDash : phone));
    const QString reference = _transferReference.trimmed();
    line(shared_text::kTransferReferenceNote +
         (reference.isEmpty() ? sales_text::kDash : reference));
    if (!_notes.trimmed().isEmpty())
        line(shared_text::kMatchingNotesNote + _notes.trimmed());
    line(sales_text::kDraftHeader);
    for (const InvoiceLine& item : _cart) {
        QString name = item.name;
        // The item rows are separated by commas, so a comma inside a name would shift the columns
        // after it.
        name.replace(QLatin1Char(','), QLatin1Char(' '));
        line(name + QLatin1Char(',') + money(item.qty) + QLatin1Char(',') + money(item.price) +
             QLatin1Char(',') + money(item.qty * item.price));
    }
    line(invoice_draft_text::kDraftSubtotal + money(t.subtotal));
    line(invoice_draft_text::kDraftDiscount + money(t.discount));
    line(invoice_draft_text::kDraftTax + money(t.tax));
    line(invoice_draft_text::kDraftTotal + money(t.total));
    const double bank = num(_inputs.bank);
    line(invoice_draft_text::kDraftCash + money(num(_inputs.cash)));
    line(invoice_draft_text::kDraftBank + money(bank));
    // The receiving account is named only when more than a cent goes to the bank.
    if (isAboveCent(bank)) {
        const auto account = selectedBankAccount();
        line(invoice_draft_text::kDraftBankAccount + (account ? account->name : sales_text::kDash));
    }
    line(invoice_draft_text::kDraftRemaining + money(t.remaining));
    return out;
}

// Gives the reason the discount or tax cannot be saved, or an empty string when they can.
QString CounterSalesLogic::discountRefusal(const Totals& totals) const {
    const double percent = num(_inputs.discountPercent);
    const double amount = num(_inputs.discountAmount);
    if (percent > 100)
        return invoice_text::kInvalidSaleValues;
    // Both kinds of discount count together against the subtotal: on 200, an amount of 190 and 10
    // percent make 210, which is refused although each alone would pass.
    if (exceedsByMoreThanCent(amount + percent * totals.subtotal / 100, totals.subtotal))
        return ledger_text::kSaleDiscountTooLarge;
    if (num(_inputs.taxPercent) > 100)
        return invoice_text::kInvalidSaleValues;
    return {};
}

// Tells whether the sale may go on: true without a customer, without a limit, with nothing left to
// pay or within the limit; otherwise the cashier decides.
bool CounterSalesLogic::creditLimitAccepted(const Totals& totals) {
    if (!_selectedCustomer)
        return true;
    // Read now: another counter may have sold to the same customer since the
    // list was loaded.
    Row fresh = *_selectedCustomer;
    // A failed read does not stop the sale; the check goes on with the balance and limit loaded
    // earlier.
    try {
        const Rows rows = AppDatabase::instance().db().rawQuery(
            QStringLiteral("SELECT balance, credit_limit FROM customers WHERE id=? LIMIT 1"),
            {wholeNumber(_selectedCustomer->value(QStringLiteral("id")))});
        if (!rows.isEmpty()) {
            fresh.set(QStringLiteral("balance"), rows.first().value(QStringLiteral("balance")));
            fresh.set(QStringLiteral("credit_limit"),
                      rows.first().value(QStringLiteral("credit_limit")));
        }
    } catch (const std::exception& error) {
        qCWarning(lcScreens).noquote()
            << "the customer's balance could not be read afresh; the loaded one is used:"
            << error.what();
    }
    const double limit = num(fresh.value(QStringLiteral("credit_limit")));
    const double due = totals.remaining;
    if (!(limit > 0 && due > 0))
        return true;
    const double balance = num(fresh.value(QStringLiteral("balance")));
    // A limit of 1000, a balance of 900 and 150 due give 1050, so the question shows an excess of
    // 50. A customer in credit by more than is due counts as owing 0.
    const double expected = clampLow(balance + due, 0);
    if (expected <= limit)
        return true;
    const QString body = sales_text::kCreditWarning.arg(money(limit), money(balance), money(due),
                                                        money(expected), money(expected - limit));
    return _dialogs.confirmCreditLimit(sales_text::kCreditTitle, body);
}

// Checks the invoice from cheap refusals to dialogs, so the cashier is not asked anything about a
// sale that cannot be stored. Each refusal leaves the cart and inputs as they are.
void CounterSalesLogic::save() {
    if (!mayStartSave(_user))
        return;
    if (_cart.isEmpty()) {
        notice(sales_text::kSaveEmpty);
        return;
    }
    const Totals t = totals();
    // An unpaid rest of more than a cent has to be owed by somebody, so it needs a chosen
    // customer.
    if (isAboveCent(t.remaining) && !_selectedCustomer) {
        notice(sales_text::kSaveCreditNeedsCustomer);
        return;
    }
    const std::optional<PaymentAccountOption> bankAccount = selectedBankAccount();
    if (isAboveCent(num(_inputs.bank)) && !bankAccount) {
        notice(shared_text::kChooseReceivingBank);
        return;
    }
    const double cash = clampLow(num(_inputs.cash), 0);
    const double bank = clampLow(num(_inputs.bank), 0);
    // Too much in the bank field is refused, while too much cash is accepted and cut down below.
    if (exceedsByMoreThanCent(bank, t.total)) {
        notice(sales_text::kSaveBankExceeds);
        return;
    }
    if (const QString refusal = discountRefusal(t); !refusal.isEmpty()) {
        notice(sales_text::kSaveFailed + refusal);
        return;
    }
    // The dialogs run while idle; a request that reaches the page meanwhile
    // opens no second dialog.
    const std::optional<SaveChoice> choice =
        _save.ask<std::optional<SaveChoice>>([&]() -> std::optional<SaveChoice> {
            const std::optional<SaveChoice> answer =
                _dialogs.chooseSave(sales_text::kDocumentLabel);
            // The credit question comes only after a save choice was made; a no to either one ends
            // the save with nothing stored.
            if (answer && creditLimitAccepted(t))
                return answer;
            return std::nullopt;
        });
    if (!choice)
        return;
    // The bank part is taken first and cash fills at most the rest: for a total of 100 with 60 by
    // bank and 70 in cash, 60 and 40 are stored.
    const double bankPaid = clampTo(bank, 0, t.total);
    const double cashPaid = clampTo(cash, 0, clampLow(t.total - bankPaid, 0));

    SalesInvoiceRequest request;
    fillPaymentAccounts(request, bankAccount);
    if (_selectedCustomer) {
        const qint64 id = wholeNumber(_selectedCustomer->value(QStringLiteral("id")));
        if (id > 0)
            request.customerId = id;
    }
    request.bank = bankPaid;
    request.cash = cashPaid;
    // The discount goes out as the two typed figures, but the tax as the amount already worked out
    // in the totals.
    request.discountAmount = num(_inputs.discountAmount);
    request.discountPercent = num(_inputs.discountPercent);
    request.tax = t.tax;
    request.customerPhone = _customerPhone.trimmed();
    request.lines = _cart;
    request.notes = _notes.trimmed();
    request.transferReference = _transferReference.trimmed();
    request.userId = _user.id;

    // Everything the printout and the cleanup need is copied now, because the cart may be emptied
    // or replaced before they run. The number is the expected one; printing combines this copy
    // with the identity the save returns.
    SavedInvoice prepared;
    prepared.number = QString::number(nextNumber());
    prepared.lines = request.lines;
    prepared.total = t.total;
    prepared.snapshot = salesPrintSnapshot(*this);

    // The cashier may switch drafts while the save runs: what is emptied
    // afterwards is the draft this cart was sold from.
    prepared.draftId = _drafts->currentId();

    runSave(request, {*choice, prepared.shown(),
                      [this, prepared](const SavedIdentity& stored) {
                          return _dialogs.print(prepared.stored(stored));
                      },
                      [this, prepared](const SavedIdentity&) { afterSave(prepared); }});
}

// Empties the page only if it still shows the draft that was sold. If the cashier has moved to
// another draft, that cart is left alone and the sold draft is marked by its id.
void CounterSalesLogic::afterSave(const SavedInvoice& prepared) {
    if (_drafts->currentId() == prepared.draftId) {
        clearInvoice();
        _drafts->currentSaved();
    } else {
        _drafts->saved(prepared.draftId);
    }
    refreshAfterSave();
}

// Reads the next invoice number and the item rows again, as the sale has used both up. The invoice
// is stored by now, so a failure here is logged and does not count as a failed save.
void CounterSalesLogic::refreshAfterSave() {
    try {
        readNextNumber();
        _items = listItems({true, true, _itemFilter, 250});
    } catch (const std::exception& error) {
        qCWarning(lcScreens).noquote()
            << "the counter could not reload after a save:" << error.what();
        return;
    }
    changed(NumberChanged | ItemsChanged);
}

// Returns whether the key was used. A key with no action gives false even during a save, so
// ordinary typing passes through, while the counter's own keys are taken and ignored until the
// save ends.
bool CounterSalesLogic::handleKey(CounterKey key) {
    if (key == CounterKey::None)
        return false;
    if (_save.busy())
        return true;  // swallowed: nothing acts while a save runs
    switch (key) {
        case CounterKey::Save:
            save();
            return true;
        case CounterKey::FocusItemSearch:
            focus(FocusTarget::ItemSearch, true);
            return true;
        case CounterKey::PickCustomer:
            pickCustomer();
            return true;
        case CounterKey::FillCash:
            fillCashExact();
            return true;
        case CounterKey::FocusScan:
            focus(FocusTarget::QuickScan, true);
            return true;
        case CounterKey::ClearInvoice:
            clearInvoice();
            return true;
        case CounterKey::HoldDraft:
            _drafts->holdCurrent();
            return true;
        case CounterKey::NewDraft:
            _drafts->newPending();
            return true;
        case CounterKey::RenameDraft:
            _drafts->renameCurrent();
            return true;
        case CounterKey::CloseDraft:
            _drafts->closeCurrent();
            return true;
        case CounterKey::None:
            break;
    }
    return false;
}

}  // namespace wexa::sales
