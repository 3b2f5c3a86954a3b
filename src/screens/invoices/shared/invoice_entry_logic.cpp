/*
 * Keeps what invoice entry pages share: bank accounts, the next number, the column width, notices
 * and the start of a save. The InvoiceEntryPage given at construction supplies texts, table and
 * limits, and the change numbers that _changed passes on to tell what is different. readEntryLists
 * only reads and applyEntryLists only stores, so the two can run apart.
 */
#include "screens/invoices/shared/invoice_entry_logic.h"

#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "screens/invoices/shared/bank_account_choice.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "support/logging.h"
#include "support/values.h"

namespace wexa::sales {

Rows listPartiesByName(const QString& table) {
    ListOptions options;
    options.limit = 300;
    options.orderBy = QStringLiteral("name");
    return GenericRepository::instance().list(TableRegistry::byName(table), options);
}

QString InitialParty::textFor(const Row& row) const {
    // A row without a name falls back to the name that came with the initial party.
    const QString text = toText(row.value(QStringLiteral("name")));
    return !text.isEmpty() ? text : name;
}

// A selected party is replaced by its fresh row, or stays as it was when it is no longer listed.
// Without a selection the initial party is looked up, once. Only a match there returns a row, so
// the caller can tell a new selection from a refresh.
std::optional<Row> refreshParty(const Rows& rows, std::optional<Row>& selected,
                                InitialParty& initial) {
    const auto idOf = [](const Row& row) { return wholeNumber(row.value(QStringLiteral("id"))); };
    if (selected) {
        const qint64 id = idOf(*selected);
        for (const Row& row : rows)
            if (idOf(row) == id)
                selected = row;
        return std::nullopt;
    }
    // A missing id counts as 0 and, like a negative one, means that there is no initial party.
    if (initial.applied || initial.id.value_or(0) <= 0)
        return std::nullopt;
    // Marked before the search: an initial id that is not among these rows is not tried again with
    // later ones.
    initial.applied = true;
    for (const Row& row : rows) {
        if (idOf(row) == *initial.id) {
            selected = row;
            return row;
        }
    }
    return std::nullopt;
}

// Members are built in their declared order: _save must stay declared before _page, which moves
// the page parameter away, and _itemColumnWidth after it. The callbacks hold this, so the object
// must keep its address while _save can call them.
InvoiceEntryState::InvoiceEntryState(InvoiceEntryPage page,
                                     std::function<void(int changes)> changed)
    : _save({page.saveFailedPrefix, page.savedPrefix, page.table, page.noticeNamesStoredNumber,
             [this](const QString& text) { notice(text); },
             [this] { _changed(_page.savingChanged); }}),
      _page(std::move(page)),
      _changed(std::move(changed)),
      _itemColumnWidth(_page.itemColumnWidth) {}

bool InvoiceEntryState::mayStartSave(const AppUser& user) {
    // A save under way refuses quietly, a missing permission with a notice.
    if (_save.busy())
        return false;
    if (!user.hasPermission(_page.createPermission)) {
        notice(_page.noCreatePermission);
        return false;
    }
    return true;
}

void InvoiceEntryState::setItemColumnWidth(double width) {
    _itemColumnWidth = clampTo(width, _page.itemColumnMinimum, _page.itemColumnMaximum);
    // 0 means that the page gave no change number for the width, so nothing is reported.
    if (_page.itemColumnChanged != 0)
        _changed(_page.itemColumnChanged);
}

void InvoiceEntryState::resetItemColumnWidth() {
    setItemColumnWidth(_page.itemColumnWidth);
}

std::optional<Row> InvoiceEntryState::pickParty(const Rows& listed,
                                                const std::function<std::optional<Row>()>& pick) {
    // Only an empty list is read again; when that fails, the picker is not opened.
    if (listed.isEmpty() && !reload())
        return std::nullopt;
    return pick();
}

void InvoiceEntryState::notice(const QString& text) {
    _lastNotice = text;
    if (onNotice)
        onNotice(text);
}

// Looked up at each call, so a stored id that has left the list gives none.
std::optional<PaymentAccountOption> InvoiceEntryState::selectedBankAccount() const {
    return listedBankAccount(_bankAccounts, _selectedBankAccountId);
}

void InvoiceEntryState::selectBankAccount(std::optional<qint64> accountId) {
    _selectedBankAccountId = accountId;
    _changed(_page.accountsChanged);
}

void InvoiceEntryState::setPaymentDetailsOpen(bool open) {
    _paymentDetailsOpen = open;
    _changed(_page.paymentDetailsChanged);
}

InvoiceEntryState::EntryLists InvoiceEntryState::readEntryLists() const {
    EntryLists lists;
    lists.cashbox = PaymentAccountsService::instance().cashbox();
    lists.banks = PaymentAccountsService::instance().listBankAccounts();
    lists.next =
        GenericRepository::instance().nextNumber(_page.table, QStringLiteral("invoice_number"));
    return lists;
}

// No change is reported from here; the caller has to see to the redraw.
void InvoiceEntryState::applyEntryLists(const EntryLists& lists) {
    _cashbox = lists.cashbox;
    _bankAccounts = lists.banks;
    _nextNumber = lists.next;
    _selectedBankAccountId = bankAccountAfterLoad(lists.banks, _selectedBankAccountId);
}

// Takes the choice as given, without matching it against the list.
void InvoiceEntryState::setBankAccountsAndChoice(const QList<PaymentAccountOption>& banks,
                                                 std::optional<qint64> chosen) {
    _bankAccounts = banks;
    _selectedBankAccountId = chosen;
}

bool InvoiceEntryState::chooseNewBankAccount(qint64 accountId) {
    try {
        // When the read throws, the assignment does not happen: the old list and the old choice
        // both remain.
        _bankAccounts = PaymentAccountsService::instance().listBankAccounts();
    } catch (const std::exception& error) {
        qCWarning(lcScreens).noquote()
            << "the bank accounts could not be listed again:" << error.what();
        return false;
    }
    _selectedBankAccountId = accountId;
    return true;
}

void InvoiceEntryState::readNextNumber() {
    _nextNumber =
        GenericRepository::instance().nextNumber(_page.table, QStringLiteral("invoice_number"));
}

}  // namespace wexa::sales
