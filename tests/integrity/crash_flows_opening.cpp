// The crash driver's flow over the opening setup: each step adds drafts of
// every kind and posts them together through the real posting run; now and
// then it closes the phase and carries on in a fresh fiscal year.
#include "access/auth_service.h"
#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "integrity/crash_driver.h"
#include "ledger/opening_setup_service.h"
#include "support/errors.h"
#include "support/time_text.h"
#include "support/values.h"

#include <algorithm>

namespace wexa::crash {
namespace {

using namespace opening_record;

qint64 insertRow(const QString& table, const Row& row) {
    return AppDatabase::instance().db().transaction(
        [&](Transaction& tx) { return tx.insert(table, row); });
}

AppUser actingUser() {
    const auto user = AuthService::instance().currentUser();
    if (!user) {
        throw StateError(QStringLiteral("nobody signed in"));
    }
    return *user;
}

// The first day of the current fiscal year, or today for a year without a row.
QString openingDate() {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const QString start =
        toText(AppDatabase::instance()
                   .rawQuery(QStringLiteral("SELECT start_date FROM fiscal_years WHERE id = ? "
                                            "AND company_id = ?"),
                             {context.fiscalYearId, context.companyId})
                   .value(0)
                   .value("start_date"))
            .trimmed()
            .left(10);
    return start.isEmpty() ? todayText() : start;
}

// The bank account that funding and payments of the drafts go through; an
// opening balance needs an account of its own each time (the cash box and
// each bank account open once a year).
qint64 gBank = 0;

qint64 newBankAccount(DriverContext& context) {
    return insertRow(QStringLiteral("accounts"),
                     Row{{"name", QStringLiteral("بنك %1").arg(context.pick(1, 1000000))},
                         {"type", "ASSET"},
                         {"company_id", 1}});
}

void prepareOpening(DriverContext&) {
    const Row found = AppDatabase::instance()
                          .rawQuery(QStringLiteral("SELECT id FROM accounts WHERE name = 'بنك "
                                                   "التأسيس' ORDER BY id LIMIT 1"))
                          .value(0);
    gBank = found.isEmpty()
                ? insertRow(QStringLiteral("accounts"),
                            Row{{"name", "بنك التأسيس"}, {"type", "ASSET"}, {"company_id", 1}})
                : toInt(found.value("id"));
}

QString anyOf(DriverContext& context, const QStringList& choices) {
    return choices.at(context.pick(0, static_cast<int>(choices.size()) - 1));
}

// Where the money of a draft came from, with the bank or creditor it needs.
void fund(DriverContext& context, OpeningDraft& draft) {
    draft.fundingSource = anyOf(context, {"OWNER", "CASH", "bank", "PAYABLE"});
    if (draft.fundingSource == QLatin1String("bank")) {
        draft.bankAccountId = gBank;
    } else if (draft.fundingSource == QLatin1String("PAYABLE")) {
        draft.creditorName = anyOf(context, {"مكتب التجهيز", "شركة الرفوف"});
    }
}

void destine(DriverContext& context, OpeningDraft& draft, qint64 bank) {
    draft.destinationType =
        context.pick(0, 1) == 0 ? QStringLiteral("CASH") : QStringLiteral("BANK");
    if (draft.destinationType == QLatin1String("BANK")) {
        draft.bankAccountId = bank;
    }
}

// One draft of each kind, in a seeded order. The opening balance goes to a
// new bank account and the opening stock to a new item, since each may be
// opened once a year.
QList<OpeningDraft> draftsOfEveryKind(DriverContext& context) {
    QList<OpeningDraft> drafts;
    for (const QString& kind :
         {kOwnerFunding, kLoanFunding, kOpeningCashBank, kSetupExpense, kFixedAsset,
          kOpeningInventory, kOpeningLiability, kPrepaidDeposit}) {
        OpeningDraft draft;
        draft.recordType = kind;
        draft.description = QStringLiteral("افتتاح ") + kind;
        draft.amount = context.amount();
        if (kind == kOwnerFunding) {
            destine(context, draft, gBank);
        } else if (kind == kLoanFunding) {
            destine(context, draft, gBank);
            draft.creditorName = anyOf(context, {"بنك القروض", "قريب المالك"});
        } else if (kind == kOpeningCashBank) {
            draft.destinationType = QStringLiteral("BANK");
            draft.bankAccountId = newBankAccount(context);
        } else if (kind == kSetupExpense) {
            fund(context, draft);
            draft.expenseCategory = anyOf(context, {"ديكور", "ترخيص"});
        } else if (kind == kFixedAsset) {
            fund(context, draft);
            draft.assetName = anyOf(context, {"ثلاجة أدوية", "حاسوب"});
            draft.usefulLifeMonths = context.pick(0, 1) * 36;
        } else if (kind == kOpeningInventory) {
            const int quantity = context.pick(1, 50);
            const double unitCost = context.pick(50, 2000) / 100.0;
            draft.itemId = insertRow(
                QStringLiteral("items"),
                Row{{"name", QStringLiteral("صنف افتتاحي %1").arg(context.pick(1, 1000000))},
                    {"quantity", 0},
                    {"company_id", 1}});
            draft.quantity = quantity;
            draft.unitCost = unitCost;
            draft.amount = quantity * unitCost;
        } else if (kind == kOpeningLiability) {
            draft.creditorName = anyOf(context, {"مورد سابق", "مالك العقار"});
        } else {
            fund(context, draft);
            draft.expenseCategory = anyOf(context, {"تأمين إيجار", "إيجار مقدم"});
        }
        drafts.append(draft);
    }
    for (qsizetype index = drafts.size() - 1; index > 0; --index) {
        drafts.swapItemsAt(index, context.pick(0, static_cast<int>(index)));
    }
    return drafts;
}

// Closes the phase of the current year and moves on to a new one, which is
// what a pharmacy does once its opening is complete. A kill between the
// close and the move leaves the move to the next step.
void closeAndMoveOn(const AppUser& actor) {
    OpeningSetupService& opening = OpeningSetupService::instance();
    if (!opening.isSetupClosed()) {
        opening.closeSetup(actor);
        const CompanyContext context = AppSettingsService::instance().getCurrentContext();
        say(QStringLiteral("CLOSED %1 %2").arg(context.companyId).arg(context.fiscalYearId));
    }
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        const qint64 year = toInt(tx.scalar("SELECT COALESCE(MAX(id), 0) + 1 FROM fiscal_years"));
        const qint64 id = tx.insert(QStringLiteral("fiscal_years"),
                                    Row{{"company_id", 1},
                                        {"name", QString::number(2030 + year)},
                                        {"start_date", QStringLiteral("%1-01-01").arg(2030 + year)},
                                        {"end_date", QStringLiteral("%1-12-31").arg(2030 + year)},
                                        {"status", "OPEN"}});
        tx.rawUpdate("UPDATE app_settings SET current_fiscal_year_id = ? WHERE id = 1", {id});
    });
}

