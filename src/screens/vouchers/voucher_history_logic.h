#pragma once

#include "access/app_user.h"
#include "db/newest_load.h"
#include "ledger/voucher_admin_service.h"
#include "support/row.h"

#include <QString>

#include <functional>
#include <optional>

namespace wexa {

// The texts of the administrative edit dialog, as its fields start and as typed.
struct VoucherEditForm {
    QString voucherType;  // RECEIPT or PAYMENT
    QString date;
    QString cash;
    QString bank;
    QString total;
    QString discount;
    QString paymentMethod;  // CASH, BANK, CHEQUE or MIXED
    QString reference;
    QString description;
    QString reason;
};

// The vouchers history: the newest vouchers of the scope, filtered and
// searched in memory, one selected, and the administrative write-off and edit.
class VoucherHistoryLogic {
public:
    explicit VoucherHistoryLogic(AppUser user) : _user(std::move(user)) {}

    bool canAdminEdit() const;
    bool canAdminDelete() const;

    // --- loading: the newest request wins
    static constexpr int kLimit = 2000;
    // Every column of the newest 2000 vouchers by id, hidden ones included.
    static Rows readRows();
    quint64 beginLoad();
    // False when a newer load started meanwhile and the answer was dropped.
    bool finishLoad(quint64 generation, const Rows& rows);
    // Reads the rows on a worker; `settled` runs once the newest answer came
    // back, taken or failed (a failure keeps the rows shown).
    void load(std::function<void()> settled);
    bool loading() const { return _load.busy(); }
    bool busy = false;

    // --- what is shown
    QString search;
    QString filter = QStringLiteral("ALL");
    const Rows& rows() const { return _rows; }
    Rows visibleRows() const;
    static QStringList columnLabels();
    static QString cell(const Row& row, int column);
    static double paidOf(const Row& row);
    static QString payLabel(const Row& row);
    // voucher_number, or the id when it has none.
    static QString shownNumber(const Row& row);

    // --- selection
    void select(const Row& row) { _selected = row; }
    void clearSelection() { _selected.reset(); }
    const std::optional<Row>& selected() const { return _selected; }
    qint64 selectedId() const;
    QString selectedChip() const;

    // --- the administrative actions
    // The notice that ends the action before it asks anything, if any.
    std::optional<QString> writeOffRefusal() const;
    std::optional<QString> editRefusal() const;
    QString writeOffMessage() const;
    static VoucherEditForm editFormOf(const Row& stored);
    QString editTitle() const;
    // The dialog's values as the service takes them: amounts with "," as the
    // point, an empty total made of the parts, no parts taken as cash.
    static VoucherCorrection correctionOf(const VoucherEditForm& form);
    // Why the edit dialog cannot close with these values: a date typed that
    // is not a real YYYY-MM-DD date. None when it may.
    static std::optional<QString> editDateRefusal(const VoucherEditForm& form);
    // Runs the action through the service; the success notice. Throws on failure.
    QString writeOff(const QString& reason);
    QString edit(const VoucherEditForm& form);

private:
    AppUser _user;
    Rows _rows;
    std::optional<Row> _selected;
    NewestLoad _load{QStringLiteral("vouchers history")};
};

}  // namespace wexa
