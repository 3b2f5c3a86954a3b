#pragma once

#include "context/app_settings_service.h"
#include "db/newest_load.h"
#include "support/row.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace wexa {

// What follows from the kind of party a statement is about.
struct StatementParty {
    QString table;         // customers, suppliers or employees
    QString accountType;   // CUSTOMER, SUPPLIER or EMPLOYEE
    QString invoiceTable;  // empty for an employee
    QString idColumn;      // the invoice table's party column
    QString label;
    int tabCount = 0;
    int voucherTabIndex = 0;

    bool isSupplier() const { return accountType == QLatin1String("SUPPLIER"); }
    bool isCustomer() const { return accountType == QLatin1String("CUSTOMER"); }
    bool hasInvoices() const { return !invoiceTable.isEmpty(); }
    // How a line moves the party's balance: credit − debit for a supplier,
    // debit − credit otherwise, so a debt of either side reads positive.
    double naturalDelta(double debit, double credit) const;

    // "customer", "supplier" or "employee" in any letter case; none otherwise.
    static std::optional<StatementParty> of(const QString& kind);
};

// One posted journal line of the party's account.
struct EntityStatementLine {
    QString date;
    QString reference;
    QString kind;
    QString description;
    double debit = 0;
    double credit = 0;
    QString status;
};

// Everything one load reads, as it is stored on the screen at once.
struct StatementData {
    Row entity;
    QList<EntityStatementLine> lines;
    Rows invoices;
    Rows vouchers;
    Rows confirmations;
    double opening = 0;
    double closing = 0;
};

// The keys and headers of one row-map tab.
struct RowTableColumns {
    QStringList keys;
    QStringList headers;
};

// The statement of one customer, supplier or employee over a period, with its
// invoices, vouchers and (for a customer) bank-transfer notices, without its
// widgets. Loads run on a worker: the reads on a reader connection in one
// snapshot, the first statement of a party without a ledger account creating
// that account on the writer first. The newest load wins; an older answer is
// dropped. Nothing is kept when the screen goes.
class EntityStatementLogic : public QObject {
    Q_OBJECT
public:
    // An unknown kind is an ArgumentError. `now` is the moment the screen was
    // created: the period runs from 1 January of its year to its day.
    EntityStatementLogic(const QString& entityKind, qint64 entityId, QString entityName,
                         int initialTab = 0, const QDateTime& now = QDateTime::currentDateTime(),
                         QObject* parent = nullptr);
    ~EntityStatementLogic() override;

    void setClipboard(std::function<void(const QString&)> clipboard) {
        _clipboard = std::move(clipboard);
    }

    const StatementParty& party() const { return _party; }
    qint64 entityId() const { return _entityId; }
    // The stored name of the party, else the caller's.
    QString displayName() const;
    QString pageTitle() const;
    // The tab shown first: the initial tab kept within the tabs there are.
    int firstTab() const;
    QStringList tabTitles() const;

    QDate from() const { return _from; }
    QDate to() const { return _to; }
    QString fromDay() const;
    QString toDay() const;
    static QDate firstSelectableDay() { return {2000, 1, 1}; }
    static QDate lastSelectableDay() { return {2100, 1, 1}; }
    // A start after the end moves the end to it; an end before the start moves
    // the start to it. Each reloads; an invalid day changes nothing.
    void setFrom(const QDate& day);
    void setTo(const QDate& day);

    bool loading() const { return _loading; }
    const Row& entity() const { return _data.entity; }
    const QList<EntityStatementLine>& lines() const { return _data.lines; }
    const Rows& invoices() const { return _data.invoices; }
    const Rows& vouchers() const { return _data.vouchers; }
    const Rows& confirmations() const { return _data.confirmations; }
    double opening() const { return _data.opening; }
    double closing() const { return _data.closing; }
    double totalDebit() const;
    double totalCredit() const;
    // The balance after each line, from the opening on.
    QList<double> runningBalances() const;
    // The closing balance is owed to us (or, for a supplier, by us): shown in red.
    bool closingIsDebt() const;
    bool canCopy() const;

    // Reloads everything for the current period.
    void load();
    // The comma-separated statement as it is copied.
    QString statementCsv() const;
    // Copies the statement and says so; nothing while there is nothing to copy.
    void copyStatement();

    // Reads one statement; throws on any failure. Runs on a worker.
    static StatementData read(const StatementParty& party, qint64 entityId,
                              const QString& entityName, const QString& fromDay,
                              const QString& toDay,
                              std::shared_ptr<const ReadCancellation> cancellation = {});
    // The ledger account of the party: the newest link of the company, or one
    // made through the accounting engine on the writer when there is none.
    static qint64 entityAccountId(const StatementParty& party, qint64 entityId,
                                  const CompanyContext& context, const QString& displayName);

    static QString referenceLabel(const QString& referenceType);
    // The first of date, transfer_date and created_at that is not null, up to its first blank.
    static QString rowDate(const Row& row);
    static QStringList statementHeaders();
    static RowTableColumns invoiceColumns();
    static RowTableColumns voucherColumns();
    static RowTableColumns confirmationColumns();
    // A cell of a row-map tab: money for amount-like keys, else the value's text.
    static QString cellText(const QString& key, const QVariant& value);
    // "<title> (<n>)" and the text shown when the tab has no rows.
    static QString tableTitle(const QString& title, int rows);
    static QString emptyTableText(const QString& title);

signals:
    void changed();
    void notice(const QString& text);

private:
    StatementParty _party;
    qint64 _entityId;
    QString _entityName;
    int _initialTab;
    QDate _from;
    QDate _to;
    StatementData _data;
    bool _loading = false;
    NewestLoad _load{QStringLiteral("entity statement")};
    std::function<void(const QString&)> _clipboard;
};

}  // namespace wexa
