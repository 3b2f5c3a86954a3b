#pragma once

#include "screens/accounting/accounting_audit_logic.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace wexa {

// The colour of a tone of the audit screen.
QColor auditToneColor(AuditTone tone);

// The accounting audit screen: header with copy and run, then the progress,
// the error card, the hint or the report, by the logic's state. Runs the
// audit once when it is made.
class AccountingAuditPage : public QWidget {
    Q_OBJECT
public:
    explicit AccountingAuditPage(QWidget* parent = nullptr, bool runAtOnce = true);

    AccountingAuditLogic& logic() { return _logic; }
    QPushButton* runButton() const { return _runButton; }
    QPushButton* copyButton() const { return _copyButton; }
    QPushButton* retryButton() const { return _retryButton; }
    QStackedWidget* body() const { return _body; }
    QScrollArea* reportScroll() const { return _reportScroll; }
    QLabel* errorLabel() const { return _errorText; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildError();
    void render();
    void renderReport();
    QWidget* statusCard(const AccountingAuditReport& report);
    QWidget* section(const QString& title, const QList<QWidget*>& parts);
    QWidget* metricCards(const AccountingAuditReport& report, const QStringList& labels);
    QWidget* partnerCard(const Row& partner);
    QWidget* findingTile(const AccountingAuditFinding& finding);

    AccountingAuditLogic _logic;
    QPushButton* _runButton;
    QPushButton* _copyButton;
    QPushButton* _copyJsonButton;
    QPushButton* _retryButton = nullptr;
    QStackedWidget* _body;
    QLabel* _errorText = nullptr;
    QLabel* _progressText = nullptr;
    QScrollArea* _reportScroll;
    // The report the report view was built from, so a state change alone
    // does not rebuild it.
    int _shownSerial = 0;
};

}  // namespace wexa
