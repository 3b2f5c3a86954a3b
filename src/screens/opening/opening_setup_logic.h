#pragma once

#include "access/app_user.h"
#include "db/newest_load.h"
#include "ledger/opening_setup_service.h"
#include "ledger/payment_accounts_service.h"
#include "screens/opening/opening_dialogs.h"
#include "support/row.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace wexa {

// What one load of the opening setup screen read (or the failure's text).
struct OpeningSetupSnapshot {
    Rows records;
    Rows items;
    QList<PaymentAccountOption> banks;
    bool closed = false;
    QString error;
};

// The entry form's choices and typed texts; they live as long as the screen.
struct OpeningEntryForm {
    QString recordType = opening_record::kSetupExpense;
    QString fundingSource = QStringLiteral("OWNER");
    QString destination = QStringLiteral("CASH");
    QString category;
    std::optional<qint64> bankAccountId;
    std::optional<qint64> itemId;
    QString date;
    QString amount;
    QString description;
    QString quantity;
    QString unitCost;
    QString assetName;
    QString usefulLife = QStringLiteral("60");
    QString creditorName;
};

// What fills the screen: every load, the first and each reload alike,
// shows the spinner until it has answered.
enum class OpeningBody { Spinner, Failure, Content };

// The opening setup screen without widgets: its state after each load, the
// texts that follow it, the entry form's rules and the draft it sends.
class OpeningSetupLogic {
public:
    explicit OpeningSetupLogic(const AppUser& user, const QString& today);

    // Runs on a worker: the defaults first, then the four reads.
    static OpeningSetupSnapshot readAll();
    // Stores a load; a bank chosen earlier is kept, else the first is chosen.
    void apply(const OpeningSetupSnapshot& snapshot);

    static QStringList typeCodes();
    static QString typeLabel(const QString& code);
    static QString typeIcon(const QString& code);
    static double doubleOf(const QString& text);
    static qint64 intOf(const QString& text);
    static bool isDraft(const Row& record);
    static bool isPosted(const Row& record);
    static QString money(double value);

    int draftCount() const;
    int postedCount() const;
    double draftTotal() const;
    double postedTotal() const;
    bool anyPosted() const { return postedCount() > 0; }
    bool showPost() const { return !closed && draftCount() > 0; }
    bool showClose() const { return !closed && postedCount() > 0; }

    QString subtitle() const;
    QString rulesTitle() const;
    QString statusText() const;
    QString draftsTile() const;
    QString postedTile() const;
    QString recordsChip() const;
    // The screen's own refusals before any dialog (empty: go on).
    QString postRefusal() const;
    QString closeRefusal() const;
    QString postQuestion() const;
    OpeningQuestion postConfirmation() const;
    OpeningQuestion closeConfirmation() const;
    static OpeningQuestion deleteConfirmation();

    void beginLoad();
    OpeningBody body() const;
    // Once closed, the rules title and the records chip carry a lock.
    bool lockMarked() const { return closed; }
    // A draft may be deleted while the setup is open; every other record shows a lock.
    bool deletable(const Row& record) const { return isDraft(record) && !closed; }
    // The summary tiles: stacked on a phone, else one row of four.
    static int tileColumns(bool phone) { return phone ? 1 : 4; }

    // The entry form.
    void chooseType(const QString& code);
    void chooseItem(qint64 itemId);
    bool needsDestination() const;
    bool needsFunding() const;
    bool needsBank() const;
    bool needsCreditor() const;
    bool needsExpenseCategory() const;
    bool isAsset() const;
    bool isInventory() const;
    QString creditorLabel() const;
    QString categoryLabel() const;
    QStringList activeCategories() const;
    QString shownCategory() const;
    double effectiveAmount() const;
    QString accountingPreview() const;
    QString itemEntry(const Row& item) const;
    // The first failing check of the form, or empty.
    QString check() const;
    OpeningDraft draft() const;
    void clearEntryFields();

    // The bank choice and its quick add.
    QString bankNote() const;
    bool bankShown() const;
    bool canAddBank() const;
    static QString bankDetails(const QString& branch, const QString& number);

    // --- the screen's flows: the reads on a worker (the newest wins), the
    // writes through the services, the questions through `dialogs`. The view
    // shows what they report through these hooks.
    OpeningDialogs* dialogs = nullptr;
    std::function<void()> onChanged;
    std::function<void()> onFormChanged;
    std::function<void()> onLoaded;
    std::function<void(const QString&)> onError;
    std::function<void(const QString&)> onNotice;
    // "done / total" while the drafts are posted.
    std::function<void(const QString&)> onProgress;

    void load();
    void addDraft();
    void deleteDraft(qint64 recordId);
    void postDrafts();
    void closeSetup();
    void quickAddBankAccount();
    // Adds the quick add's bank account and chooses it; true once added.
    bool addBank(const OpeningBankEntry& entry);

    AppUser user;
    bool posting = false;
    bool loading = true;
    bool saving = false;
    bool closed = false;
    QString loadError;
    Rows records;
    Rows items;
    QList<PaymentAccountOption> banks;
    OpeningEntryForm form;

private:
    void changed() const;
    void formChanged() const;
    void error(const QString& text) const;
    void notice(const QString& text) const;
    bool confirmed(const OpeningQuestion& question) const;
    // Shows `text` once the next load has answered.
    void noticeAfterLoad(const QString& text);

    NewestLoad _load{QStringLiteral("opening setup")};
    NewestLoad _posting{QStringLiteral("opening drafts posting")};
    QString _afterLoad;
    // Where the worker's posting steps go; replaced by each posting, so the
    // steps of one that ended reach nothing.
    std::shared_ptr<std::function<void(const QString&)>> _progressSink;
};

}  // namespace wexa
