#pragma once

#include "access/app_user.h"
#include "screens/invoices/counter/counter_arrangement.h"
#include "screens/invoices/counter/counter_sales_logic.h"
#include "screens/invoices/counter/held_drafts_panel.h"
#include "ui/bottom_sheet.h"
#include "ui/wexa_disclosure_panel.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QAbstractButton;
class QAction;
class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QTabWidget;
class QHBoxLayout;
class QVBoxLayout;

namespace wexa {

class ResizableColumnHeader;
class WexaSummaryStrip;
class WexaDisclosurePanel;
class FlowLayout;

class CartLineWidget;

// The counter sales screen: thin widgets over CounterSalesLogic.
class CounterSalesPage : public QWidget {
    Q_OBJECT
public:
    // `dialogs` null: the real dialogs. The customer of that id is selected
    // when the first load finds it.
    CounterSalesPage(const AppUser& user, sales::SalesDialogs* dialogs = nullptr,
                     std::optional<qint64> initialCustomerId = {},
                     const QString& initialCustomerName = {}, QWidget* parent = nullptr);
    ~CounterSalesPage() override;

    sales::CounterSalesLogic& logic() { return *_logic; }
    sales::Arrangement arrangement() const { return _arrangement; }
    QLineEdit* quickScanField() const { return _quickScan; }
    QLineEdit* itemFilterField() const { return _itemFilter; }
    QLineEdit* cashField() const { return _cash; }
    QLineEdit* bankField() const { return _bank; }
    // The change to hand back, beside the cash field.
    QLabel* changeLabel() const { return _changeChip; }
    // The held drafts' tiles and their four buttons.
    sales::HeldDraftsPanel* heldDraftsPanel() const { return _heldDrafts; }
    QPlainTextEdit* notesField() const { return _notes; }
    QPushButton* saveButton() const { return _saveButton; }
    QTableWidget* itemsTable() const { return _itemsTable; }
    QString customerText() const;
    int cartRowCount() const { return static_cast<int>(_rows.size()); }
    // The quantity editor of a cart line; null outside the cart.
    QLineEdit* cartQuantityField(int index) const;
    // Number of cart row widgets made so far (a typed key makes none).
    int cartRowsCreated() const { return _rowsCreated; }
    QString summaryText(int index) const;
    QString lastNotice() const { return _logic->lastNotice(); }
    // A cart line's widget (a card on the phone); null outside the cart.
    CartLineWidget* cartLine(int index) const { return _rows.value(index); }
    // The phone arrangement's own controls.
    QPushButton* pendingButton() const { return _pendingButton; }
    QPushButton* phoneSaveButton() const { return _phoneSave; }
    QLabel* phoneTotal() const { return _phoneTotal; }
    QLabel* emptyCartLabel() const { return _emptyCart; }
    // The scrolled area that shows the cart's lines.
    QWidget* cartArea() const;
    // The scan row and the cash field stand above the totals (the stacked
    // arrangement on a page lower than a till's).
    bool tillRowShown() const { return _tillRowShown; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildDraftsPanel();
    QWidget* buildInvoicePanel();
    QWidget* buildInvoiceBar();
    QWidget* buildInvoiceMiddle();
    QWidget* buildCart();
    QWidget* buildCartHeader();
    void addTotalsStrip(QVBoxLayout* column);
    QWidget* buildItemsPanel();
    QWidget* buildFinanceCard();
    static FlowLayout* wrappingRow(QBoxLayout* column);
    static QHBoxLayout* pairIn(FlowLayout* row, const QList<QWidget*>& widgets);
    void addDiscountRow(QVBoxLayout* column);
    void addPaymentRow(QVBoxLayout* column);
    QWidget* buildBankBox();
    void addChipsAndNote(QVBoxLayout* column);
    QWidget* buildExtraFields();
    // counter_sales_page_phone.cpp
    QWidget* buildPhoneColumn();
    QWidget* buildPhoneBottom();
    QWidget* buildPhonePayment();
    QWidget* buildPhoneTotals();
    // The fields both arrangements show go to the phone's cards or back to
    // the desktop panels; the same widgets, so focus and text stay.
    void moveShared(bool phone);
    void refreshPhone();
    void paintPhoneIcons();
    void arrange();
    // The scan field's hint, the add button's width and the customer field's
    // width for the room the arrangement gives them.
    void fitQuickBar(const sales::CounterArrangement& plan);
    void layOutPanels(const sales::CounterArrangement& plan);
    // The stacked arrangement's heights; on a low page the invoice panel
    // fills it with the scan row and the cash field in it.
    void sizeStacked(const sales::CounterArrangement& plan);
    void placeTillRow(bool shown);
    // The page's controls chained for Tab in reading order, for the
    // arrangement shown.
    void orderTabStops();
    void onChanged(int changes, int line);
    void syncCartRows();
    // The cart's lines in one row each, or in two on a narrow window.
    void fitCartRows();
    // The item column's header and the cart's least width follow the width
    // the logic holds.
    void showItemColumnWidth();
    // The cart's columns in the room the cart has: compact, and the item
    // column narrower than set (its names cut), before the quantity or the
    // total would hide behind a scroll bar.
    void fitCartColumns();
    void refreshTotals();
    void refreshItems();
    void refreshAccounts();
    void refreshFields();
    void refreshSaving();
    // Scrolls the payment details and the totals into view.
    void revealPayment();
    // Scrolls the middle of the invoice panel to the cart.
    void keepCartInView();
    // Scrolls the cart to the line a scan or a key last went to.
    void revealCartLine();
    // The counter's keys, from its table of keys.
    void declareKeys();

    // Where a shared widget stands in one arrangement.
    struct Home {
        QWidget* widget;
        QBoxLayout* layout;
        int index;
        int fixedWidth;  // 0: as wide as its place; below 0: its own width
    };

    std::unique_ptr<sales::SalesDialogs> _ownDialogs;
    std::unique_ptr<sales::CounterSalesLogic> _logic;
    sales::Arrangement _arrangement = sales::Arrangement::ThreeColumns;
    bool _arranged = false;
    bool _shown = false;
    bool _moving = false;
    QList<Home> _desktopHomes;
    QList<Home> _phoneHomes;

    QScrollArea* _scroll;
    QWidget* _content;
    QWidget* _draftsPanel;
    sales::HeldDraftsPanel* _heldDrafts = nullptr;
    QWidget* _invoicePanel;
    QWidget* _itemsPanel;

    QVBoxLayout* _draftsColumn = nullptr;
    QVBoxLayout* _invoiceColumn;
    QVBoxLayout* _itemsColumn;
    QWidget* _quickBar;
    QWidget* _extraFields;
    QScrollArea* _cartScroll = nullptr;
    QWidget* _cartShell = nullptr;
    QScrollArea* _middle = nullptr;
    QWidget* _bankBox;
    QAbstractButton* _addBank = nullptr;
    // The command bar's buttons and the totals strip's, in reading order.
    QList<QWidget*> _barStops;
    QList<QWidget*> _stripStops;
    QLineEdit* _quickScan;
    QPushButton* _addButton;
    // The add button shows its long label; its mark is then an icon.
    bool _addWide = true;
    void paintAddButton();
    QLineEdit* _itemFilter;
    QTableWidget* _itemsTable;
    QLabel* _title;
    QLineEdit* _customer;
    QLineEdit* _phone;
    QLineEdit* _reference;
    QPlainTextEdit* _notes;
    QWidget* _cartHeader;
    ResizableColumnHeader* _itemHeader = nullptr;
    // The header's cells by column; the item column's is `_itemHeader`.
    QList<QLabel*> _cartHeaderCells;
    QHBoxLayout* _cartHeaderRow = nullptr;
    int _shownNameWidth = 0;
    bool _compactCart = false;
    QWidget* _cartFrame;
    QVBoxLayout* _cartRows;
    QList<CartLineWidget*> _rows;
    QPointer<QWidget> _lineToShow;
    int _rowsCreated = 0;
    QLabel* _emptyCart;
    QLineEdit* _discountPercent;
    QLineEdit* _discountAmount;
    QLineEdit* _taxPercent;
    QLineEdit* _cash;
    QLabel* _cashLabel;
    QLabel* _changeChip;
    QHBoxLayout* _cashRow;
    QWidget* _tillRow;
    QHBoxLayout* _tillLayout;
    bool _tillRowShown = false;
    QLineEdit* _bank;
    QLabel* _status;
    QComboBox* _bankAccount;
    QLabel* _cashboxLine;
    QLabel* _linesLabel;
    QLabel* _chips;
    QLabel* _payChips;
    QLabel* _note;
    WexaDisclosurePanel* _finance;
    WexaSummaryStrip* _summary;
    QPushButton* _detailsButton;
    QPushButton* _saveButton;

    // The phone arrangement's own widgets.
    QWidget* _phoneColumn = nullptr;
    QVBoxLayout* _phoneHeaderColumn = nullptr;
    QVBoxLayout* _phoneCartColumn = nullptr;
    QLabel* _phoneTitle = nullptr;
    QPushButton* _pendingButton = nullptr;
    QLineEdit* _phoneCustomer = nullptr;
    QPushButton* _medicinesButton = nullptr;
    WexaDisclosurePanel* _phoneFinance = nullptr;
    QLabel* _phoneStatus = nullptr;
    QLabel* _phoneTotal = nullptr;
    QLabel* _phoneRemaining = nullptr;
    QLabel* _phoneRemainingTitle = nullptr;
    QLabel* _phoneCounts = nullptr;
    QLabel* _phoneNote = nullptr;
    QPushButton* _phonePayment = nullptr;
    QPushButton* _phoneSave = nullptr;
    // The phone's icons, drawn anew in the text colour when the theme changes.
    struct PhoneIcon {
        QAbstractButton* button;
        QAction* action;
        QString name;
    };
    QList<PhoneIcon> _phoneIcons;
};

}  // namespace wexa
