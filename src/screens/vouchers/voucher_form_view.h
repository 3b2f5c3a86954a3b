/*
 * Shows a voucher form whose values live in a VoucherFormLogic member, while the widgets display
 * and edit them. The owner listens to two signals and can read the state through logic(), but
 * changes go through the form's own handlers.
 */
#pragma once

#include "screens/vouchers/voucher_form_logic.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wexa {

class BusyIndicator;

// The new voucher form.
class VoucherFormView : public QWidget {
    Q_OBJECT
public:
    VoucherFormView(const AppUser& user, const VoucherPresets& presets, QWidget* parent = nullptr);
    const VoucherFormLogic& logic() const { return _logic; }

signals:
    // Sent once from the event loop after construction, so a listener connected by then learns the
    // starting type, and again when the type really changes.
    void voucherTypeChanged(const QString& type);
    void voucherSaved();

private:
    void build();
    QWidget* buildModeCard();
    QWidget* buildDateCell();
    void buildPartyFields();
    void buildPaymentFields();
    void buildNotesAndActions();
    void refresh();
    void setMode(const QString& type);
    void pickParty();
    void pickDate();
    void askClear();
    void save();
    void pushFields();

    VoucherFormLogic _logic;
    BusyIndicator* _spinner = nullptr;
    QWidget* _content = nullptr;
    QLabel* _header = nullptr;
    QPushButton* _receiptMode = nullptr;
    QPushButton* _paymentMode = nullptr;
    QLineEdit* _date = nullptr;
    QLabel* _weekday = nullptr;
    QComboBox* _kind = nullptr;
    // Holds caption and field together, so that hiding it hides both; the other boxes work the
    // same way.
    QWidget* _partyBox = nullptr;
    QPushButton* _party = nullptr;
    QWidget* _otherBox = nullptr;
    QLineEdit* _otherName = nullptr;
    QWidget* _employeePayBox = nullptr;
    QComboBox* _employeePay = nullptr;
    QComboBox* _method = nullptr;
    QWidget* _chequeBox = nullptr;
    QLineEdit* _chequeNo = nullptr;
    QLineEdit* _chequeBank = nullptr;
    QLineEdit* _chequeDue = nullptr;
    QLineEdit* _paid = nullptr;
    QLineEdit* _discount = nullptr;
    QLabel* _balance = nullptr;
    QPlainTextEdit* _notes = nullptr;
    QPushButton* _clear = nullptr;
    QPushButton* _save = nullptr;
};

}  // namespace wexa
