/*
 * Declares the alerts tab, which owns its logic object and reads through it once when built and
 * again at each reload().
 */
#pragma once

#include "screens/pharmacy/pharmacy_alerts_logic.h"

#include <QWidget>

class QVBoxLayout;

namespace wexa {

class BusyIndicator;

// The current branch's expiry and reorder alerts.
class PharmacyAlertsTab : public QWidget {
    Q_OBJECT
public:
    explicit PharmacyAlertsTab(QWidget* parent = nullptr);
    void reload();
    bool loading() const { return _loading; }

signals:
    // Follows a failed read as well as a successful one.
    void loaded();

private:
    void showData(const PharmacyAlertsData& alerts);

    bool _loading = true;
    bool _firstLoad = true;
    PharmacyAlertsLogic _logic;
    BusyIndicator* _spinner;
    QWidget* _scroll;
    QVBoxLayout* _column;
};

}  // namespace wexa
