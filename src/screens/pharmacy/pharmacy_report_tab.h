/*
 * Declares the report tab, which reads nothing until analyze() is called and keeps the last report
 * in its text field.
 */
#pragma once

#include "screens/pharmacy/pharmacy_alerts_logic.h"

#include <QWidget>

class QPlainTextEdit;

namespace wexa {

class BusyButton;

// The stock report written on request.
class PharmacyReportTab : public QWidget {
    Q_OBJECT
public:
    explicit PharmacyReportTab(QWidget* parent = nullptr);
    void analyze();
    QString reportText() const;
    BusyButton* analyzeButton() const { return _analyze; }

signals:
    // Emitted when a report fails too.
    void analyzed();

private:
    BusyButton* _analyze;
    QPlainTextEdit* _report;
    PharmacyAlertsLogic _logic;
};

}  // namespace wexa
