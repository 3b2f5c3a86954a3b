#pragma once

#include "access/app_user.h"
#include "db/newest_load.h"
#include "ledger/payment_accounts_service.h"
#include "ledger/treasury_service.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace wexa {

// What the add-bank dialog hands back when saved, as typed.
struct TreasuryBankDraft {
    QString name;
    QString code;
    QString details;
};

// The treasury screen without its widgets: the cash box and bank balances of
// the current company and year, the movements of the cash account and of one
// chosen bank account, their search and copy, the catch-up posting and new
// bank accounts. Loads run on a worker on a reader connection and the newest
// one wins; a failed load keeps what was shown.
class TreasuryLogic : public QObject {
    Q_OBJECT
public:
    enum Tab { CashTab = 0, BankTab = 1 };

    explicit TreasuryLogic(AppUser user, QObject* parent = nullptr);

    void setClipboard(std::function<void(const QString&)> clipboard) {
        _clipboard = std::move(clipboard);
    }
    // Asked before a change of stored data: title, message, confirm label; true to go on.
    void setConfirmation(
        std::function<bool(const QString&, const QString&, const QString&)> confirm) {
        _confirm = std::move(confirm);
    }
    // What the add-bank form saves with: true once the account is added; a
    // declined confirmation or a refusal (its notice sent) keeps the form.
    using BankSave = std::function<bool(const TreasuryBankDraft&)>;
    // The add-bank form: open until its draft is saved or it is cancelled.
    void setBankDialog(std::function<void(const BankSave& save)> dialog) {
        _bankDialog = std::move(dialog);
    }

    const QString& contextLabel() const { return _contextLabel; }
    const std::optional<TreasurySnapshot>& snapshot() const { return _snapshot; }
    const QList<TreasuryMovement>& cashMovements() const { return _cashMovements; }
    const QList<PaymentAccountOption>& bankAccounts() const { return _bankAccounts; }
    const QHash<qint64, double>& bankBalances() const { return _bankBalances; }
    std::optional<qint64> selectedBank() const { return _selectedBank; }
    const QList<TreasuryMovement>& bankMovements() const { return _bankMovements; }
    bool loading() const { return _loading || _bankLoading; }
    bool rebuilding() const { return _rebuilding; }
    const QString& searchText() const { return _search; }
    int tab() const { return _tab; }

    void setSearchText(const QString& text);
    void setTab(int tab);

    double cashBalance() const;
    double bankTotal() const;
    double liquidity() const;
    // The balances map's entry, 0 when it has none.
    double bankBalance(qint64 accountId) const;
    bool canCopy() const { return _snapshot.has_value(); }
    bool canAddBank() const;

    QString subtitle() const;
    QString cashTabTitle() const;
    QString bankTabTitle() const;
    QString chipLabel(const PaymentAccountOption& bank) const;
    // The shown tab's movements after the search, newest first.
    QList<TreasuryMovement> shownMovements() const;
    // The shown tab's statement as comma-separated text, oldest first; empty
    // when the search leaves nothing.
    QString statementCsv() const;
    QString statementTitle() const;

    static QList<TreasuryMovement> filtered(const QList<TreasuryMovement>& movements,
                                            const QString& search);
    static QString referenceLabel(const QString& code);
    static QString money(double value);
    // A balance that shows as negative (-0.01 or less) is shown in red with a warning.
    static bool warnsNegative(double value);

    // Reloads the label, the snapshot, both statements, the bank list and balances.
    void load();
    void selectBank(qint64 accountId);
    void copyCurrentStatement();
    // Asks, then posts the documents still lacking entries on a worker and reloads.
    void rebuild();
    // Asks for the new account, confirms, creates it, selects it and reloads.
    void addBankAccount();
    // Asks, then adds the draft's account; true once added.
    bool addBank(const TreasuryBankDraft& draft);

signals:
    void changed();
    void notice(const QString& text);
    // After the newest load finished, successful or not.
    void loaded();

private:
    // Runs the load and calls `then` once the newest load has finished.
    void loadThen(std::function<void()> then);

    AppUser _user;
    QString _contextLabel;
    std::optional<TreasurySnapshot> _snapshot;
    QList<TreasuryMovement> _cashMovements;
    QList<PaymentAccountOption> _bankAccounts;
    QHash<qint64, double> _bankBalances;
    std::optional<qint64> _selectedBank;
    QList<TreasuryMovement> _bankMovements;
    bool _loading = false;
    bool _bankLoading = false;
    bool _rebuilding = false;
    QString _search;
    int _tab = CashTab;
    NewestLoad _load{QStringLiteral("treasury")};
    NewestLoad _bankLoad{QStringLiteral("bank movements")};
    QList<std::function<void()>> _afterLoad;
    std::function<void(const QString&)> _clipboard;
    std::function<bool(const QString&, const QString&, const QString&)> _confirm;
    std::function<void(const BankSave& save)> _bankDialog;
};

}  // namespace wexa
