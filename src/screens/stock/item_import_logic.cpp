/*
 * Takes an item workbook from picked bytes to a committed import and keeps the state that the
 * screen draws. A run starts with beginPick, which marks the object busy; analysePicked then reads
 * the file on a worker and applyAnalysis stores the preview. From there applyResolution edits rows
 * of that stored preview, and the filter, chips, status line and commit checks are worked out from
 * it afresh on each call. checkCommit belongs before startCommit, which hands a copy of the
 * preview to a second worker. State changes are announced through `changed`, while failures of the
 * analysis or commit also go out as `notice`.
 */
#include "screens/stock/item_import_logic.h"

#include "screens/stock/stock_texts.h"
#include "support/background_task.h"
#include "support/errors.h"
#include "support/values.h"
#include "ui/ui_texts.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace wexa {

namespace {

// Keys that tie a chip to its filter: chips() hands them out, setFilterKey takes one back and
// shows() compares the whole string. A new key needs a branch in shows(), or it will let every row
// through.
const QString kAll = QStringLiteral("ALL");
const QString kNew = QStringLiteral("NEW");
const QString kMatched = QStringLiteral("MATCHED");
const QString kReview = QStringLiteral("REVIEW");
const QString kDuplicate = QStringLiteral("DUPLICATE");
const QString kSkip = QStringLiteral("SKIP");

// Most keys test the row's status, but SKIP tests its decision, so the groups overlap: a row to
// review that was decided as skip appears under both REVIEW and SKIP. Invalid rows have no key for
// their status.
bool shows(const QString& key, const ItemImportPreviewRow& row) {
    if (key == kNew)
        return row.status == ItemImportStatus::newItem;
    if (key == kMatched)
        return row.status == ItemImportStatus::matchedExact;
    if (key == kReview)
        return row.status == ItemImportStatus::needsReview;
    if (key == kDuplicate)
        return row.status == ItemImportStatus::duplicateInFile;
    if (key == kSkip)
        return row.decision == ItemImportDecision::skip;
    // Reached by ALL and equally by a key that no branch knows.
    return true;
}

// The switch has no default, so a compiler that checks enum switches can point out a decision
// added later without a label. The empty string after it covers a value outside the enum.
QString decisionLabel(ItemImportDecision decision) {
    switch (decision) {
        case ItemImportDecision::pending:
            return stock_text::kDecisionPending;
        case ItemImportDecision::create:
            return stock_text::kDecisionCreate;
        case ItemImportDecision::link:
            return stock_text::kDecisionLink;
        case ItemImportDecision::skip:
            return stock_text::kDecisionSkip;
    }
    return {};
}

// The text a failure shows: ours carry their sentence, anything else its
// description.
}  // namespace

ItemImportLogic::ItemImportLogic(const AppUser& user, QObject* parent)
    : QObject(parent), _userId(user.id), _filterKey(kAll), _message(stock_text::kPickPrompt) {}

void ItemImportLogic::loadStores() {
    try {
        _stores = ItemExcelImportService::instance().listStores();
        // The conditional needs one type for both branches, hence the explicit optional around the
        // id. Loading again drops an earlier choice in favour of the first store; an empty list
        // leaves none, and checkCommit then stops with kNoStore.
        _storeId = _stores.isEmpty() ? std::nullopt : std::optional<qint64>(_stores.first().id);
    } catch (const std::exception& error) {
        // The list and the choice are cleared together, so that no id from an earlier load
        // outlives the stores it came from.
        _stores.clear();
        _storeId.reset();
        _message = stock_text::kStoresLoadFailed.arg(userText(error));
    }
    emit changed();
}

void ItemImportLogic::chooseStore(std::optional<qint64> storeId) {
    // An unchanged choice emits nothing, so a view that sets its own value back while handling
    // `changed` does not start a loop.
    if (_storeId == storeId)
        return;
    _storeId = storeId;
    emit changed();
}

void ItemImportLogic::setFilterKey(const QString& key) {
    if (_filterKey == key)
        return;
    _filterKey = key;
    emit changed();
}

// Both fields are set before the single signal, so a listener never sees the new busy state with
// the old message. The signal goes out even if neither value differs.
void ItemImportLogic::setBusy(bool busy, const QString& message) {
    _busy = busy;
    _message = message;
    emit changed();
}

// Busy starts before the file is chosen and lasts through the analysis. After a true result the
// caller must go on to pickCancelled or analysePicked; otherwise busy stays set, further picks are
// refused and commitEnabled stays false.
bool ItemImportLogic::beginPick() {
    if (_busy)
        return false;
    setBusy(true, stock_text::kPicking);
    return true;
}

