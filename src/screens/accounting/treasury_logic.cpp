/*
 * Holds the state behind the treasury screen: cash and bank figures, the movements of both tabs,
 * the chosen bank and the search. A full load reads everything in the background and stores it in
 * one go, while choosing a bank fetches just that bank's movements; the two can overlap, and the
 * end of the full load decides whose selection stays. Posting missing entries and adding a bank
 * both finish through a full load. Views follow the changed, loaded and notice signals, and
 * confirmation, clipboard and bank dialog are callbacks.
 */
#include "screens/accounting/treasury_logic.h"

#include "context/app_settings_service.h"
#include "screens/accounting/treasury_texts.h"
#include "support/background_task.h"
#include "support/copy_text.h"
#include "support/errors.h"
#include "support/logging.h"
#include "support/money.h"
#include "support/shared_texts.h"

namespace wexa {

namespace {

using namespace treasury_text;

// Everything one full load reads, carried as a single value so that the members are replaced
// together when it arrives.
struct TreasuryLoadResult {
    QString label;
    TreasurySnapshot snapshot;
    QList<TreasuryMovement> cash;
    QList<PaymentAccountOption> banks;
    QHash<qint64, double> balances;
    std::optional<qint64> selected;
    QList<TreasuryMovement> bankMovements;
};

// The error text is filled only when ok is false; posted is the number the service returned.
struct TreasuryRebuildResult {
    bool ok = false;
    QString error;
    int posted = 0;
};

// Runs in the background and therefore gets the selection as a value and touches no member of
// TreasuryLogic. The cash movements need the snapshot first, because it supplies the cash
// account's id.
TreasuryLoadResult readTreasury(std::optional<qint64> selected) {
    TreasuryLoadResult result;
    const TreasuryService& treasury = TreasuryService::instance();
    result.label = AppSettingsService::instance().getCurrentContext().label;
    result.snapshot = treasury.loadSnapshot();
    result.cash = treasury.loadMovements(result.snapshot.cashAccountId);
    result.banks = PaymentAccountsService::instance().listBankAccounts();
    const bool kept = selected && std::any_of(result.banks.cbegin(), result.banks.cend(),
                                              [&](const PaymentAccountOption& bank) {
                                                  return bank.accountId == *selected;
                                              });
    // A selection survives only if its account is still in the list. With banks 4 and 9, a
    // selected 9 stays, a selected 7 becomes 4, and with no banks nothing is selected.
    if (kept) {
        result.selected = selected;
    } else if (!result.banks.isEmpty()) {
        result.selected = result.banks.first().accountId;
    }
    for (const PaymentAccountOption& bank : std::as_const(result.banks)) {
        // Each listed bank gets an entry, so the keys also tell loadThen() which accounts this
        // load knows.
        result.balances.insert(bank.accountId, treasury.loadAccountBalance(bank.accountId));
    }
    if (result.selected) {
        result.bankMovements = treasury.loadMovements(*result.selected);
    }
    return result;
}

// One record stays one line: separators and line breaks inside a value become blanks.
QString csvField(const QString& value) {
    return copiedCell(value);
}

}  // namespace

TreasuryLogic::TreasuryLogic(AppUser user, QObject* parent)
    : QObject(parent), _user(std::move(user)) {}

void TreasuryLogic::setSearchText(const QString& text) {
    if (text == _search) {
        return;
    }
    _search = text;
    emit changed();
}

void TreasuryLogic::setTab(int tab) {
    // Any value other than BankTab counts as the cash tab.
    const int next = tab == BankTab ? BankTab : CashTab;
    if (next == _tab) {
        return;
    }
    _tab = next;
    emit changed();
}

double TreasuryLogic::cashBalance() const {
    // Debit less credit: 500 in and 120 out give 380. Before the first successful load there is no
    // snapshot and the result is 0.
    return _snapshot ? _snapshot->cashDebit - _snapshot->cashCredit : 0.0;
}

double TreasuryLogic::bankTotal() const {
    return _snapshot ? _snapshot->bankDebit - _snapshot->bankCredit : 0.0;
}

double TreasuryLogic::liquidity() const {
    return _snapshot ? _snapshot->totalLiquidity() : 0.0;
}

double TreasuryLogic::bankBalance(qint64 accountId) const {
    return _bankBalances.value(accountId, 0.0);
}

bool TreasuryLogic::canAddBank() const {
    return PaymentAccountsService::canManage(_user);
}

QString TreasuryLogic::subtitle() const {
    return _contextLabel.isEmpty() ? kSubtitleEmpty : kSubtitle.arg(_contextLabel);
}

QString TreasuryLogic::cashTabTitle() const {
    return kCashTab.arg(QString::number(_cashMovements.size()));
}

// Falls back to a general name when the selected bank is not listed. The count covers all loaded
// movements and does not shrink with the search.
QString TreasuryLogic::bankTabTitle() const {
    QString name = shared_text::kBankAccountName;
    for (const PaymentAccountOption& bank : _bankAccounts) {
        if (_selectedBank && bank.accountId == *_selectedBank) {
            name = bank.name;
            break;
        }
    }
    return kBankTab.arg(name, QString::number(_bankMovements.size()));
}

QString TreasuryLogic::chipLabel(const PaymentAccountOption& bank) const {
    return kChipLabel.arg(bank.name, money(bankBalance(bank.accountId)));
}

QList<TreasuryMovement> TreasuryLogic::shownMovements() const {
    // Both the list on screen and the copied statement come from here, so a copy holds just the
    // rows the search leaves.
    return filtered(_tab == CashTab ? _cashMovements : _bankMovements, _search);
}

QString TreasuryLogic::statementTitle() const {
    if (_tab == CashTab) {
        return kCashStatementTitle;
    }
    for (const PaymentAccountOption& bank : _bankAccounts) {
        if (_selectedBank && bank.accountId == *_selectedBank) {
            return kStatement.arg(bank.name);
        }
    }
    return kStatement.arg(shared_text::kBankAccount);
}

// Returns an empty text when no movement is shown, which copyCurrentStatement() takes as nothing
// to copy. Otherwise title, context if known, balance and column header come before the rows.
QString TreasuryLogic::statementCsv() const {
    const QList<TreasuryMovement> movements = shownMovements();
    if (movements.isEmpty()) {
        return {};
    }
    // This is the balance of the whole account, not a sum of the rows left by the search.
    const double balance = _tab == CashTab ? cashBalance()
                           : _selectedBank ? bankBalance(*_selectedBank)
                                           : 0.0;
    QString text = statementTitle() + QChar('\n');
    if (!_contextLabel.isEmpty()) {
        text += kCsvContext + csvField(_contextLabel) + QChar('\n');
    }
    text += kCsvBalance + money(balance) + QChar('\n');
    text += treasury_text::kCsvHeader + QChar('\n');
    // Rows are written from the last movement to the first, the reverse of the list's order. A
    // reference id of 0 or less leaves its field blank but keeps its comma, so the columns stay
    // aligned.
    for (auto it = movements.crbegin(); it != movements.crend(); ++it) {
        const QStringList fields{csvField(it->date),
                                 csvField(it->description),
                                 csvField(referenceLabel(it->referenceType)),
                                 it->referenceId > 0 ? QString::number(it->referenceId) : QString(),
                                 money(it->debit),
                                 money(it->credit),
                                 money(it->runningBalance)};
        text += fields.join(QChar(',')) + QChar('\n');
    }
    return text;
}

// Keeps a movement if date, description, reference code or reference id contains the query,
// ignoring case and outer blanks. The id is matched as text, so "12" finds 12, 112 and 120. The
// reference is compared by its stored code, not by the label from referenceLabel().
QList<TreasuryMovement> TreasuryLogic::filtered(const QList<TreasuryMovement>& movements,
                                                const QString& search) {
    const QString query = search.trimmed().toLower();
    if (query.isEmpty()) {
        return movements;
    }
    QList<TreasuryMovement> kept;
    for (const TreasuryMovement& movement : movements) {
        if (movement.date.toLower().contains(query) ||
            movement.description.toLower().contains(query) ||
            movement.referenceType.toLower().contains(query) ||
            QString::number(movement.referenceId).contains(query)) {
            kept.append(movement);
        }
    }
    return kept;
}

QString TreasuryLogic::referenceLabel(const QString& code) {
    static const QHash<QString, QString> labels{
        {QStringLiteral("SALE_PAYMENT"), kRefSalePayment},
        {QStringLiteral("PURCHASE_PAYMENT"), kRefPurchasePayment},
        {QStringLiteral("VOUCHER"), kRefVoucher},
        {QStringLiteral("EXPENSE_VOUCHER"), kRefExpenseVoucher},
        {QStringLiteral("ASSET"), kRefAsset},
        {QStringLiteral("SALES_RETURN"), kRefSalesReturn},
        {QStringLiteral("PURCHASE_RETURN"), kRefPurchaseReturn},
        {QStringLiteral("PARTNER_TRANSACTION"), kRefPartnerTransaction},
        {QStringLiteral("PARTNER_CAPITAL"), kRefPartnerCapital},
        {QStringLiteral("PARTNER_WITHDRAWAL"), kRefPartnerWithdrawal}};
    // No code means a journal entry. Otherwise case is ignored, so "voucher" finds the VOUCHER
    // label, and an unknown code is returned as it came.
    if (code.isEmpty()) {
        return kRefJournal;
    }
    return labels.value(code.toUpper(), code);
}

QString TreasuryLogic::money(double value) {
    return moneyText(value);
}

bool TreasuryLogic::warnsNegative(double value) {
    return isNegativeMoney(value);
}

void TreasuryLogic::load() {
    loadThen({});
}

// Starts a full load and queues an optional step to run once a load has settled, whether it
// succeeded or failed. Steps wait in a shared list, so the load that settles next runs all that
// have gathered.
void TreasuryLogic::loadThen(std::function<void()> then) {
    if (then) {
        _afterLoad.append(std::move(then));
    }
    // Remembered so the completion can tell whether the user picked another bank in the meantime.
    const std::optional<qint64> selectedAtStart = _selectedBank;
    _loading = true;
    emit changed();
    const auto settle = [this] {
        emit changed();
        // The list is emptied before the steps run, so a step that calls loadThen() again adds to
        // a fresh list and not to the one being walked.
        const QList<std::function<void()>> after = std::exchange(_afterLoad, {});
        for (const auto& step : after) {
            step();
        }
        emit loaded();
    };
    _load.run([selectedAtStart] { return readTreasury(selectedAtStart); },
              [this, selectedAtStart, settle](const TreasuryLoadResult& result) {
                  _loading = false;
                  _contextLabel = result.label;
                  _snapshot = result.snapshot;
                  _cashMovements = result.cash;
                  _bankAccounts = result.banks;
                  _bankBalances = result.balances;
                  // A chip chosen while this load ran wins over the selection it started with.
                  const bool chosenMeanwhile = _selectedBank != selectedAtStart && _selectedBank &&
                                               result.balances.contains(*_selectedBank);
                  // Say the load began with bank 4 and the user then chose 9. If 9 is among the
                  // loaded balances, it stays selected and selectBank() supplies its movements.
                  // Otherwise the loaded selection and its movements are taken together, and a
                  // bank load still running is cancelled so that it cannot put another account's
                  // rows under them.
                  if (!chosenMeanwhile) {
                      _selectedBank = result.selected;
                      _bankMovements = result.bankMovements;
                      _bankLoad.cancel();
                      // Cleared here because the cancelled load is not left to do it.
                      _bankLoading = false;
                  }
                  settle();
              },
              [this, settle](const QString& failure) {
                  // The figures of the last successful load stay in place, and the queued steps
                  // still run through settle().
                  _loading = false;
                  emit notice(kLoadFailed.arg(failure));
                  settle();
              });
}

// Switches the selection at once and fetches the movements afterwards. Until they arrive the list
// still holds the previous bank's rows, with _bankLoading set to mark that time.
void TreasuryLogic::selectBank(qint64 accountId) {
    if (accountId <= 0) {
        return;
    }
    _selectedBank = accountId;
    _bankLoading = true;
    emit changed();
    // Not shown when it fails: the previous movements stay.
    const auto settle = [this] {
        _bankLoading = false;
        emit changed();
    };
    _bankLoad.run([accountId] { return TreasuryService::instance().loadMovements(accountId); },
                  [this, settle](const QList<TreasuryMovement>& movements) {
                      _bankMovements = movements;
                      settle();
                  },
                  [settle](const QString&) { settle(); });
}

void TreasuryLogic::copyCurrentStatement() {
    const QString text = statementCsv();
    if (text.isEmpty()) {
        emit notice(kNothingToCopy);
        return;
    }
    if (_clipboard) {
        _clipboard(text);
    }
    emit notice(kCopied.arg(statementTitle()));
}

// Posts the missing accounting entries in the background, then reloads. _rebuilding blocks a
// second start from here until that reload has settled.
void TreasuryLogic::rebuild() {
    if (_rebuilding) {
        return;
    }
    // With no confirm callback set, the work goes ahead without asking.
    if (_confirm && !_confirm(kRebuildConfirmTitle, kRebuildConfirmMessage, kRebuildConfirmLabel)) {
        return;
    }
    _rebuilding = true;
    emit changed();
    runInBackground(
        this,
        [] {
            TreasuryRebuildResult result;
            // The exception is turned into a result here, so the completion below handles success
            // and failure in one place.
            try {
                result.posted = TreasuryService::instance().rebuildMissingAccountingEntries();
                result.ok = true;
            } catch (const std::exception& error) {
                result.error = userText(error);
            }
            return result;
        },
        [this](const TreasuryRebuildResult& result) {
            if (!result.ok) {
                // Nothing is reloaded on failure, so the flag has to be cleared here or no further
                // rebuild could start.
                _rebuilding = false;
                emit notice(kRebuildFailed.arg(result.error));
                emit changed();
                return;
            }
            emit notice(result.posted == 0
                            ? kAllPosted
                            : treasury_text::kPosted.arg(QString::number(result.posted)));
            // Queued steps run after a failed load too, so the flag is cleared either way.
            loadThen([this] {
                _rebuilding = false;
                emit changed();
            });
        });
}

void TreasuryLogic::addBankAccount() {
    if (!canAddBank()) {
        emit notice(kNoBankPermission);
        return;
    }
    if (_bankDialog) {
        // The dialog receives addBank() as its save function; the returned bool tells it whether
        // the draft was saved.
        _bankDialog([this](const TreasuryBankDraft& draft) { return addBank(draft); });
    }
}

// Returns false when the user declines or the service throws, and true once the account is
// created, without waiting for the reload.
bool TreasuryLogic::addBank(const TreasuryBankDraft& draft) {
    if (_confirm && !_confirm(kAddBankConfirmTitle, kAddBankConfirmMessage, kAddBankConfirmLabel)) {
        return false;
    }
    PaymentAccountOption created;
    try {
        created = PaymentAccountsService::instance().createBankAccount(draft.code, draft.details,
                                                                       draft.name, _user.id);
    } catch (const std::exception& error) {
        emit notice(kAddBankFailed.arg(userText(error)));
        return false;
    }
    if (created.accountId > 0) {
        // Selected before the reload starts, so readTreasury() gets the new id and keeps it if the
        // account is listed.
        _selectedBank = created.accountId;
    }
    // The name is captured by value because the notice goes out after this function has returned.
    loadThen([this, name = created.name] { emit notice(kBankAdded.arg(name)); });
    return true;
}

}  // namespace wexa
