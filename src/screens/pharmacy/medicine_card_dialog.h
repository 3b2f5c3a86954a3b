#pragma once

#include "screens/pharmacy/medicine_cards_logic.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace wexa {

class FlowLayout;

// The editor of one medicine card. Saving asks for confirmation and saves in
// place; a failed save leaves the dialog open with its values and says why.
class MedicineCardDialog : public QDialog {
    Q_OBJECT
public:
    MedicineCardDialog(const CardEditorState& start, QWidget* parent = nullptr);
    CardEditorState state() const;
    QLineEdit* field(const QString& key) const;
    QLabel* message() const { return _message; }
    QLabel* stockLine() const { return _stockLine; }

private:
    void addField(FlowLayout* grid, const QString& key, const QString& label, bool numeric);
    void buildCardFields(QVBoxLayout* form);
    void buildPacking(QVBoxLayout* form);
    void buildFooter(QVBoxLayout* outer);
    void save();
    void redraw();

    CardEditorState _start;
    QMap<QString, QLineEdit*> _fields;
    QComboBox* _schedule;
    QCheckBox* _prescription;
    QPushButton* _boxChip;
    QPushButton* _stripChip;
    QPushButton* _baseChip;
    QComboBox* _saleUnit;
    QComboBox* _purchaseUnit;
    QLabel* _stockLine;
    QLabel* _message;
    QPushButton* _saveButton;
};

}  // namespace wexa
