/*
 * Keeps several unfinished sales side by side while the counter shows one of them. The drafts live
 * in `_drafts`, and `_currentId` names the one that belongs to the screen. Content moves only by
 * copy: holdCurrent takes the screen into the current draft, and show puts a draft on the screen.
 * Edits made since the last hold are therefore on the screen alone, and switchTo has to hold
 * before it shows.
 */
#include "screens/invoices/counter/sales_drafts_logic.h"

#include "screens/invoices/counter/drafts_texts.h"
#include "screens/invoices/counter/phone_texts.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "support/shared_texts.h"

namespace wexa::sales {

double HeldSalesInvoice::heldTotal() const {
    double sum = 0;
    for (const InvoiceLine& line : content.cart)
        sum += line.amount();
    return sum;
}

SalesDraftsLogic::SalesDraftsLogic(CounterSalesLogic& counter, SalesDialogs& dialogs)
    : _counter(counter), _dialogs(dialogs) {}

// Gives -1 for an unknown id. The index holds only until the list changes, so callers look it up
// afresh.
qsizetype SalesDraftsLogic::indexOf(const QString& id) const {
    for (qsizetype i = 0; i < _drafts.size(); ++i)
        if (_drafts[i].id == id)
            return i;
    return -1;
}

const HeldSalesInvoice* SalesDraftsLogic::current() const {
    const qsizetype i = indexOf(_currentId);
    return i < 0 ? nullptr : &_drafts[i];
}

void SalesDraftsLogic::newPending() {
    // Counts up before use and never down: after drafts 1 to 3, closing 3 still makes the next one
    // 4.
    const int n = ++_draftCounter;
    HeldSalesInvoice draft;
    draft.id = drafts_text::kIdPrefix + QString::number(n);
    draft.title = drafts_text::kTitle.arg(QString::number(n));
    _drafts.append(draft);
    _currentId = draft.id;
    InvoiceScreen empty;
    empty.bankAccountId = _counter.selectedBankAccountId();
    _counter.showScreen(empty);
}

void SalesDraftsLogic::holdCurrent() {
    const qsizetype i = indexOf(_currentId);
    if (i < 0)
        return;
    _drafts[i].content = _counter.screen();
    _counter.notifyDraftsChanged();
    _counter.notify(drafts_text::kHeld);
}

void SalesDraftsLogic::show(const HeldSalesInvoice& draft) {
    _currentId = draft.id;
    // A copy, so the bank account filled in below reaches the screen but not the held draft.
    InvoiceScreen content = draft.content;
    if (!content.bankAccountId) {
        const auto& banks = _counter.bankAccounts();
        // With a single account there is nothing to choose; with two or more the field stays empty
        // for the user to pick.
        if (banks.size() == 1)
            content.bankAccountId = banks.first().accountId;
    }
    _counter.showScreen(content);
}

void SalesDraftsLogic::switchTo(const QString& id) {
    holdCurrent();
    // Looked up after holding, so switching to the current draft shows what was just held. An
    // unknown id still holds the screen but changes nothing on it.
    const qsizetype i = indexOf(id);
    if (i >= 0)
        show(_drafts[i]);
}

void SalesDraftsLogic::closeCurrent() {
    if (_currentId.isEmpty())
        return;
    if (!_dialogs.confirm(drafts_text::kCloseTitle, drafts_text::kCloseMessage,
                          drafts_text::kCloseConfirmLabel, true))
        return;
    // Must run before `_currentId` is cleared, since the predicate compares against it.
    _drafts.removeIf([&](const HeldSalesInvoice& d) { return d.id == _currentId; });
    _currentId.clear();
    // The list is refilled at once, so closing the last draft still leaves a current one.
    if (_drafts.isEmpty()) {
        newPending();
        return;
    }
    // Every field of the draft shown next: a closed customer's payment must
    // never stay on the next customer's invoice.
    show(_drafts.first());
}

void SalesDraftsLogic::renameCurrent() {
    const qsizetype i = indexOf(_currentId);
    if (i < 0)
        return;
    // A No to the question keeps the form open with the title typed; a blank
    // title leaves the draft's own.
    _dialogs.fillText(
        drafts_text::kRenameTitle, shared_text::kName, _drafts[i].title, drafts_text::kCancel,
        drafts_text::kSave, [this](const QString& text) {
            if (text.trimmed().isEmpty())
                return true;
            if (!_dialogs.confirm(drafts_text::kRenameConfirmTitle, drafts_text::kRenameMessage,
                                  drafts_text::kRenameConfirmLabel, false))
                return false;
            // The index found before the dialogs opened may be out of date by now, so the draft is
            // looked up again.
            const qsizetype again = indexOf(_currentId);
            if (again >= 0) {
                _drafts[again].title = text.trimmed();
                _counter.notifyDraftsChanged();
            }
            return true;
        });
}

// Counts and sums come from the held content, so the current draft's tile shows its last hold, not
// later edits on the screen.
QList<DraftTile> SalesDraftsLogic::sheetTiles() const {
    QList<DraftTile> tiles;
    for (const HeldSalesInvoice& draft : _drafts)
        tiles << DraftTile{draft.id, draft.title,
                           phone_text::kSheetDetail.arg(QString::number(draft.lineCount()),
                                                        money(draft.heldTotal())),
                           draft.id == _currentId};
    return tiles;
}

void SalesDraftsLogic::currentSaved() {
    saved(_currentId);
}

void SalesDraftsLogic::saved(const QString& id) {
    const qsizetype i = indexOf(id);
    if (i < 0)
        return;
    // A fresh InvoiceScreen drops the held payment and customer fields along with the cart.
    _drafts[i].content = InvoiceScreen{};
    _counter.notifyDraftsChanged();
}

}  // namespace wexa::sales
