#pragma once

#include "screens/invoices/purchases/add_medicine_logic.h"
#include "screens/invoices/purchases/ingredient_suggestion.h"
#include "support/row.h"
#include "ui/saving_dialog.h"

#include <QFuture>
#include <QHash>

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace wexa {

// The form of a new medicine and its purchase batch. Writes nothing itself:
// its row (with its card and batch defaults) goes to the save it is given,
// and a refused save keeps the form open with what was typed.
class AddMedicineDialog : public SavingDialog {
    Q_OBJECT
public:
    // `lookup` null: the local suggestion service, asked off the UI thread.
    explicit AddMedicineDialog(QWidget* parent,
                               purchase::IngredientSuggestion::Lookup lookup = nullptr);
    ~AddMedicineDialog() override;
    std::optional<Row> result() const { return _result; }
    QLineEdit* field(const QString& key) const { return _fields.value(key); }
    purchase::IngredientSuggestion& suggestion() { return *_suggestion; }
    // The mark at the end of the ingredient field (its data: the symbol's
    // name, empty while the spinner stands in its place) and that spinner.
    QAction* ingredientMark() const { return _mark; }
    QWidget* ingredientSpinner() const { return _spinner; }

private:
    class GridPlacer;
    void addIdentityFields(GridPlacer& place);
    void addUnitFields(GridPlacer& place, const purchase::AddMedicineLogic& defaults);
    void addPriceFields(GridPlacer& place);
    void addBatchFields(GridPlacer& place, const purchase::AddMedicineLogic& defaults);
    void addActions(QWidget* content);
    void connectFields();
    void startLearning();
    QLineEdit* addField(const QString& key, const QString& label, const QString& hint,
                        const QString& value, bool number = false);
    void submit();
    void refreshStatus();
    void refreshConversion();
    void addIngredientMark(QLineEdit* ingredient);
    void refreshMark();
    purchase::AddMedicineLogic form() const;

    QHash<QString, QLineEdit*> _fields;
    QCheckBox* _sellBox;
    QCheckBox* _sellStrip;
    QCheckBox* _sellBase;
    QComboBox* _defaultSale;
    QComboBox* _purchaseUnit;
    QLabel* _conversion;
    QLabel* _status;
    QProgressBar* _confidence;
    QPushButton* _again;
    QAction* _mark = nullptr;
    QWidget* _spinner = nullptr;
    QTimer* _timer;
    std::unique_ptr<purchase::IngredientSuggestion> _suggestion;
    bool _applying = false;
    std::optional<Row> _result;
    QFuture<void> _learning;
};

}  // namespace wexa