void ItemImportLogic::pickCancelled() {
    setBusy(false, stock_text::kNoFilePicked);
}

// Static and free of members, so it can run on a worker without touching the object. Given bytes
// win; the path is read only when they are empty.
ImportAnalysis ItemImportLogic::analyse(const QByteArray& bytes, const QString& path,
                                        const QString& fileName) {
    try {
        QByteArray content = bytes;
        if (content.isEmpty() && !path.isEmpty()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                content = file.readAll();
        }
        // An unopened file, an empty file and a pick with neither bytes nor path all arrive here
        // with empty content and give the same error.
        if (content.isEmpty())
            throw UserError(stock_text::kFileUnreadable);
        // The path stands in for a missing name, and directories are cut off: "/tmp/in/list.xlsx"
        // becomes "list.xlsx".
        const QString name = QFileInfo(fileName.isEmpty() ? path : fileName).fileName();
        return {ItemExcelImportService::instance().analyzeBytes(content, name), {}};
    } catch (const std::exception& error) {
        return {std::nullopt, userText(error)};
    }
}

void ItemImportLogic::analysePicked(const QByteArray& bytes, const QString& path,
                                    const QString& fileName) {
    // The worker's lambda captures copies of the arguments and not `this`; only the second
    // callback touches the object. It ends in applyAnalysis, which clears the busy state on
    // success and failure alike.
    runInBackground(
        this, [bytes, path, fileName] { return analyse(bytes, path, fileName); },
        [this](const ImportAnalysis& analysis) { applyAnalysis(analysis); });
}

void ItemImportLogic::applyAnalysis(const ImportAnalysis& analysis) {
    _preview = analysis.preview;
    // The serial rises for a failed analysis too, because that also replaces the preview, with
    // none.
    ++_previewSerial;
    if (!_preview) {
        setBusy(false, stock_text::kAnalysisFailed.arg(analysis.error));
        emit notice(analysis.error);
        return;
    }
    // Set directly and not through setFilterKey, so that the new preview, filter and message reach
    // listeners in the one `changed` that setBusy emits.
    _filterKey = _preview->reviewCount() > 0 ? kReview : kAll;
    setBusy(false, _preview->alreadyCommitted ? stock_text::kAlreadyCommittedMessage
                                              : stock_text::kAnalysed);
}

// Returns positions in preview.rows and not copies, because applyResolution needs that index. With
// statuses new, review, new the key NEW gives 0 and 2. File order is kept.
QList<int> ItemImportLogic::rowsFor(const ItemImportPreview& preview, const QString& key) {
    QList<int> shown;
    shown.reserve(preview.rows.size());
    for (int i = 0; i < preview.rows.size(); ++i) {
        if (shows(key, preview.rows[i]))
            shown.append(i);
    }
    return shown;
}

QList<int> ItemImportLogic::filteredRows() const {
    return _preview ? rowsFor(*_preview, _filterKey) : QList<int>{};
}

QList<ImportFilterChip> ItemImportLogic::chips() const {
    if (!_preview)
        return {};
    // Counted here by decision, the same test that shows() makes for SKIP, so the chip's number
    // agrees with the rows it reveals.
    int skipped = 0;
    for (const ItemImportPreviewRow& row : _preview->rows)
        skipped += row.decision == ItemImportDecision::skip ? 1 : 0;
    const auto chip = [](const QString& key, const QString& label, qsizetype count) {
        return ImportFilterChip{key, label.arg(QString::number(count))};
    };
    return {chip(kAll, stock_text::kChipAll, _preview->rows.size()),
            chip(kNew, stock_text::kChipNew, _preview->newCount()),
            chip(kMatched, stock_text::kChipMatched, _preview->matchedCount()),
            chip(kReview, stock_text::kChipReview, _preview->reviewCount()),
            chip(kDuplicate, stock_text::kChipDuplicate, _preview->duplicateCount()),
            chip(kSkip, stock_text::kChipSkip, skipped)};
}

QString ItemImportLogic::statusText() const {
    if (!_preview)
        return {};
    // Tested before the unresolved count, so a file committed earlier never reads as ready. A
    // missing commit time leaves the placeholder empty.
    if (_preview->alreadyCommitted)
        return stock_text::kCommittedBefore.arg(_preview->committedAt.value_or(QString()));
    const int unresolved = _preview->unresolvedCount();
    return unresolved == 0 ? stock_text::kReadyToCommit
                           : stock_text::kLeftToReview.arg(QString::number(unresolved));
}

