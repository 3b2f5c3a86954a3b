#include "ledger/voucher_admin_service.h"

#include "access/authorization_guard.h"
#include "context/app_settings_service.h"
#include "context/branch_context_service.h"
#include "db/app_database.h"
#include "ledger/accounting_service.h"
#include "ledger/voucher_admin_texts.h"
#include "records/document_numbers.h"
#include "records/generic_repository.h"
#include "records/records_texts.h"
#include "records/sync_service.h"
#include "records/table_registry.h"
#include "support/errors.h"
#include "support/failure_kinds.h"
#include "support/time_text.h"
#include "support/values.h"

namespace wexa {

namespace {

const QString kVouchers = QStringLiteral("vouchers");

// Columns a copy never takes over: its own id, posting stamps and batch, the
// time of an action on the original, and the synchronisation identity, so
// that the copy's push can never be taken for the original on the server.
const QStringList& notCopiedColumns() {
    static const QStringList columns{
        "id",         "posted_at", "posted_by",   "batch_id",   "admin_action_at",
        "local_uuid", "server_id", "sync_status", "sync_error", "updated_at"};
    return columns;
}

// The signed-in user, when it holds every one of the permissions.
AppUser requireAll(const QStringList& permissions) {
    AppUser user;
    for (const QString& permission : permissions) {
        user = AuthorizationGuard::require(permission);
    }
    return user;
}

QString checkedReason(const QString& reason) {
    const QString trimmed = reason.trimmed();
    if (trimmed.isEmpty()) {
        throw UserError(voucher_admin_text::kReasonRequired);
    }
    return trimmed;
}

QString upperType(const Row& row) {
    return toText(row.value("voucher_type")).trimmed().toUpper();
}

// The number the texts name a voucher by: its voucher_number, else its id.
QString shownNumber(const Row& row) {
    const QVariant number = row.value("voucher_number");
    return number.isNull() ? QString::number(toInt(row.value("id"))) : toText(number);
}

// Everything one action works with, read inside its transaction.
struct ActionScope {
    Transaction& tx;
    CompanyContext context;
    QString branchId;
    qint64 actorId = 0;
};

Row visibleVoucherTx(const ActionScope& scope, qint64 voucherId) {
    const Row stored =
        scope.tx
            .rawQuery(
                QStringLiteral("SELECT * FROM vouchers WHERE id=?1 AND branch_id=?2 "
                               "AND (company_id=?3 OR (company_id IS NULL AND ?3=1)) "
                               "AND (fiscal_year_id=?4 OR (fiscal_year_id IS NULL AND ?4=1))"),
                {voucherId, scope.branchId, scope.context.companyId, scope.context.fiscalYearId})
            .value(0);
    if (stored.isEmpty()) {
        // Another branch's, company's or year's voucher is not this screen's
        // to act on: its copy and entry would land in a scope the user is not in.
        const bool otherScope =
            !scope.tx
                 .scalar(QStringLiteral("SELECT 1 FROM vouchers WHERE id=? AND branch_id=?"),
                         {voucherId, scope.branchId})
                 .isNull();
        throw UserError(otherScope ? records_text::kOtherCompanyRow
                                   : records_text::kOtherBranchRow);
    }
    if (toInt(stored.value("admin_hidden")) == 1) {
        throw UserError(voucher_admin_text::kAlreadyHidden);
    }
    return stored;
}

// The next voucher_number of one type in the current scope, read in the
// transaction that stores it.
qint64 nextNumberOfTypeTx(const ActionScope& scope, const QString& type) {
    const NumberStatement next = highestNumberStatement(
        {QStringLiteral("vouchers"),
         QStringLiteral("voucher_number"),
         {{QStringLiteral("voucher_type"), type}, {QStringLiteral("branch_id"), scope.branchId}},
         true,
         scope.context.companyId,
         true,
         scope.context.fiscalYearId});
    return toInt(scope.tx.scalar(next.sql, next.args), 1);
}

// Inserts a new voucher through the repository's checks and posts it by its
// own rule, as the repository's insert does, in the action's transaction.
qint64 insertPostedTx(const ActionScope& scope, Row row) {
    const qint64 id = GenericRepository::instance().insertTx(
        scope.tx, TableRegistry::byName(kVouchers), row, scope.context);
    AccountingService::instance().postInsertedDocumentTx(scope.tx, scope.context, kVouchers, id,
                                                         row);
    return id;
}

// The hidden voucher of the opposite type whose posting mirrors the original's.
qint64 insertReversalTx(const ActionScope& scope, const Row& stored, const QString& reason,
                        qint64& number) {
    const QString type = upperType(stored) == QLatin1String("PAYMENT") ? QStringLiteral("RECEIPT")
                                                                       : QStringLiteral("PAYMENT");
    number = nextNumberOfTypeTx(scope, type);
    Row row = VoucherAdminService::insertableFrom(stored);
    row.set("voucher_number", number);
    row.set("voucher_no", QString::number(number));
    row.set("voucher_type", type);
    row.set("description",
            voucher_admin_text::kReversalDescription.arg(shownNumber(stored), reason));
    row.set("user_id", scope.actorId);
    row.set("admin_hidden", 1);
    row.set("admin_action_note", voucher_admin_text::kReversalNote.arg(reason));
    row.set("admin_action_by", scope.actorId);
    row.set("edit_reason", reason);
    row.set("corrected_from_voucher_id", stored.value("id"));
    return insertPostedTx(scope, row);
}

void hideTx(const ActionScope& scope, const Row& stored, const QString& note,
            const QString& reason) {
    QString sql = QStringLiteral(
        "UPDATE vouchers SET admin_hidden=1, admin_action_note=?, admin_action_by=?, "
        "admin_action_at=?, edit_reason=?");
    QVariantList args{note.arg(reason), scope.actorId, nowStamp(), reason};
    // Changed by a statement of our own, the row is marked as the outbox's
    // readers expect of a changed row.
    if (scope.tx.columnsOf(kVouchers).contains(QStringLiteral("sync_status"))) {
        sql += QStringLiteral(", sync_status='pending', sync_error=NULL, updated_at=?");
        args.append(nowStamp());
    }
    sql += QStringLiteral(" WHERE id=? AND branch_id=? AND COALESCE(admin_hidden,0)=0");
    args.append(stored.value("id"));
    args.append(scope.branchId);
    if (scope.tx.rawUpdate(sql, args) != 1) {
        throw UserError(voucher_admin_text::kAlreadyHidden);
    }
}

// Runs one action in one transaction and queues what it wrote after the commit.
template <typename Work>
VoucherAdminResult runAction(qint64 voucherId, const AppUser& actor, Work work) {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    // Behind another program's write the action waits and tries again, as a
    // sale does; each try reads the voucher afresh inside its transaction.
    const VoucherAdminResult result = retriedWhileBusy([&] {
        return AppDatabase::instance().db().transaction([&](Transaction& tx) {
            ActionScope scope{tx, context, BranchContextService::currentBranchIdTx(tx), actor.id};
            return work(scope, visibleVoucherTx(scope, voucherId));
        });
    });
    SyncService& sync = SyncService::instance();
    if (result.reversalId > 0) {
        sync.queueAfterCommit(kVouchers, result.reversalId, QStringLiteral("insert"));
    }
    sync.queueAfterCommit(kVouchers, voucherId, QStringLiteral("update"));
    if (result.correctedId > 0) {
        sync.queueAfterCommit(kVouchers, result.correctedId, QStringLiteral("insert"));
    }
    return result;
}

}  // namespace

VoucherAdminService& VoucherAdminService::instance() {
    static VoucherAdminService service;
    return service;
}

Row VoucherAdminService::insertableFrom(const Row& stored) {
    Row row;
    for (const auto& [column, value] : stored) {
        if (!notCopiedColumns().contains(column, Qt::CaseInsensitive)) {
            row.append(column, value);
        }
    }
    row.set("is_posted", 0);
    return row;
}

VoucherAdminResult VoucherAdminService::writeOff(qint64 voucherId, const QString& reason) const {
    const AppUser actor = requireAll({"payments.delete", "payments.edit", "payments.create"});
    const QString why = checkedReason(reason);
    return runAction(voucherId, actor, [&](const ActionScope& scope, const Row& stored) {
        VoucherAdminResult result;
        result.wasPosted = toInt(stored.value("is_posted")) == 1;
        if (result.wasPosted) {
            result.reversalId = insertReversalTx(scope, stored, why, result.reversalNumber);
        }
        hideTx(scope, stored, voucher_admin_text::kHiddenNoteWriteOff, why);
        return result;
    });
}

VoucherAdminResult VoucherAdminService::edit(qint64 voucherId, const VoucherCorrection& correction,
                                             const QString& reason) const {
    const AppUser actor = requireAll({"payments.edit", "payments.create"});
    const QString why = checkedReason(reason);
    QString date = todayText();
    if (!correction.date.trimmed().isEmpty()) {
        const std::optional<QString> typed = parseTypedDate(correction.date);
        if (!typed) {
            throw UserError(records_text::kInvalidDate.arg(correction.date.trimmed()));
        }
        date = *typed;
    }
    const QString type = correction.voucherType.trimmed().toUpper() == QLatin1String("PAYMENT")
                             ? QStringLiteral("PAYMENT")
                             : QStringLiteral("RECEIPT");
    return runAction(voucherId, actor, [&](const ActionScope& scope, const Row& stored) {
        VoucherAdminResult result;
        result.wasPosted = toInt(stored.value("is_posted")) == 1;
        if (result.wasPosted) {
            result.reversalId = insertReversalTx(scope, stored, why, result.reversalNumber);
        }
        hideTx(scope, stored, voucher_admin_text::kHiddenNoteEdit, why);

        result.correctedNumber = nextNumberOfTypeTx(scope, type);
        const QString description = correction.description.trimmed();
        Row row = insertableFrom(stored);
        row.set("voucher_type", type);
        row.set("date", date);
        row.set("cash", correction.cash);
        row.set("bank", correction.bank);
        row.set("total", correction.total);
        row.set("settlement_discount", correction.settlementDiscount);
        row.set("payment_method", correction.paymentMethod);
        row.set("reference", correction.reference.trimmed());
        row.set("voucher_number", result.correctedNumber);
        row.set("voucher_no", QString::number(result.correctedNumber));
        row.set("description", description.isEmpty()
                                   ? voucher_admin_text::kCorrection.arg(shownNumber(stored), why)
                                   : voucher_admin_text::kCorrectionAfterDescription.arg(
                                         description, shownNumber(stored), why));
        row.set("user_id", scope.actorId);
        row.set("admin_hidden", 0);
        row.set("admin_action_note", QVariant());
        row.set("admin_action_by", QVariant());
        row.set("admin_action_at", QVariant());
        row.set("corrected_from_voucher_id", stored.value("id"));
        row.set("edit_reason", why);
        result.correctedId = insertPostedTx(scope, row);
        return result;
    });
}

}  // namespace wexa
