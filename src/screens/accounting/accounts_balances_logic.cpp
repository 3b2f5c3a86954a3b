/*
 * Keeps the state behind the balances tab and reads it from the ledger on workers. A task gathers
 * its result into a plain value, and the callback that receives it stores it in the members and
 * emits changed. The tree is loaded first, because a statement takes its account's name and type
 * from the loaded rows. Choosing a period or finishing a posting leads back into the same loads.
 * _loading covers the tree load and the posting, not the statement load.
 */
#include "screens/accounting/accounts_balances_logic.h"

#include "db/app_database.h"
#include "ledger/accounting_service.h"
#include "screens/accounting/accounting_texts.h"
#include "support/background_task.h"
#include "support/errors.h"
#include "support/logging.h"

namespace wexa {

namespace {

using namespace accounting_text;

struct Tree {
    AccountBalanceRows rows;
    LedgerSummary summary;
};

// Carries the outcome of the posting out of the worker, a failure included, as the task has a
// single callback for both.
struct PostingResult {
    bool ok = false;
    QString error;
    int posted = 0;
};

}  // namespace

AccountsBalancesLogic::AccountsBalancesLogic(const QDateTime& now, QObject* parent)
    : QObject(parent), _from(QDate(now.date().year(), 1, 1)), _to(now.date()) {}

QString AccountsBalancesLogic::launcherLine() const {
    const QString chosen =
        _selectedAccountId ? kSelectedAccount.arg(_statement.accountName) : kNoAccountSelected;
    return chosen + QStringLiteral(" • ") + kAccountsCount.arg(QString::number(_rows.size()));
}

AccountsBalancesLogic::StatementShown AccountsBalancesLogic::statementShown() const {
    if (!_selectedAccountId) {
        return StatementShown::PickHint;
    }
    return _statement.lines.isEmpty() ? StatementShown::NoLines : StatementShown::Lines;
}

QString AccountsBalancesLogic::statementMessage() const {
    switch (statementShown()) {
        case StatementShown::PickHint:
            return kPickAccountHint;
        case StatementShown::NoLines:
            return kNoMovements.arg(_statement.accountName);
        case StatementShown::Lines:
            break;
    }
    return {};
}

void AccountsBalancesLogic::load() {
    _loading = true;
    emit changed();
    // A failure keeps what the tab showed; the load writes it to the log.
    _treeLoad.run(
        [] {
            Tree tree;
            const CompanyContext context = AppSettingsService::instance().getCurrentContext();
            const DatabaseHandle db = AppDatabase::instance().db();
            db.transaction([&](Transaction& tx) {
                AccountingService::instance().ensureDefaultAccountsTx(tx, context);
            });
            // One snapshot for both reads keeps the rows and the summary in agreement. It comes
            // after the transaction, so default accounts just created are in the tree.
            db.readSnapshot([&](ReadSnapshot& snapshot) {
                tree.rows =
                    ledger::buildAccountTree(ledger::readAccountBalances(snapshot, context));
                tree.summary = ledger::readLedgerSummary(snapshot, context);
            });
            return tree;
        },
        [this](const Tree& tree) {
            _loading = false;
            _rows = tree.rows;
            _summary = tree.summary;
            emit changed();
            // The reload may have brought new movements, so the chosen account's statement is read
            // again. This is a separate load, and loaded() does not wait for it.
            if (_selectedAccountId) {
                loadMovements(*_selectedAccountId);
            }
            emit loaded();
        },
        [this](const QString&) {
            _loading = false;
            emit changed();
            emit loaded();
        });
}

void AccountsBalancesLogic::loadMovements(qint64 accountId) {
    // Holds when the id is not among the loaded rows; the name then stays empty.
    QString type = QStringLiteral("ASSET");
    QString name;
    for (const AccountBalanceRow& row : std::as_const(_rows)) {
        if (row.id == accountId) {
            type = row.type;
            name = row.name;
            break;
        }
    }
    const QString from = fromDay();
    const QString to = toDay();
    // The task works on copies of the type, name and days, so a period changed meanwhile does not
    // reach into a running read.
    _statementLoad.run(
        [=] {
            const CompanyContext context = AppSettingsService::instance().getCurrentContext();
            Statement statement =
                AppDatabase::instance().db().readSnapshot([&](ReadSnapshot& snapshot) {
                    return ledger::readStatement(snapshot, context, accountId, type, from, to);
                });
            statement.accountName = name;
            return statement;
        },
        [this](const Statement& statement) {
            // The account counts as chosen only now, with its statement in hand. A failed read
            // therefore leaves the earlier account and its lines together.
            _selectedAccountId = statement.accountId;
            _statement = statement;
            emit changed();
        },
        [](const QString&) {});
}

void AccountsBalancesLogic::setFrom(const QDate& day) {
    if (!day.isValid()) {
        return;
    }
    _from = day;
    // With a period of 1 January to 15 March, a start of 20 March gives 20 March to 20 March, so
    // the range is never reversed.
    if (_from > _to) {
        _to = day;
    }
    periodChanged();
}

void AccountsBalancesLogic::setTo(const QDate& day) {
    if (!day.isValid()) {
        return;
    }
    _to = day;
    if (_to < _from) {
        _from = day;
    }
    periodChanged();
}

void AccountsBalancesLogic::periodChanged() {
    emit changed();
    if (_selectedAccountId) {
        loadMovements(*_selectedAccountId);
    }
}

void AccountsBalancesLogic::postMissingDocuments() {
    // The running check comes first, so no question is asked while work is under way. Without a
    // confirmation function the posting goes ahead unasked.
    if (_loading || (_confirm && !_confirm())) {
        return;
    }
    _loading = true;
    emit changed();
    runInBackground(
        this,
        [] {
            PostingResult result;
            try {
                result.posted = AccountingService::instance().postMissingHistoricalDocuments();
                result.ok = true;
            } catch (const std::exception& error) {
                result.error = userText(error);
            }
            return result;
        },
        [this](const PostingResult& result) {
            _loading = false;
            if (!result.ok) {
                emit notice(kPostFailed.arg(result.error));
                emit changed();
                return;
            }
            emit notice(result.posted != 0 ? kPosted.arg(QString::number(result.posted))
                                           : kNothingToPost);
            // load() sets _loading again and emits changed itself, so the buttons' state follows
            // from there.
            load();
        });
}

void AccountsBalancesLogic::copyStatement() {
    if (!_selectedAccountId) {
        return;
    }
    if (_clipboard) {
        _clipboard(ledger::statementCsv(_statement, fromDay(), toDay()));
    }
    emit notice(kStatementCopied);
}

}  // namespace wexa
