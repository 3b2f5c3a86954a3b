#pragma once

#include "screens/pharmacy/pharmacy_overview_logic.h"

#include <QWidget>

class QVBoxLayout;

namespace wexa {

class BusyIndicator;

// The stock overview: five tiles and the two nearest lists.
class PharmacyOverviewTab : public QWidget {
    Q_OBJECT
public:
    explicit PharmacyOverviewTab(QWidget* parent = nullptr);
    void reload();
    bool loading() const { return _loading; }

signals:
    void loaded();

private:
    void showData(const PharmacyOverviewData& overview);

    bool _loading = true;
    PharmacyOverviewLogic _logic;
    BusyIndicator* _spinner;
    QWidget* _scroll;
    QVBoxLayout* _column;
};

}  // namespace wexa
