#pragma once

#include "access/app_user.h"
#include "db/newest_load.h"
#include "invoicing/invoice_line.h"
#include "records/table_definition.h"
#include "support/row.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace wexa {

// A shortcut button under the form: its label is also what decides where it leads.
struct OfficialQuickAction {
    QString buttonLabel;
    QString actionIcon;  // a Material symbol name
    QString noticeHint;  // shown when the label leads nowhere
};

// Everything that differs between the uses of the records screen.
struct EntityRecordsConfig {
    QString title;
    QString subtitle;
    QString titleIcon;  // a Material symbol name; chooses the emoji before the title
    TableDefinition tableDefinition;
    QStringList tableColumns;
    QStringList formFields;
    QString formTitle;
    QList<OfficialQuickAction> quickActions;
    QString permissionPrefix;  // blank: follows from the table
};

// The shell's customers, suppliers and employees pages.
EntityRecordsConfig customersRecordsConfig();
EntityRecordsConfig suppliersRecordsConfig();
EntityRecordsConfig employeesRecordsConfig();
// The payments hub's expenses section.
EntityRecordsConfig expensesRecordsConfig();

enum class RecordAction { Create, Edit, Delete };

// How a column is read, filled, shown and written.
namespace entity_fields {

// `id`, a column ending in `_id` or beginning with `is_`, and must_change_password.
bool isWholeNumberColumn(const QString& column);
// A column naming an amount (balance, salary, price, total, cash, bank, ...).
// Identifiers typed as digits (bank_account, national_id, a document's
// number) are text: read as numbers they would lose their leading zeros.
bool isAmountColumn(const QString& column);
bool isNumericField(const QString& column);
bool isMultiline(const QString& column);
// The text a new record's field starts with.
QString defaultText(const QString& column);
// The line under a field: the credit limit's explanation, else "مطلوب" for a
// required field, else nothing.
QString hint(const TableDefinition& definition, const QString& column);
// A stored value as the form shows it: empty for NULL, a REAL with at least one decimal.
QString formText(const QVariant& value);
// A grid cell: two decimals for balances, salaries, prices and totals.
QString cellText(const QString& column, const QVariant& value);
// The row's id as a whole number; 0 when it does not read as one.
qint64 rowId(const Row& row);

// The value a trimmed text is written as, or nothing when a number field's
// text does not read as a number (then "<label> غير صالح" stops the save).
struct Typed {
    QVariant value;
    bool valid = true;
};
Typed typedValue(const QString& column, const QString& text);

// The emoji a Material icon name puts before the title, with the blank after it.
QString iconText(const QString& icon);

}  // namespace entity_fields

// Where a quick action leads.
struct QuickActionOutcome {
    enum class Kind { Notice, Statement, Invoice, Voucher };
    Kind kind = Kind::Notice;
    QString notice;
    qint64 partyId = 0;
    QString partyName;
    QString entityKind;  // statement: customer, supplier or employee
    int tab = 0;         // statement: 0 the statement, 1 the invoices
    InvoiceMode mode = InvoiceMode::sales;
    QString entityType;   // voucher: CUSTOMER, SUPPLIER or EMPLOYEE
    QString voucherType;  // voucher: RECEIPT or PAYMENT
    QString barTitle;     // the title bar over an opened invoice or voucher screen
};

// A question to ask before a write, or the notice that stops it.
struct WritePlan {
    QString notice;  // not empty: show it and stop
    QString column;  // the form field the notice is about, when one is
    QString title;
    QString message;
    QString confirmLabel;
    Row values;  // a save's values
};

// The records screen without widgets: the page of rows with the newest load
// winning, the selection and the form's texts, who may add, edit and delete,
// the writes through the generic repository and the quick actions.
class EntityRecordsLogic {
public:
    static constexpr int kPageSize = 200;

    EntityRecordsLogic(EntityRecordsConfig config, AppUser user);

    const EntityRecordsConfig& config() const { return _config; }
    const TableDefinition& table() const { return _config.tableDefinition; }
    const AppUser& user() const { return _user; }

    QString permissionPrefix() const;
    bool can(RecordAction action) const;
    bool canSave() const { return can(_selected ? RecordAction::Edit : RecordAction::Create); }
    // The configured grid columns and form fields that are columns of the table.
    QStringList gridColumns() const;
    QStringList formColumns() const;
    QString headerTitle() const;
    QString formBadge() const;

    // A page read: begin it, read on any thread, finish it on the UI thread.
    struct LoadTicket {
        quint64 generation = 0;
        int page = 0;
        QString search;
    };
    LoadTicket beginLoad(bool resetPage = false);
    // The page's rows, one more than a page when there is a further page;
    // throws on failure. Runs on a worker, so it takes what it reads by value.
    static Rows readPage(const TableDefinition& table, const LoadTicket& ticket);
    // True when the rows were taken. Only the newest load started counts; a
    // failed one (nullopt) keeps the rows shown.
    bool finishLoad(const LoadTicket& ticket, const std::optional<Rows>& rows);
    // True while no later load has begun.
    bool isCurrent(const LoadTicket& ticket) const { return _load.isCurrent(ticket.generation); }
    // Reads the page on a worker; `settled` runs once the newest answer came
    // back: taken, or the failure's sentence (the rows shown stay).
    void load(bool resetPage, std::function<void(bool taken, const QString& failure)> settled);
    bool loading() const { return _load.busy(); }
    const Rows& rows() const { return _rows; }
    int pageIndex() const { return _page; }
    bool hasMore() const { return _hasMore; }
    bool canGoPrevious() const { return _page >= 1 && !loading(); }
    bool canGoNext() const { return _hasMore && !loading(); }
    // Moves one page; false when that way is closed (then nothing is read).
    bool previousPage();
    bool nextPage();
    QString pageLabel() const;

    QString searchText;

    const std::optional<Row>& selected() const { return _selected; }
    // The row shown at that place becomes the selection and fills the form.
    void select(int index);
    // The place of the selected row among the rows, -1 when not there.
    int selectedIndex() const;

    QString text(const QString& column) const { return _texts.value(column); }
    void setText(const QString& column, const QString& text) { _texts.insert(column, text); }

    // A new record: the notice that refuses it, else empty with the form reset.
    QString newRecord();

    // Save: the plan (a refusal, or the question and the values), then the
    // write. The write's notice is its outcome; `committed` says whether
    // the store changed, and the page is to be read again only then.
    WritePlan planSave() const;
    struct WriteOutcome {
        bool committed = false;
        QString notice;
    };
    WriteOutcome save(const Row& values);

    // Delete: nothing when no row is selected (empty notice and title).
    WritePlan planDelete() const;
    WriteOutcome remove();

    QuickActionOutcome quickAction(const OfficialQuickAction& action) const;

private:
    void resetTexts();
    void fill(const Row& row);

    EntityRecordsConfig _config;
    AppUser _user;
    Rows _rows;
    std::optional<Row> _selected;
    QHash<QString, QString> _texts;
    int _page = 0;
    bool _hasMore = false;
    void takeRows(const Rows& rows);

    NewestLoad _load{QStringLiteral("entity records")};
};

}  // namespace wexa
