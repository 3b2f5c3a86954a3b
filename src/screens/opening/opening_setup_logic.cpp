/*
 * Holds the state and the rules of the opening setup screen, apart from its widgets. A load reads
 * records, items, banks and the closed flag into a snapshot, which apply() moves into the members
 * that the texts, totals and refusals are worked out from. The form's record type decides which
 * fields count: the needs...() methods answer that once, and check() and draft() both follow them.
 * The flows at the end guard against a closed setup, call the services, and report through
 * optional callbacks; those that change records finish with a fresh load, so the screen shows what
 * was stored.
 */
#include "screens/opening/opening_setup_logic.h"

#include "screens/opening/opening_texts.h"
#include "support/errors.h"
#include "support/logging.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/ui_texts.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <exception>

namespace wexa {

namespace {

// draft() passes the chosen code on unchanged, so these are stored values as well as comparison
// keys and must not be translated or reworded.
const QString kCash = QStringLiteral("CASH");
const QString kBank = QStringLiteral("BANK");
const QString kOwner = QStringLiteral("OWNER");
const QString kPayable = QStringLiteral("PAYABLE");

QString rowText(const Row& row, const QString& column) {
    return toText(row.value(column)).trimmed();
}

}  // namespace

// The first category is one from the setup expense list; chooseType() replaces it when the type
// brings its own list.
OpeningSetupLogic::OpeningSetupLogic(const AppUser& actor, const QString& today) : user(actor) {
    form.date = today;
    form.category = opening_text::kCatPainting;
}

// Touches no member, so load() can run it apart from the object. An exception ends the reading and
// sets the error; whatever was read before it stays in the snapshot, but apply() ignores it.
OpeningSetupSnapshot OpeningSetupLogic::readAll() {
    OpeningSetupSnapshot snapshot;
    try {
        // Comes before the bank list is read, so that the list is taken after the defaults are
        // ensured.
        PaymentAccountsService::instance().ensureDefaults();
        const OpeningSetupService& service = OpeningSetupService::instance();
        snapshot.records = service.listRecords();
        snapshot.items = service.listInventoryItems();
        snapshot.banks = PaymentAccountsService::instance().listBankAccounts();
        snapshot.closed = service.isSetupClosed();
    } catch (const std::exception& error) {
        qCWarning(lcScreens).noquote() << "opening setup not read:" << error.what();
        snapshot.error = userText(error);
    }
    return snapshot;
}

// A failed snapshot ends the loading state and sets the error but keeps the records, items and
// banks of the last good load.
void OpeningSetupLogic::apply(const OpeningSetupSnapshot& snapshot) {
    loading = false;
    loadError = snapshot.error;
    if (!snapshot.error.isEmpty())
        return;
    records = snapshot.records;
    items = snapshot.items;
    banks = snapshot.banks;
    closed = snapshot.closed;
    // The first account is only a starting choice; one already made survives a reload.
    if (!form.bankAccountId && !banks.isEmpty())
        form.bankAccountId = banks.first().accountId;
}

// The order is a contract: typeLabel() and typeIcon() look a code up here and use its index in
// their own lists. A new type must go in at the same place in all three.
QStringList OpeningSetupLogic::typeCodes() {
    return {opening_record::kOwnerFunding,     opening_record::kLoanFunding,
            opening_record::kOpeningCashBank,  opening_record::kSetupExpense,
            opening_record::kFixedAsset,       opening_record::kOpeningInventory,
            opening_record::kOpeningLiability, opening_record::kPrepaidDeposit};
}

QString OpeningSetupLogic::typeLabel(const QString& code) {
    const QStringList labels = {
        opening_text::kTypeOwnerFunding,     opening_text::kTypeLoanFunding,
        opening_text::kTypeOpeningCashBank,  opening_text::kTypeSetupExpense,
        opening_text::kTypeFixedAsset,       opening_text::kTypeOpeningInventory,
        opening_text::kTypeOpeningLiability, opening_text::kTypePrepaidDeposit};
    const qsizetype index = typeCodes().indexOf(code);
    // An unknown code is shown as it is, so a record of such a type still has a label.
    return index < 0 ? code : labels.at(index);
}

QString OpeningSetupLogic::typeIcon(const QString& code) {
    const QStringList icons = {QStringLiteral("savings"),
                               QStringLiteral("account_balance"),
                               QStringLiteral("account_balance_wallet"),
                               QStringLiteral("receipt_long"),
                               QStringLiteral("apartment"),
                               QStringLiteral("inventory_2"),
                               QStringLiteral("request_quote"),
                               QStringLiteral("event_available")};
    const qsizetype index = typeCodes().indexOf(code);
    return index < 0 ? QStringLiteral("description") : icons.at(index);
}

double OpeningSetupLogic::doubleOf(const QString& text) {
    return toDoubleCommaAsPoint(text.trimmed(), 0.0);
}

// Takes whole numbers only: " 60 " gives 60, while "12.5", "abc" and an empty text give 0.
qint64 OpeningSetupLogic::intOf(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// The match is exact after trimming, so a status in another case counts as neither draft nor
// posted.
bool OpeningSetupLogic::isDraft(const Row& record) {
    return rowText(record, QStringLiteral("status")) == QStringLiteral("DRAFT");
}

bool OpeningSetupLogic::isPosted(const Row& record) {
    return rowText(record, QStringLiteral("status")) == QStringLiteral("POSTED");
}

QString OpeningSetupLogic::money(double value) {
    return moneyText(value);
}

// Counts the records of the last load; postRefusal() and closeRefusal() both rest on it, so they
// can lag behind the store until the next load.
int OpeningSetupLogic::draftCount() const {
    return static_cast<int>(std::count_if(records.begin(), records.end(), isDraft));
}

int OpeningSetupLogic::postedCount() const {
    return static_cast<int>(std::count_if(records.begin(), records.end(), isPosted));
}

double OpeningSetupLogic::draftTotal() const {
    double total = 0;
    for (const Row& record : records)
        if (isDraft(record))
            total += toDouble(record.value(QStringLiteral("amount")));
    return total;
}

double OpeningSetupLogic::postedTotal() const {
    double total = 0;
    for (const Row& record : records)
        if (isPosted(record))
            total += toDouble(record.value(QStringLiteral("amount")));
    return total;
}

// A closed setup is tested first here and in the next two methods, because it normally has posted
// records too and would otherwise read as ongoing.
QString OpeningSetupLogic::subtitle() const {
    if (closed)
        return opening_text::kSubtitleClosed;
    return anyPosted() ? opening_text::kSubtitleOngoing : opening_text::kSubtitleFresh;
}

QString OpeningSetupLogic::rulesTitle() const {
    if (closed)
        return opening_text::kRulesClosed;
    return anyPosted() ? opening_text::kRulesOngoing : opening_text::kRulesFresh;
}

QString OpeningSetupLogic::statusText() const {
    if (closed)
        return opening_text::kStatusClosed;
    return anyPosted() ? opening_text::kStatusOngoing : opening_text::kStatusOpen;
}

// Joins count and sum: drafts of 100 and 50 give "2 / " followed by the money text of 150.
QString OpeningSetupLogic::draftsTile() const {
    return QString::number(draftCount()) + QStringLiteral(" / ") + money(draftTotal());
}

QString OpeningSetupLogic::postedTile() const {
    return QString::number(postedCount()) + QStringLiteral(" / ") + money(postedTotal());
}

QString OpeningSetupLogic::recordsChip() const {
    return closed ? opening_text::kStatusClosed : opening_text::kChipOpen;
}

// An empty text means the action may go ahead; closeRefusal() and check() answer in the same way.
QString OpeningSetupLogic::postRefusal() const {
    return draftCount() == 0 ? opening_text::kNoDraftsToPost : QString();
}

// Drafts must be posted or deleted before the setup can close; the refusal names how many are
// left.
QString OpeningSetupLogic::closeRefusal() const {
    const int drafts = draftCount();
    return drafts > 0 ? opening_text::kCloseRefused.arg(QString::number(drafts)) : QString();
}

QString OpeningSetupLogic::postQuestion() const {
    return opening_text::kPostMessage.arg(QString::number(draftCount()));
}

// The last value is the destructive flag: false here, true for closing and deleting.
OpeningQuestion OpeningSetupLogic::postConfirmation() const {
    return {opening_text::kPostTitle, postQuestion(), opening_text::kPostLong,
            opening_text::kBackToReview, false};
}

OpeningQuestion OpeningSetupLogic::closeConfirmation() const {
    return {opening_text::kCloseTitle, opening_text::kCloseMessage, opening_text::kCloseFinal,
            opening_text::kKeepOpen, true};
}

OpeningQuestion OpeningSetupLogic::deleteConfirmation() {
    return {opening_text::kDeleteTitle, opening_text::kDeleteMessage, opening_text::kDeleteDraft,
            opening_text::kCancel, true};
}

// Clearing the old error matters as much as the flag: without it a retry that succeeds would still
// have to overwrite a stale message.
void OpeningSetupLogic::beginLoad() {
    loading = true;
    loadError.clear();
}

// Loading wins over an error, and an error wins over the content, even if older records are still
// held.
OpeningBody OpeningSetupLogic::body() const {
    if (loading)
        return OpeningBody::Spinner;
    return loadError.isEmpty() ? OpeningBody::Content : OpeningBody::Failure;
}

// Only the two types with a category list reset the category, each to the first entry of its list.
// The other types leave it alone, since draft() does not send it for them.
void OpeningSetupLogic::chooseType(const QString& code) {
    form.recordType = code;
    if (code == opening_record::kPrepaidDeposit)
        form.category = opening_text::kPrepaidRent;
    else if (code == opening_record::kSetupExpense)
        form.category = opening_text::kCatPainting;
}

// Proposes the item's purchase price as the unit cost. A price of zero or less leaves the unit
// cost as it was, and an id not in the list changes nothing but the choice.
void OpeningSetupLogic::chooseItem(qint64 itemId) {
    form.itemId = itemId;
    for (const Row& item : items) {
        if (toInt(item.value(QStringLiteral("id"))) != itemId)
            continue;
        const double price = toDouble(item.value(QStringLiteral("purchase_price")));
        if (price > 0)
            form.unitCost = money(price);
    }
}

// Types that bring money in ask where it goes; those of needsFunding() spend it and ask where it
// comes from. No type is in both groups.
bool OpeningSetupLogic::needsDestination() const {
    const QString& type = form.recordType;
    return type == opening_record::kOwnerFunding || type == opening_record::kLoanFunding ||
           type == opening_record::kOpeningCashBank;
}

bool OpeningSetupLogic::needsFunding() const {
    const QString& type = form.recordType;
    return type == opening_record::kSetupExpense || type == opening_record::kFixedAsset ||
           type == opening_record::kPrepaidDeposit;
}

// Each code counts only together with its own group. A destination left on the bank from an
// earlier type therefore does not demand an account for a setup expense paid in cash.
bool OpeningSetupLogic::needsBank() const {
    return (needsDestination() && form.destination == kBank) ||
           (needsFunding() && form.fundingSource == kBank);
}

// A loan and an opening liability need a creditor whatever the funding; a purchase needs one only
// when it is still payable.
bool OpeningSetupLogic::needsCreditor() const {
    const QString& type = form.recordType;
    return type == opening_record::kLoanFunding || type == opening_record::kOpeningLiability ||
           (needsFunding() && form.fundingSource == kPayable);
}

bool OpeningSetupLogic::needsExpenseCategory() const {
    return form.recordType == opening_record::kSetupExpense ||
           form.recordType == opening_record::kPrepaidDeposit;
}

bool OpeningSetupLogic::isAsset() const {
    return form.recordType == opening_record::kFixedAsset;
}

bool OpeningSetupLogic::isInventory() const {
    return form.recordType == opening_record::kOpeningInventory;
}

QString OpeningSetupLogic::creditorLabel() const {
    return form.recordType == opening_record::kLoanFunding ? opening_text::kLenderLabel
                                                           : opening_text::kCreditorLabel;
}

QString OpeningSetupLogic::categoryLabel() const {
    return form.recordType == opening_record::kPrepaidDeposit ? opening_text::kPrepaidLabel
                                                              : opening_text::kSetupCategoryLabel;
}

// Every type but the prepaid deposit gets the setup list. The first entry matters, as
// shownCategory() falls back to it.
QStringList OpeningSetupLogic::activeCategories() const {
    if (form.recordType == opening_record::kPrepaidDeposit)
        return {opening_text::kPrepaidRent, opening_text::kPrepaidShopDeposit,
                opening_text::kPrepaidSubscription, opening_text::kPrepaidServices,
                opening_text::kCatOther};
    return {
        opening_text::kCatPainting,    opening_text::kCatMaintenance, opening_text::kCatElectricity,
        opening_text::kCatCarpentry,   opening_text::kCatCleaning,    opening_text::kCatTransport,
        opening_text::kCatAdvertising, opening_text::kCatFees,        opening_text::kCatWages,
        opening_text::kCatConsulting,  opening_text::kCatOther};
}

// Keeps the category within the list of the present type: a setup category left in the form
// becomes prepaid rent once the type is a prepaid deposit.
QString OpeningSetupLogic::shownCategory() const {
    const QStringList active = activeCategories();
    return active.contains(form.category) ? form.category : active.first();
}

// Opening stock has no amount of its own: a quantity of 10 at a unit cost of 2.5 gives 25, and the
// amount field is ignored.
double OpeningSetupLogic::effectiveAmount() const {
    if (isInventory())
        return doubleOf(form.quantity) * doubleOf(form.unitCost);
    return doubleOf(form.amount);
}

// Describes the entry in words for the form as it stands. Both names are worked out first, and
// each type then uses only those its line has room for; an unknown type gives an empty text.
QString OpeningSetupLogic::accountingPreview() const {
    const QString destination =
        form.destination == kBank ? shared_text::kBankAccount : shared_text::kCashBoxShortName;
    QString funding = opening_text::kNameFundingOther;
    if (form.fundingSource == kOwner)
        funding = shared_text::kOwnerFunding;
    else if (form.fundingSource == kCash)
        funding = shared_text::kCashBoxShortName;
    else if (form.fundingSource == kBank)
        funding = shared_text::kBankAccount;
    else if (form.fundingSource == kPayable)
        funding = opening_text::kNamePayable;
    const QString& type = form.recordType;
    if (type == opening_record::kOwnerFunding)
        return opening_text::kLineOwnerFunding.arg(destination);
    if (type == opening_record::kLoanFunding)
        return opening_text::kLineLoanFunding.arg(destination);
    if (type == opening_record::kOpeningCashBank)
        return opening_text::kLineOpeningEquity.arg(destination);
    if (type == opening_record::kSetupExpense)
        return opening_text::kLineSetup.arg(form.category.trimmed(), funding);
    if (type == opening_record::kFixedAsset)
        return opening_text::kLineFixedAsset.arg(funding);
    if (type == opening_record::kOpeningInventory)
        return opening_text::kLineInventory;
    if (type == opening_record::kOpeningLiability)
        return opening_text::kLineLiability;
    if (type == opening_record::kPrepaidDeposit)
        return opening_text::kLinePrepaid.arg(funding);
    return {};
}

QString OpeningSetupLogic::itemEntry(const Row& item) const {
    return opening_text::kItemBalance.arg(rowText(item, QStringLiteral("name")),
                                          money(toDouble(item.value(QStringLiteral("quantity")))));
}

// Returns the first refusal in this order, or an empty text when the form can be sent. It tests
// the same needs...() conditions that draft() copies by, so a field is demanded only if it will be
// used.
QString OpeningSetupLogic::check() const {
    // Written as a negation so that a value that is not a number is refused along with zero and
    // negatives. For stock this also catches an empty quantity or unit cost.
    if (!(effectiveAmount() > 0))
        return opening_text::kErrAmount;
    if (form.description.trimmed().isEmpty())
        return opening_text::kErrDescription;
    // No choice and an id of zero are treated alike: value_or(0) turns both into 0, which is below
    // 1.
    if (needsBank() && form.bankAccountId.value_or(0) < 1)
        return shared_text::kChooseBank;
    if (isInventory() && form.itemId.value_or(0) < 1)
        return shared_text::kChooseOpeningItem;
    if (isAsset() && form.assetName.trimmed().isEmpty())
        return opening_text::kErrAsset;
    if (needsCreditor() && form.creditorName.trimmed().isEmpty())
        return opening_text::kErrCreditor;
    return {};
}

// Copies only what the chosen type uses, so texts left in hidden fields from another type do not
// reach the service. It refuses nothing itself; addDraft() calls check() first.
OpeningDraft OpeningSetupLogic::draft() const {
    OpeningDraft draft;
    draft.recordType = form.recordType;
    draft.date = form.date.trimmed();
    draft.description = form.description.trimmed();
    draft.amount = effectiveAmount();
    if (needsFunding())
        draft.fundingSource = form.fundingSource;
    if (needsDestination())
        draft.destinationType = form.destination;
    if (needsBank())
        draft.bankAccountId = form.bankAccountId;
    if (isInventory()) {
        draft.itemId = form.itemId;
        // The store comes from the item's own row. An item without one leaves the draft's store
        // unset rather than turning a null into 0.
        for (const Row& item : items)
            if (form.itemId && toInt(item.value(QStringLiteral("id"))) == *form.itemId &&
                !item.value(QStringLiteral("store_id")).isNull())
                draft.storeId = toInt(item.value(QStringLiteral("store_id")));
        draft.quantity = doubleOf(form.quantity);
        draft.unitCost = doubleOf(form.unitCost);
    }
    if (needsExpenseCategory())
        draft.expenseCategory = shownCategory();
    if (isAsset()) {
        draft.assetName = form.assetName.trimmed();
        // A useful life that is not a whole number goes out as 0, as check() does not look at it.
        draft.usefulLifeMonths = intOf(form.usefulLife);
    }
    if (needsCreditor())
        draft.creditorName = form.creditorName.trimmed();
    return draft;
}

// Type, date, category, funding, destination and bank account stay, so that several records of one
// kind can be entered in a row. The useful life returns to 60 months instead of to an empty field.
void OpeningSetupLogic::clearEntryFields() {
    form.amount.clear();
    form.description.clear();
    form.quantity.clear();
    form.unitCost.clear();
    form.assetName.clear();
    form.creditorName.clear();
    form.usefulLife = QStringLiteral("60");
    form.itemId.reset();
}

// The count appears from two accounts on; with none or one the text invites adding another.
QString OpeningSetupLogic::bankNote() const {
    return banks.size() > 1 ? opening_text::kBankOptionsCount.arg(QString::number(banks.size()))
                            : opening_text::kBankOptionsInvite;
}

// False with no choice made, and also when the chosen account is no longer in the list, which can
// happen because apply() keeps an old choice.
bool OpeningSetupLogic::bankShown() const {
    for (const PaymentAccountOption& option : banks)
        if (form.bankAccountId && option.accountId == *form.bankAccountId)
            return true;
    return false;
}

// Matches the conditions quickAddBankAccount() tests again when it is called.
bool OpeningSetupLogic::canAddBank() const {
    return PaymentAccountsService::canManage(user) && !saving && !closed;
}

// Leaves out an empty part together with its separator: a number alone gives no " | ", and two
// empty texts give an empty string.
QString OpeningSetupLogic::bankDetails(const QString& branch, const QString& number) {
    QStringList parts;
    if (!branch.trimmed().isEmpty())
        parts << opening_text::kBranch.arg(branch.trimmed());
    if (!number.trimmed().isEmpty())
        parts << opening_text::kBankAccountNumber.arg(number.trimmed());
    return parts.join(QStringLiteral(" | "));
}

// --- the flows

void OpeningSetupLogic::changed() const {
    // Each callback may be unset, so the logic can run without a screen.
    if (onChanged)
        onChanged();
}

void OpeningSetupLogic::formChanged() const {
    if (onFormChanged)
        onFormChanged();
}

void OpeningSetupLogic::error(const QString& text) const {
    if (onError)
        onError(text);
}

void OpeningSetupLogic::notice(const QString& text) const {
    if (onNotice)
        onNotice(text);
}

// Without dialogs the answer is no, so nothing that needs a confirmation runs unasked.
bool OpeningSetupLogic::confirmed(const OpeningQuestion& question) const {
    return dialogs != nullptr && dialogs->confirm(question);
}

// The text is stored before the load starts, as the load's end is what shows it. A second text set
// before then replaces the first.
void OpeningSetupLogic::noticeAfterLoad(const QString& text) {
    _afterLoad = text;
    load();
}

void OpeningSetupLogic::load() {
    beginLoad();
    changed();
    // Both endings of the load pass through here. The state is applied before the callbacks run,
    // so they see the new records, and the notice comes last.
    const auto settle = [this](const OpeningSetupSnapshot& snapshot) {
        apply(snapshot);
        changed();
        if (onLoaded)
            onLoaded();
        // The exchange empties the stored text before the notice is shown, so a later load does
        // not repeat it. It is shown even if the reload failed, because the change it reports had
        // already been made.
        if (!_afterLoad.isEmpty())
            notice(std::exchange(_afterLoad, QString()));
    };
    // readAll() reports its own failure in the snapshot; anything else that
    // escapes it is shown the same way.
    _load.run([] { return readAll(); }, settle,
              [settle](const QString& failure) {
                  OpeningSetupSnapshot snapshot;
                  snapshot.error = failure;
                  settle(snapshot);
              });
}

void OpeningSetupLogic::deleteDraft(qint64 recordId) {
    if (closed)
        return;
    if (!confirmed(deleteConfirmation()))
        return;
    try {
        // The service gets the acting user along with the id. On failure nothing is reloaded and
        // the list stays as it was.
        OpeningSetupService::instance().deleteDraft(recordId, user);
    } catch (const std::exception& failure) {
        qCWarning(lcScreens).noquote() << "opening draft not deleted:" << failure.what();
        error(userText(failure));
        return;
    }
    load();
}

// The form is emptied only after the service has taken the draft; a refusal or a failure leaves
// what was typed for another try.
void OpeningSetupLogic::addDraft() {
    if (saving || closed)
        return;
    if (const QString refusal = check(); !refusal.isEmpty()) {
        error(refusal);
        return;
    }
    // Set and announced before the service call, so the form can show itself busy; every way out
    // below clears it again.
    saving = true;
    formChanged();
    try {
        OpeningSetupService::instance().addDraft(draft(), user);
    } catch (const std::exception& failure) {
        qCWarning(lcScreens).noquote() << "opening draft not added:" << failure.what();
        saving = false;
        formChanged();
        error(userText(failure));
        return;
    }
    saving = false;
    clearEntryFields();
    formChanged();
    noticeAfterLoad(opening_text::kDraftAdded);
}

// Posts all drafts through a runner, with progress shown as it goes. The saving flag stays set
// from the confirmation until settle(), which keeps the other flows that test it from starting in
// between.
void OpeningSetupLogic::postDrafts() {
    if (closed || saving)
        return;
    if (const QString refusal = postRefusal(); !refusal.isEmpty()) {
        error(refusal);
        return;
    }
    if (!confirmed(postConfirmation()))
        return;
    saving = true;
    posting = true;
    // The member holds the only lasting reference to this function, which captures the object.
    // Resetting it, or destroying the object, is enough to cut off progress still on its way.
    _progressSink =
        std::make_shared<std::function<void(const QString&)>>([this](const QString& text) {
            if (onProgress)
                onProgress(text);
        });
    // Shows a first step such as "0 / 3" before the service has reported one.
    if (onProgress)
        onProgress(QStringLiteral("0 / %1").arg(draftCount()));
    changed();
    // The task works on a copy of the user and a weak reference to the sink, so it does not reach
    // into this object.
    const AppUser actor = user;
    const std::weak_ptr<std::function<void(const QString&)>> sink = _progressSink;
    // Runs first in both endings, so the flags are down before a notice, an error or a reload
    // reaches the screen.
    const auto settle = [this] {
        saving = false;
        posting = false;
        _progressSink.reset();
    };
    _posting.run(
        [actor, sink] {
            return OpeningSetupService::instance().postDrafts(
                actor, [sink](const OpeningPostingProgress& step) {
                    const QString text = QStringLiteral("%1 / %2").arg(step.done).arg(step.total);
                    // The steps are shown on the UI thread only.
                    QMetaObject::invokeMethod(
                        qApp,
                        [sink, text] {
                            // A queued step can arrive after the posting has settled. The lock
                            // then fails and the step is dropped, instead of overwriting the final
                            // state with an old count.
                            if (const auto show = sink.lock())
                                (*show)(text);
                        },
                        Qt::QueuedConnection);
                });
        },
        [this, settle](int) {
            settle();
            notice(opening_text::kPosted);
            // The load announces the change by itself; the failure path below does not load and so
            // must call changed().
            load();
        },
        [this, settle](const QString& failure) {
            settle();
            changed();
            error(failure);
        });
}

// The closed flag is not set here: it comes with the snapshot of the load at the end, so the
// screen follows what the service reports.
void OpeningSetupLogic::closeSetup() {
    if (closed || saving)
        return;
    if (const QString refusal = closeRefusal(); !refusal.isEmpty()) {
        error(refusal);
        return;
    }
    if (!confirmed(closeConfirmation()))
        return;
    saving = true;
    try {
        OpeningSetupService::instance().closeSetup(user);
    } catch (const std::exception& failure) {
        qCWarning(lcScreens).noquote() << "opening setup not closed:" << failure.what();
        saving = false;
        changed();
        error(userText(failure));
        return;
    }
    saving = false;
    notice(opening_text::kClosed);
    load();
}

void OpeningSetupLogic::quickAddBankAccount() {
    if (saving || closed)
        return;
    // Unlike a closed or busy setup, a missing permission is told to the user.
    if (!PaymentAccountsService::canManage(user)) {
        error(opening_text::kNoBankPermission);
        return;
    }
    if (dialogs == nullptr)
        return;
    // The dialog calls back for each attempt, and the result of addBank() tells it whether to
    // close or to stay open.
    dialogs->askBankAccount([this](const OpeningBankEntry& entry) { return addBank(entry); });
}

// Adds the account and makes it the form's choice. False keeps the quick add open with what was
// typed; the reason has by then been sent through error().
bool OpeningSetupLogic::addBank(const OpeningBankEntry& entry) {
    const QString name = entry.name.trimmed();
    if (name.isEmpty()) {
        error(opening_text::kBankNameRequired);
        return false;
    }
    bool added = false;
    saving = true;
    try {
        // The service takes the code, the joined details and the name in this order; all three are
        // texts, so a swap would compile unnoticed.
        const PaymentAccountOption created = PaymentAccountsService::instance().createBankAccount(
            entry.code.trimmed(), bankDetails(entry.branch, entry.number), name, user.id);
        // The list is read again before the new account is chosen, so that the choice is among the
        // options when formChanged() redraws the form.
        banks = PaymentAccountsService::instance().listBankAccounts();
        form.bankAccountId = created.accountId;
        notice(opening_text::kBankCreated.arg(created.name));
        added = true;
    } catch (const std::exception& failure) {
        qCWarning(lcScreens).noquote() << "bank account not added:" << failure.what();
        error(ui_text::kAddBankFailed.arg(userText(failure)));
    }
    // Reached after success and after a caught failure alike, so the form is freed and redrawn in
    // both cases.
    saving = false;
    formChanged();
    return added;
}

}  // namespace wexa
