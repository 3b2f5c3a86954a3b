// The crash driver's flows over the administrative write-off and edit of
// vouchers. The vouchers they act on are saved through the repository, in
// the flow's prepare when none is visible, else earlier in the same step.
#include "db/app_database.h"
#include "integrity/crash_driver.h"
#include "ledger/voucher_admin_service.h"
#include "ledger/voucher_admin_texts.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "support/errors.h"
#include "support/failure_kinds.h"
#include "support/values.h"

namespace wexa::crash {
namespace {

const QString kVouchers = QStringLiteral("vouchers");

// A receipt from a customer, with a settlement discount now and then, or a
// payment to a supplier or an employee's salary or advance.
qint64 savedVoucher(DriverContext& context) {
    const double total = context.amount();
    const int kind = context.pick(0, 3);
    const double discount = kind == 0 && context.pick(0, 1) == 0 ? 1.5 : 0.0;
    Row row{{"voucher_type", kind == 0 ? "RECEIPT" : "PAYMENT"},
            {"entity_type", kind == 0 ? "CUSTOMER" : "SUPPLIER"},
            {"entity_id", kind == 0 ? context.anyCustomer() : context.anySupplier()},
            {"entity_name", "جهة"},
            {"cash", total},
            {"bank", 0},
            {"total", total + discount},
            {"settlement_discount", discount},
            {"admin_hidden", 0},
            {"date", QStringLiteral("2025-03-%1T10:00:00").arg(context.pick(10, 28))}};
    if (kind == 3) {
        const Rows employees = AppDatabase::instance().rawQuery(
            QStringLiteral("SELECT id FROM employees ORDER BY id LIMIT 1"));
        row.set("entity_type", "EMPLOYEE");
        row.set("entity_id", toInt(employees.value(0).value("id")));
        row.set("employee_payment_type", context.pick(0, 1) == 0 ? "SALARY" : "ADVANCE");
    }
    // Behind another process's long write the person saves again, as the
    // form's busy message asks, with the number read afresh.
    return retriedWhileBusy([&] {
        row.set("voucher_number",
                GenericRepository::instance().nextNumber(kVouchers, "voucher_number"));
        return GenericRepository::instance().insert(TableRegistry::byName(kVouchers), row);
    });
}

void ensureEmployee() {
    if (AppDatabase::instance()
            .rawQuery(QStringLiteral("SELECT id FROM employees LIMIT 1"))
            .isEmpty()) {
        retriedWhileBusy([] {
            AppDatabase::instance().db().transaction([](Transaction& tx) {
                tx.insert(QStringLiteral("employees"),
                          Row{{"name", QStringLiteral("موظف")}, {"company_id", 1}});
            });
        });
    }
}

// The newest voucher no action has hidden, saving one when there is none.
qint64 visibleVoucher(DriverContext& context) {
    const Rows rows = AppDatabase::instance().rawQuery(
        QStringLiteral("SELECT id FROM vouchers WHERE COALESCE(admin_hidden, 0) = 0 "
                       "ORDER BY id DESC LIMIT 1"));
    return rows.isEmpty() ? savedVoucher(context) : toInt(rows.first().value("id"));
}

void prepare(DriverContext& context) {
    ensureEmployee();
    visibleVoucher(context);
}

// Acknowledges what the action stored: the corrected copy of an edit, else
// the reversal, else (an unposted voucher only hidden) nothing new.
void acknowledgeAction(const VoucherAdminResult& result) {
    if (result.correctedId > 0) {
        acknowledge(kVouchers, result.correctedId);
    } else if (result.reversalId > 0) {
        acknowledge(kVouchers, result.reversalId);
    }
}

void writeOff(DriverContext& context) {
    acknowledgeAction(
        VoucherAdminService::instance().writeOff(visibleVoucher(context), QStringLiteral("تكرار")));
}

void edit(DriverContext& context) {
    VoucherCorrection correction;
    correction.voucherType = context.pick(0, 1) == 0 ? "RECEIPT" : "PAYMENT";
    correction.date = QStringLiteral("2025-04-%1").arg(context.pick(10, 28));
    correction.cash = context.amount();
    correction.total = correction.cash;
    correction.paymentMethod = QStringLiteral("CASH");
    acknowledgeAction(VoucherAdminService::instance().edit(visibleVoucher(context), correction,
                                                           QStringLiteral("خطأ في المبلغ")));
}

// One of the three actions, at random, for a driver beside others on one
// tenant: they act on the same newest voucher, so one that another process
// hid first is refused, and that refusal is no failure of the run.
void actionBesideOthers(DriverContext& context) {
    try {
        switch (context.pick(0, 2)) {
            case 0:
                acknowledge(kVouchers, savedVoucher(context));
                break;
            case 1:
                writeOff(context);
                break;
            default:
                edit(context);
                break;
        }
    } catch (const UserError& error) {
        if (error.message() != voucher_admin_text::kAlreadyHidden) {
            throw;
        }
    }
}

const FlowRegistration registered[] = {
    // Vouchers saved, written off and corrected, at random.
    FlowRegistration({QStringLiteral("voucher-admin"), prepare,
                      [](DriverContext& context) {
                          switch (context.pick(0, 2)) {
                              case 0:
                                  acknowledge(kVouchers, savedVoucher(context));
                                  break;
                              case 1:
                                  writeOff(context);
                                  break;
                              default:
                                  edit(context);
                                  break;
                          }
                      }}),
    FlowRegistration({QStringLiteral("voucher-admin-together"), prepare, actionBesideOthers}),
    FlowRegistration({QStringLiteral("voucher-writeoff"), prepare, writeOff}),
    FlowRegistration({QStringLiteral("voucher-edit"), prepare, edit}),
};

}  // namespace
}  // namespace wexa::crash
