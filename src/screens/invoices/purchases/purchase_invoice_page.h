#pragma once

#include "access/app_user.h"
#include "screens/invoices/purchases/purchase_invoice_logic.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace wexa {

class ResizableColumnHeader;
class WexaCard;
class WexaDisclosurePanel;
class WexaSummaryStrip;

class PurchaseRowWidget;

// The purchase screen: thin widgets over PurchaseInvoiceLogic. Below 700 wide
// it is the phone form (line cards), from 700 the desktop table.
class PurchaseInvoicePage : public QWidget {
    Q_OBJECT
public:
    // `dialogs` null: the real dialogs. The supplier of that id is selected
    // when the first load finds it.
    PurchaseInvoicePage(const AppUser& user, purchase::PurchaseDialogs* dialogs = nullptr,
                        std::optional<qint64> initialSupplierId = {},
                        const QString& initialSupplierName = {}, QWidget* parent = nullptr);
    ~PurchaseInvoicePage() override;

    purchase::PurchaseInvoiceLogic& logic() { return *_logic; }
    bool phoneForm() const { return _phone; }
    QLineEdit* quickSearchField() const { return _quick; }
    QLineEdit* dateField() const { return _date; }
    QPushButton* saveButton() const { return _saveButton; }
    QLineEdit* cashField() const { return _cash; }
    QLineEdit* discountField() const { return _discount; }
    QPushButton* detailsButton() const { return _detailsButton; }
    QPushButton* addSupplierButton() const { return _addSupplier; }
    // Null for a user who may not manage accounts.
    QAbstractButton* addBankAccountButton() const { return _addBankAccount; }
    int rowCount() const { return static_cast<int>(_rows.size()); }
    // The editors of a line; null outside the lines.
    QLineEdit* lineField(int index, const char* name) const;
    QWidget* lineWidget(int index) const;
    // The scrolled area that shows the lines.
    QWidget* linesArea() const;
    QString summaryText(int index) const;
    QString lastNotice() const { return _logic->lastNotice(); }
    // The layout for a width, as the page decides it.
    static bool isPhoneWidth(int width) { return width < 700; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildLineCard();
    QWidget* buildLinesHeader();
    QWidget* buildBottom();
    QWidget* buildMatchingCard();
    QWidget* buildPaymentDetails();
    QWidget* buildBankBox();
    void buildSummaryStrip();
    void arrange();
    void refreshPickSupplierIcon();
    void onChanged(int changes);
    void syncRows();
    void refreshTotals();
    // The item column's header, its cells and the table's least width follow
    // the width the logic holds.
    void showItemColumnWidth();
    // The line table's columns in the room the lines have: compact, and the
    // item column narrower than set, before a field would leave the view.
    void fitLineColumns();
    // The keyboard in that line's quantity, the line scrolled into view.
    void focusLineQuantity(int index);
    // The opened payment details scrolled into view.
    void revealPaymentDetails();
    void refreshFields();
    void refreshSupplier();
    void refreshAccounts();
    void refreshSaving();
    // The screen's keys, from its table of keys, and Up and Down along the
    // lines.
    void declareKeys();
    // From the focused field of a line to the same field `step` lines on;
    // false when the focus is in no line's field.
    bool moveAlongColumn(int step);

    std::unique_ptr<purchase::PurchaseDialogs> _ownDialogs;
    std::unique_ptr<purchase::PurchaseInvoiceLogic> _logic;
    bool _phone = false;
    bool _arranged = false;

    QScrollArea* _scroll;
    QLabel* _title;
    QLineEdit* _date;
    QLineEdit* _supplier;
    QPushButton* _pickSupplier;
    QPushButton* _clearSupplier;
    QPushButton* _addSupplier;
    QLabel* _balance;
    QLabel* _lastInvoice;
    QLineEdit* _quick;
    QPushButton* _addLine;
    QWidget* _tableHeader;
    ResizableColumnHeader* _itemHeader;
    // The header's cells after the item column's.
    QList<QLabel*> _headerCells;
    QScrollArea* _linesScroll = nullptr;
    bool _linesAtStart = true;
    QWidget* _linesBox;
    QVBoxLayout* _linesLayout;
    QList<PurchaseRowWidget*> _rows;
    QLabel* _noLines;
    QLineEdit* _reference;
    QPlainTextEdit* _notes;
    QLineEdit* _discount;
    QLineEdit* _tax;
    QLineEdit* _cash;
    QLineEdit* _bank;
    QList<QLabel*> _paymentLabels;
    QComboBox* _bankAccount;
    QAbstractButton* _addBankAccount = nullptr;
    QLabel* _cashNote;
    QPushButton* _fillCash;
    QPushButton* _fillBank;
    WexaDisclosurePanel* _details;
    WexaSummaryStrip* _summary;
    QPushButton* _detailsButton;
    QPushButton* _newButton;
    QPushButton* _copyButton;
    QPushButton* _saveButton;
};

}  // namespace wexa
