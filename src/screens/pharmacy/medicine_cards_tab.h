/*
 * Declares a tab that lists medicine cards and edits them through modal dialogs. The table shows
 * what _model holds, and reload() replaces that content after a search or an accepted save.
 */
#pragma once

#include "screens/pharmacy/cards_table_model.h"
#include "screens/pharmacy/medicine_cards_logic.h"
#include "screens/pharmacy/pharmacy_table_tab.h"

#include <QWidget>

class QPushButton;

namespace wexa {

// The medicine cards register.
class MedicineCardsTab : public PharmacyTableTab {
    Q_OBJECT
public:
    explicit MedicineCardsTab(const AppUser& user, QWidget* parent = nullptr);
    void reload();
    void addCard();
    void editRow(int row);
    CardsTableModel* model() const { return _model; }

private:
    QPushButton* _refresh;
    QPushButton* _add;
    CardsTableModel* _model;
    MedicineCardsLogic _logic;
};

}  // namespace wexa
