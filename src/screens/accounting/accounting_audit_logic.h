#pragma once

#include "db/newest_load.h"
#include "ledger/accounting_audit_service.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace wexa {

// The colours the audit screen paints its marks in.
enum class AuditTone { green, orange, red, blue };

// The overall mark of a report: its tone, the Material symbol and the sentence.
struct AuditStatusLook {
    AuditTone tone = AuditTone::green;
    QString icon;
    QString text;
};

// A partner's card: name, the five figure lines and whether the ledger agrees.
struct AuditPartnerCard {
    QString name;
    QStringList lines;
    bool balanced = true;
};

// The accounting audit screen without its widgets. A run happens on a worker
// thread with the audit's own read snapshot; the last good report stays until
// a later run succeeds, and a failure only adds its text.
class AccountingAuditLogic : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(const AuditProgress&)>;
    // Runs one audit and returns its report; throws on failure. Called on a worker.
    using Runner = std::function<AccountingAuditReport(const Progress&)>;

    enum class Body { progress, error, empty, report };

    explicit AccountingAuditLogic(QObject* parent = nullptr);

    // The audit of the current company and fiscal year; tests hand their own.
    void setRunner(Runner runner) { _runner = std::move(runner); }
    void setClipboard(std::function<void(const QString&)> clipboard) {
        _clipboard = std::move(clipboard);
    }

    bool running() const { return _load.busy(); }
    const std::optional<AccountingAuditReport>& report() const { return _report; }
    const QString& error() const { return _error; }
    // Counts the successful runs: a view rebuilds its report when it changes.
    int reportSerial() const { return _reportSerial; }
    AuditProgress progress() const;
    Body body() const;

    // Starts a run; false (and nothing done) while one is going on.
    bool run();
    // Copy the report as Arabic text or JSON and say so; nothing without a report.
    void copy();
    void copyJson();

    static AuditStatusLook statusLook(const AccountingAuditReport& report);
    // The labels of the list the totals hold, with their values, in list order.
    static AuditTotals metrics(const AccountingAuditReport& report, const QStringList& labels);
    // Metric cards per row for the width, and each card's width (gaps of 8).
    static int metricColumns(int width);
    static int metricCardWidth(int width);
    static AuditPartnerCard partnerCard(const Row& partner);
    // Worst first: failure, warning, info, pass.
    static QList<AccountingAuditFinding> sortedFindings(const AccountingAuditReport& report);
    static AuditTone findingTone(AccountingAuditSeverity severity);
    // "expected | actual" line of a finding; empty when it has neither value.
    static QString findingValues(const AccountingAuditFinding& finding);
    // The run's time in local time: date, a blank, the time with its fraction.
    static QString runTime(const QDateTime& at);
    // A number in its plain shortest decimal form.
    static QString plainNumber(const QVariant& value);

signals:
    void changed();
    void progressed();
    void notice(const QString& text);

private:
    void finished();

    Runner _runner;
    std::function<void(const QString&)> _clipboard;
    NewestLoad _load{QStringLiteral("accounting audit")};
    std::optional<AccountingAuditReport> _report;
    int _reportSerial = 0;
    QString _error;
    // Written by the worker, read by the poll on this thread.
    std::shared_ptr<std::atomic<qint64>> _progress;
    QTimer _progressPoll;
};

}  // namespace wexa