// A missing store does not disable the button: checkCommit answers that case with a notice saying
// what to do.
bool ItemImportLogic::commitEnabled() const {
    return _preview && !_busy && !_preview->alreadyCommitted && _preview->unresolvedCount() == 0;
}

ImportRowLine ItemImportLogic::rowLine(const ItemImportPreviewRow& row) {
    ImportRowLine line;
    line.sourceRow = row.sourceRow;
    line.title = row.rawName;
    switch (row.status) {
        case ItemImportStatus::newItem:
            line.statusLabel = ui_text::kNew;
            line.tone = ImportTone::blue;
            break;
        case ItemImportStatus::matchedExact:
            line.statusLabel = stock_text::kStatusMatched;
            line.tone = ImportTone::green;
            break;
        case ItemImportStatus::needsReview:
            line.statusLabel = stock_text::kStatusReview;
            line.tone = ImportTone::orange;
            break;
        case ItemImportStatus::duplicateInFile:
            line.statusLabel = stock_text::kStatusDuplicate;
            line.tone = ImportTone::grey;
            break;
        case ItemImportStatus::invalid:
            line.statusLabel = stock_text::kStatusInvalid;
            line.tone = ImportTone::red;
            break;
    }
    // The matched name wins over the suggestion. applyResolution stores the chosen item's name
    // there, so a linked row shows the user's choice.
    const QString existing =
        !row.matchedItemName.isEmpty() ? row.matchedItemName : row.suggestedItemName;
    if (!existing.isEmpty())
        line.details.append(stock_text::kExistingItem.arg(existing));
    if (!row.note.isEmpty())
        line.details.append(row.note);
    if (row.requestedQuantity) {
        line.details.append(stock_text::kRequestedQuantity.arg(realText(*row.requestedQuantity)));
    }
    // Depends on the status alone, so a row already decided keeps its button and can be decided
    // again. Only the label changes, from kReviewButton to the decision taken.
    line.reviewable = row.status == ItemImportStatus::needsReview;
    line.decisionLabel = line.reviewable && row.decision == ItemImportDecision::pending
                             ? stock_text::kReviewButton
                             : decisionLabel(row.decision);
    return line;
}

// Must use the same conditions as rowLine, or the count and the lines drift apart. A row with only
// a suggested name and a quantity gives 1 + 0 + 1 = 2; matched and suggested names together still
// count once.
int ItemImportLogic::detailCount(const ItemImportPreviewRow& row) {
    const bool existing = !row.matchedItemName.isEmpty() || !row.suggestedItemName.isEmpty();
    return (existing ? 1 : 0) + (row.note.isEmpty() ? 0 : 1) + (row.requestedQuantity ? 1 : 0);
}

// Skipping and picking an existing item are offered for any row, so the list holds two to four
// actions. The order of the appends is the order offered.
QList<ReviewAction> ItemImportLogic::reviewActions(const ItemImportPreviewRow& row) {
    QList<ReviewAction> actions{ReviewAction::skip};
    if (row.canCreate)
        actions.append(ReviewAction::create);
    actions.append(ReviewAction::pickExisting);
    if (row.suggestedItemId)
        actions.append(ReviewAction::linkSuggested);
    return actions;
}

QString ItemImportLogic::reviewActionLabel(ReviewAction action) {
    switch (action) {
        case ReviewAction::skip:
            return stock_text::kDecisionSkip;
        case ReviewAction::create:
            return stock_text::kCreateStandalone;
        case ReviewAction::pickExisting:
            return stock_text::kPickExisting;
        case ReviewAction::linkSuggested:
            return stock_text::kLinkSuggested;
    }
    return {};
}

// `index` counts in the whole preview, not in the filtered list: if REVIEW shows rows 3 and 8, the
// second line is index 8. Every check throws before the row is written, so a refused resolution
// leaves it as it was.
void ItemImportLogic::applyResolution(int index, const ImportResolution& resolution) {
    if (!_preview || index < 0 || index >= _preview->rows.size())
        throw ArgumentError(QStringLiteral("no preview row %1").arg(index));
    ItemImportPreviewRow& row = _preview->rows[index];
    if (row.status != ItemImportStatus::needsReview)
        throw ArgumentError(QStringLiteral("row %1 is not to be reviewed").arg(row.sourceRow));
    if (resolution.decision == ItemImportDecision::create && !row.canCreate)
        throw ArgumentError(QStringLiteral("row %1 cannot become a new item").arg(row.sourceRow));
    if (resolution.decision == ItemImportDecision::link) {
        if (!resolution.itemId)
            throw ArgumentError(QStringLiteral("a link needs an item"));
        row.matchedItemId = resolution.itemId;
        row.matchedItemName = resolution.itemName;
    }
    row.decision = resolution.decision;
    emit changed();
}