void openingStep(DriverContext& context) {
    const AppUser actor = actingUser();
    OpeningSetupService& opening = OpeningSetupService::instance();
    opening.ensureSchema();
    if (opening.isSetupClosed() || context.pick(0, 5) == 0) {
        // Only once something is posted and nothing is left to post (the
        // drafts of a killed step are posted by the next).
        const CompanyContext year = AppSettingsService::instance().getCurrentContext();
        const Row counts = AppDatabase::instance()
                               .rawQuery(QStringLiteral("SELECT COALESCE(SUM(status = 'DRAFT'), 0) "
                                                        "AS drafts, COALESCE(SUM(status = "
                                                        "'POSTED'), 0) AS posted FROM "
                                                        "opening_setup_records WHERE company_id = "
                                                        "? AND fiscal_year_id = ?"),
                                         {year.companyId, year.fiscalYearId})
                               .value(0);
        const bool anyDraft = toInt(counts.value("drafts")) > 0;
        const bool anyPosted = toInt(counts.value("posted")) > 0;
        if (opening.isSetupClosed() || (anyPosted && !anyDraft)) {
            closeAndMoveOn(actor);
        }
    }
    const QString date = openingDate();
    QList<qint64> drafted;
    for (OpeningDraft& draft : draftsOfEveryKind(context)) {
        draft.date = date;
        drafted.append(opening.addDraft(draft, actor));
    }
    QStringList ids;
    for (const qint64 id : drafted) {
        ids.append(QString::number(id));
    }
    // The drafts of one run: all posted together or none.
    say(QStringLiteral("POSTING ") + ids.join(' '));
    opening.postDrafts(actor);
    for (const qint64 id : drafted) {
        acknowledge(QStringLiteral("opening_setup_records"), id);
    }
}

const FlowRegistration registered[] = {
    FlowRegistration({QStringLiteral("opening"), prepareOpening, openingStep}),
};

}  // namespace
}  // namespace wexa::crash
