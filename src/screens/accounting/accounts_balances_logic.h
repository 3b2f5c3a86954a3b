#pragma once

#include "db/newest_load.h"
#include "screens/accounting/account_ledger.h"
#include "support/time_text.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <optional>

namespace wexa {

// The account balances tab without its widgets: the rolled-up tree and the
// year's figures, the catch-up posting and the statement of the chosen
// account. Loads run on a worker on a reader connection and the newest
// request wins; a failed load keeps what was shown.
class AccountsBalancesLogic : public QObject {
    Q_OBJECT
public:
    // What the statement card shows. Once an account is chosen its period
    // and copy buttons stay, over a period without lines too, so the person
    // can leave that period.
    enum class StatementShown { PickHint, NoLines, Lines };

    // `now` is the moment the view was created: the period runs from 1 January
    // of its year to its day.
    explicit AccountsBalancesLogic(const QDateTime& now = QDateTime::currentDateTime(),
                                   QObject* parent = nullptr);

    void setClipboard(std::function<void(const QString&)> clipboard) {
        _clipboard = std::move(clipboard);
    }
    // Asked before the catch-up posting; true to go on.
    void setConfirmation(std::function<bool()> confirm) { _confirm = std::move(confirm); }

    bool loading() const { return _loading; }
    const AccountBalanceRows& rows() const { return _rows; }
    const LedgerSummary& summary() const { return _summary; }
    std::optional<qint64> selectedAccountId() const { return _selectedAccountId; }
    const Statement& statement() const { return _statement; }
    QDate from() const { return _from; }
    QDate to() const { return _to; }
    QString fromDay() const { return dateText(_from); }
    QString toDay() const { return dateText(_to); }
    // The launcher card's line: the chosen account and the number of accounts.
    QString launcherLine() const;
    StatementShown statementShown() const;
    // The line shown in place of the lines: the hint, or that there are none.
    QString statementMessage() const;
    // The summary figures on a phone: two to a row from 390 wide, else one.
    static int summaryPhoneColumns(int width) { return width >= 390 ? 2 : 1; }
    // From 900 wide the five figures stand in one row, each card still wide
    // enough for its label and value: the statement under them then starts
    // within the first screen of a till's window.
    static int summaryTabletColumns(int width) { return width >= 900 ? 5 : 3; }

    // Creates missing default accounts, then reads the tree and the figures;
    // the chosen account's statement follows.
    void load();
    void loadMovements(qint64 accountId);
    // A start after the end moves the end to it, and the other way round.
    void setFrom(const QDate& day);
    void setTo(const QDate& day);
    // Asks, then posts the documents of the year that lack their entries on a
    // worker and reloads.
    void postMissingDocuments();
    // Copies the statement and says so; nothing without a chosen account.
    void copyStatement();

signals:
    void changed();
    void notice(const QString& text);
    // After each finished load, successful or not.
    void loaded();

private:
    void periodChanged();

    bool _loading = false;
    AccountBalanceRows _rows;
    LedgerSummary _summary;
    std::optional<qint64> _selectedAccountId;
    Statement _statement;
    QDate _from;
    QDate _to;
    NewestLoad _treeLoad{QStringLiteral("account balances")};
    NewestLoad _statementLoad{QStringLiteral("account statement")};
    std::function<void(const QString&)> _clipboard;
    std::function<bool()> _confirm;
};

}  // namespace wexa