// Runs on the calling thread and catches nothing, so an exception from the service reaches the
// caller.
QList<ItemImportExistingItem> ItemImportLogic::searchExisting(const QString& rawName) const {
    return ItemExcelImportService::instance().searchExistingItems(rawName);
}

QList<ItemImportExistingItem> ItemImportLogic::filterExisting(
    const QList<ItemImportExistingItem>& items, const QString& text) {
    const QString query = text.trimmed().toLower();
    // Blank text means no filter, so the whole list comes back. Otherwise "  Syrup " becomes
    // "syrup" and keeps an item named "Cough Syrup".
    if (query.isEmpty())
        return items;
    QList<ItemImportExistingItem> kept;
    for (const ItemImportExistingItem& item : items) {
        if (item.name.toLower().contains(query) || item.barcode.contains(query))
            kept.append(item);
    }
    return kept;
}

QString ItemImportLogic::existingItemLine(const ItemImportExistingItem& item) {
    return item.barcode.isEmpty()
               ? item.name
               : item.name + QLatin1Char('\n') + stock_text::kBarcode.arg(item.barcode);
}

// The first obstacle found is the only one reported: an earlier commit, then a missing store, then
// unresolved rows. A non-empty notice makes mayCommit() false.
CommitCheck ItemImportLogic::checkCommit() {
    if (!_preview)
        throw StateError(QStringLiteral("no preview to commit"));
    if (_preview->alreadyCommitted)
        return {stock_text::kCommitRepeated, {}, {}};
    if (!_storeId)
        return {stock_text::kNoStore, {}, {}};
    if (const int unresolved = _preview->unresolvedCount(); unresolved > 0) {
        // Emits `changed` before the notice is returned when the filter was different, so
        // listeners run in the middle of this call.
        setFilterKey(kReview);
        return {stock_text::kUnresolved.arg(QString::number(unresolved)), {}, {}};
    }
    int create = 0;
    int link = 0;
    int skip = 0;
    // Counts decisions, not statuses. Five rows to create, three to link and two to skip fill
    // kConfirm with 5, 3 and 2.
    for (const ItemImportPreviewRow& row : _preview->rows) {
        create += row.decision == ItemImportDecision::create ? 1 : 0;
        link += row.decision == ItemImportDecision::link ? 1 : 0;
        skip += row.decision == ItemImportDecision::skip ? 1 : 0;
    }
    const QString text = stock_text::kConfirm.arg(QString::number(create), QString::number(link),
                                                  QString::number(skip));
    return {{}, stock_text::kConfirmTitle, text};
}

// Returns silently when there is no preview or store, or while busy. Unresolved rows and an
// earlier commit are not tested again here, so checkCommit has to come first.
void ItemImportLogic::startCommit() {
    if (!_preview || _busy || !_storeId)
        return;
    setBusy(true, stock_text::kCommitting);
    // Carries either a result or an error text, so a failure travels back as a value instead of an
    // exception leaving the worker.
    struct Outcome {
        std::optional<ItemImportCommitResult> result;
        QString error;
    };
    runInBackground(
        this,
        [preview = *_preview, store = *_storeId, user = _userId]() -> Outcome {
            try {
                return {ItemExcelImportService::instance().commit(preview, store, user), {}};
            } catch (const std::exception& error) {
                return {std::nullopt, userText(error)};
            }
        },
        [this](const Outcome& outcome) {
            if (outcome.result) {
                // Busy is cleared before `committed` goes out, so its handlers find the object
                // idle. The message stays as it was, since the signal tells the outcome.
                setBusy(false, _message);
                emit committed(*outcome.result);
                return;
            }
            // The preview and its decisions are kept, so the commit can be tried again without a
            // new review.
            setBusy(false, stock_text::kCommitFailed.arg(outcome.error));
            emit notice(outcome.error);
        });
}

// The order of the arguments is the order of %1 to %4 in kSuccess; change both together.
QString ItemImportLogic::successText(const ItemImportCommitResult& result) {
    return stock_text::kSuccess.arg(QString::number(result.created), QString::number(result.linked),
                                    QString::number(result.skipped),
                                    QString::number(result.dedupAtCommit));
}

}  // namespace wexa
