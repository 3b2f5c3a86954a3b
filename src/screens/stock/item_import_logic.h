#pragma once

#include "access/app_user.h"
#include "catalogue/item_excel_import_service.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace wexa {

// One filter chip of the preview: its key and its label with the count.
struct ImportFilterChip {
    QString key;
    QString label;

    bool operator==(const ImportFilterChip&) const = default;
};

enum class ImportTone { blue, green, orange, grey, red };

// What one line of the preview shows.
struct ImportRowLine {
    int sourceRow = 0;
    QString title;
    QString statusLabel;
    ImportTone tone = ImportTone::blue;
    // Under the status, in order: the existing item, the note, the quantity.
    QStringList details;
    // Only rows to review can be changed: they get a button, the others text.
    bool reviewable = false;
    QString decisionLabel;
};

// The review dialog's answer; for a link, the item chosen.
struct ImportResolution {
    ItemImportDecision decision = ItemImportDecision::pending;
    std::optional<qint64> itemId;
    QString itemName;
};

// The review dialog's actions, in the order they are offered.
enum class ReviewAction { skip, create, pickExisting, linkSuggested };

// What the commit button leads to: a notice that stops it, or the question
// to ask before the commit.
struct CommitCheck {
    QString notice;
    QString confirmTitle;
    QString confirmText;
    bool mayCommit() const { return notice.isEmpty(); }
};

// The result of reading and analysing a picked workbook, on any thread.
struct ImportAnalysis {
    std::optional<ItemImportPreview> preview;
    QString error;
};

// The item import screen without its widgets: the preview, the store for new
// items, the filter, the decisions taken on rows to review, and the analysis
// and the commit, each run on a worker while the screen shows itself busy.
// Decisions live only here: leaving the screen forgets them.
class ItemImportLogic : public QObject {
    Q_OBJECT
public:
    // Keeps the user's id for the commit and nothing else of the user.
    explicit ItemImportLogic(const AppUser& user, QObject* parent = nullptr);

    const std::optional<ItemImportPreview>& preview() const { return _preview; }
    // Changes whenever the preview is replaced or cleared.
    int previewSerial() const { return _previewSerial; }
    const QList<ItemImportStore>& stores() const { return _stores; }
    std::optional<qint64> chosenStoreId() const { return _storeId; }
    bool busy() const { return _busy; }
    const QString& filterKey() const { return _filterKey; }
    const QString& message() const { return _message; }

    // The company's stores; the first becomes the chosen one.
    void loadStores();
    void chooseStore(std::optional<qint64> storeId);
    void setFilterKey(const QString& key);

    // Picking a file: begin (false while busy: ignore the pick), then either
    // the pick was cancelled or the analysis of what was picked starts on a
    // worker. `bytes` may be empty when only `path` is known. A failure
    // clears the preview and is told in the message line and a notice.
    bool beginPick();
    void pickCancelled();
    void analysePicked(const QByteArray& bytes, const QString& path, const QString& fileName);
    // The reading and analysis themselves, on the calling thread.
    static ImportAnalysis analyse(const QByteArray& bytes, const QString& path,
                                  const QString& fileName);
    void applyAnalysis(const ImportAnalysis& analysis);

    // Indexes into the preview's rows that the filter shows.
    QList<int> filteredRows() const;
    static QList<int> rowsFor(const ItemImportPreview& preview, const QString& key);
    QList<ImportFilterChip> chips() const;
    // The line above the commit button, and whether that button is enabled.
    QString statusText() const;
    bool commitEnabled() const;

    static ImportRowLine rowLine(const ItemImportPreviewRow& row);
    // How many detail lines rowLine gives, without building them.
    static int detailCount(const ItemImportPreviewRow& row);
    // A row that matched several items cannot become a new item: the commit
    // would meet those items again and refuse the whole import.
    static QList<ReviewAction> reviewActions(const ItemImportPreviewRow& row);
    static QString reviewActionLabel(ReviewAction action);
    // Sets the decision of the preview row at `index` (a row to review).
    void applyResolution(int index, const ImportResolution& resolution);

    // The company's items close to the row's name, for the item picker.
    QList<ItemImportExistingItem> searchExisting(const QString& rawName) const;
    // The items whose lower-cased name or barcode holds the trimmed text.
    static QList<ItemImportExistingItem> filterExisting(const QList<ItemImportExistingItem>& items,
                                                        const QString& text);
    static QString existingItemLine(const ItemImportExistingItem& item);

    // Checks before the commit; an unresolved row also turns the filter to REVIEW.
    CommitCheck checkCommit();
    // After the confirmation: the commit on a worker; `committed` or a
    // failure in the message line and a notice follow.
    void startCommit();
    static QString successText(const ItemImportCommitResult& result);

signals:
    void changed();
    void notice(const QString& text);
    void committed(const wexa::ItemImportCommitResult& result);

private:
    void setBusy(bool busy, const QString& message);

    qint64 _userId;
    std::optional<ItemImportPreview> _preview;
    int _previewSerial = 0;
    QList<ItemImportStore> _stores;
    std::optional<qint64> _storeId;
    bool _busy = false;
    QString _filterKey;
    QString _message;
};

}  // namespace wexa

Q_DECLARE_METATYPE(wexa::ImportRowLine)
Q_DECLARE_METATYPE(wexa::ItemImportCommitResult)
