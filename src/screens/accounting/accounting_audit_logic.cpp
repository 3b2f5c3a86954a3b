#include "screens/accounting/accounting_audit_logic.h"

#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "screens/accounting/audit_screen_texts.h"
#include "support/errors.h"
#include "support/json.h"
#include "support/logging.h"
#include "support/money.h"
#include "support/values.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace wexa {

namespace {

AccountingAuditReport auditCurrentContext(const AccountingAuditLogic::Progress& progress) {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    return AccountingAuditService(AppDatabase::instance().db())
        .run(context.companyId, context.label, context.fiscalYearId, progress);
}

int severityRank(AccountingAuditSeverity severity) {
    switch (severity) {
        case AccountingAuditSeverity::failure:
            return 0;
        case AccountingAuditSeverity::warning:
            return 1;
        case AccountingAuditSeverity::info:
            return 2;
        case AccountingAuditSeverity::pass:
            return 3;
    }
    return 4;
}

// Progress packed as done << 32 | total, so the worker writes it in one step.
qint64 packProgress(const AuditProgress& progress) {
    return (qint64(progress.done) << 32) | quint32(progress.total);
}

}  // namespace

AccountingAuditLogic::AccountingAuditLogic(QObject* parent)
    : QObject(parent),
      _runner(auditCurrentContext),
      _progress(std::make_shared<std::atomic<qint64>>(0)) {
    _progressPoll.setInterval(100);
    connect(&_progressPoll, &QTimer::timeout, this, &AccountingAuditLogic::progressed);
}

AuditProgress AccountingAuditLogic::progress() const {
    const qint64 packed = _progress->load();
    return {int(packed >> 32), int(packed & 0xffffffff)};
}

AccountingAuditLogic::Body AccountingAuditLogic::body() const {
    if (running() && !_report)
        return Body::progress;
    if (!_error.isEmpty())
        return Body::error;
    if (!_report)
        return Body::empty;
    return Body::report;
}

bool AccountingAuditLogic::run() {
    if (_load.busy())
        return false;
    _error.clear();
    _progress->store(0);
    _progressPoll.start();
    _load.run(
        [runner = _runner, progress = _progress] {
            return runner(
                [progress](const AuditProgress& step) { progress->store(packProgress(step)); });
        },
        [this](const AccountingAuditReport& report) {
            _report = report;
            ++_reportSerial;
            finished();
        },
        [this](const QString& failure) {
            _error = failure;
            finished();
        });
    emit changed();
    return true;
}

void AccountingAuditLogic::finished() {
    _progressPoll.stop();
    emit changed();
}

void AccountingAuditLogic::copy() {
    if (!_report || !_clipboard)
        return;
    _clipboard(_report->toArabicText());
    emit notice(audit_screen_text::kCopied);
}

void AccountingAuditLogic::copyJson() {
    if (!_report || !_clipboard)
        return;
    _clipboard(_report->toPrettyJson());
    emit notice(audit_screen_text::kCopiedJson);
}

AuditStatusLook AccountingAuditLogic::statusLook(const AccountingAuditReport& report) {
    if (report.failureCount() > 0)
        return {AuditTone::red, QStringLiteral("error"), audit_screen_text::kStatusFailed};
    if (report.warningCount() > 0)
        return {AuditTone::orange, QStringLiteral("warning"), audit_screen_text::kStatusWarning};
    return {AuditTone::green, QStringLiteral("verified"), audit_screen_text::kStatusPassed};
}

AuditTotals AccountingAuditLogic::metrics(const AccountingAuditReport& report,
                                          const QStringList& labels) {
    AuditTotals shown;
    for (const QString& label : labels) {
        for (const auto& [name, value] : report.totals()) {
            if (name == label) {
                shown.append({name, value});
                break;
            }
        }
    }
    return shown;
}

int AccountingAuditLogic::metricColumns(int width) {
    if (width >= 1100)
        return 4;
    if (width >= 720)
        return 3;
    if (width >= 440)
        return 2;
    return 1;
}

int AccountingAuditLogic::metricCardWidth(int width) {
    const int columns = metricColumns(width);
    return (width - (columns - 1) * 8) / columns;
}

QString AccountingAuditLogic::plainNumber(const QVariant& value) {
    if (value.isNull())
        return QStringLiteral("-");
    const auto type = value.metaType().id();
    if (type == QMetaType::QString || type == QMetaType::QByteArray)
        return value.toString();
    if (type == QMetaType::Double || type == QMetaType::Float)
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    if (type == QMetaType::Bool || type == QMetaType::LongLong || type == QMetaType::Int ||
        type == QMetaType::ULongLong || type == QMetaType::UInt)
        return value.toString();
    return jsonText(auditValueJson(value));
}

AuditPartnerCard AccountingAuditLogic::partnerCard(const Row& partner) {
    AuditPartnerCard card;
    card.name = toText(partner.value(QStringLiteral("name")));
    card.lines = {
        audit_screen_text::kShare.arg(
            plainNumber(partner.value(QStringLiteral("ownership_percent")))),
        audit_screen_text::kCapital.arg(
            plainNumber(partner.value(QStringLiteral("capital_balance")))),
        audit_screen_text::kWithdrawals.arg(
            plainNumber(partner.value(QStringLiteral("withdrawals_balance")))),
        audit_screen_text::kNetEquity.arg(plainNumber(partner.value(QStringLiteral("net_equity")))),
        audit_screen_text::kResultShare.arg(
            plainNumber(partner.value(QStringLiteral("period_result_share"))))};
    const double difference = toDouble(partner.value(QStringLiteral("difference")), 0.0);
    card.balanced = std::isfinite(difference) ? !differsByMoreThanCent(difference, 0) : true;
    return card;
}

QList<AccountingAuditFinding> AccountingAuditLogic::sortedFindings(
    const AccountingAuditReport& report) {
    QList<AccountingAuditFinding> findings = report.findings();
    std::stable_sort(findings.begin(), findings.end(),
                     [](const AccountingAuditFinding& a, const AccountingAuditFinding& b) {
                         return severityRank(a.severity()) < severityRank(b.severity());
                     });
    return findings;
}

AuditTone AccountingAuditLogic::findingTone(AccountingAuditSeverity severity) {
    switch (severity) {
        case AccountingAuditSeverity::failure:
            return AuditTone::red;
        case AccountingAuditSeverity::warning:
            return AuditTone::orange;
        case AccountingAuditSeverity::info:
            return AuditTone::blue;
        case AccountingAuditSeverity::pass:
            return AuditTone::green;
    }
    return AuditTone::blue;
}

QString AccountingAuditLogic::findingValues(const AccountingAuditFinding& finding) {
    if (finding.expected().isNull() && finding.actual().isNull())
        return {};
    return audit_screen_text::kExpectedActual.arg(plainNumber(finding.expected()),
                                                  plainNumber(finding.actual()));
}

QString AccountingAuditLogic::runTime(const QDateTime& at) {
    return at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

}  // namespace wexa
