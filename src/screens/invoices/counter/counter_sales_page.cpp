#include "screens/invoices/counter/counter_sales_page.h"

#include "screens/invoices/counter/cart_line_widget.h"

#include "ledger/payment_accounts_service.h"
#include "screens/invoices/counter/drafts_texts.h"
#include "screens/invoices/counter/held_drafts_panel.h"
#include "screens/invoices/counter/phone_texts.h"
#include "screens/invoices/counter/quick_create_dialogs.h"
#include "screens/invoices/counter/sales_packages_logic.h"
#include "screens/invoices/counter/sales_texts.h"
#include "screens/invoices/counter/widget_sales_dialogs.h"
#include "screens/invoices/shared/invoice_controls.h"
#include "screens/invoices/shared/invoice_page_parts.h"
#include "screens/invoices/shared/resizable_column_header.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "support/background_task.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/app_theme.h"
#include "ui/dialogs.h"
#include "ui/flow_layout.h"
#include "ui/icons.h"
#include "ui/keyboard_focus.h"
#include "ui/main_list.h"
#include "ui/page_keys.h"
#include "ui/py_muted.h"
#include "ui/saving_dialog.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"
#include "ui/wexa_card.h"
#include "ui/wexa_command_bar.h"
#include "ui/wexa_disclosure_panel.h"
#include "ui/wexa_summary_strip.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace wexa {

using sales::money;

namespace {

using invoice_controls::button;
using invoice_controls::heading;
using invoice_page::regionCard;

// The disclosure panel opens in 160 ms; the payment is revealed once open.
constexpr int kRevealDelayMs = 200;

QLineEdit* numberField(const QString& value, int width = 0) {
    return invoiceNumberField(value, width);
}

// Between two chips: where a row of chips may wrap.
constexpr QLatin1StringView kChipGap("&nbsp; ");

// A chip's amount never wraps away from its label: a row of chips wraps
// between them.
QString colored(const QString& label, const QString& value, const QColor& color, bool big) {
    return QStringLiteral(
               "<b>%1</b>&nbsp;<span style='font-weight:800;font-size:%2px;%3'>%4</span>")
        .arg(label.toHtmlEscaped(), QString::number(big ? 18 : 13),
             color.isValid() ? QStringLiteral("color:%1;").arg(color.name()) : QString(), value);
}

// The box of the arrangement. The three columns fill the page's height; the
// stacked arrangement and the phone column are as high as their wrapped
// rows need at their width, and scroll.
class ArrangementBox : public QWidget {
public:
    void setFillsHeight(bool fills) {
        if (fills == _fills)
            return;
        _fills = fills;
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return !_fills && QWidget::hasHeightForWidth(); }

private:
    bool _fills = false;
};

// The cart's scroll with its header row above the lines: the lines scroll
// under it, so the header stays in view beside the newest line, and it
// follows them across.
class HeaderedScrollArea : public QScrollArea {
public:
    void setHeader(QWidget* header) {
        _clip = new QWidget(this);
        header->setParent(_clip);
        _header = header;
        setViewportMargins(0, header->height(), 0, 0);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeHeader(); });
    }
    // Follows the lines' place and width as the area lays them out.
    void watchLines(QWidget* lines) { lines->installEventFilter(this); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        placeHeader();
    }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == widget() &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            placeHeader();
        return QScrollArea::eventFilter(object, event);
    }

private:
    void placeHeader() {
        if (_header == nullptr)
            return;
        const QRect port = viewport()->geometry();
        _clip->setGeometry(port.x(), port.y() - _header->height(), port.width(), _header->height());
        const QWidget* lines = widget();
        _header->setGeometry(lines != nullptr ? lines->x() : 0, 0,
                             lines != nullptr ? lines->width() : port.width(), _header->height());
    }

    QWidget* _clip = nullptr;
    QWidget* _header = nullptr;
};

// The extra invoice data: phone and reference side by side from a width
// of 520, else one above the other; the notes under them. The widgets stay
// children of the box as it lays them out anew.
class ExtraFieldsBox : public QWidget {
public:
    ExtraFieldsBox(QLabel* title, QLabel* phoneLabel, QWidget* phone, QLabel* referenceLabel,
                   QWidget* reference, QLabel* notesLabel, QWidget* notes)
        : _cells{title, phoneLabel, phone, referenceLabel, reference, notesLabel, notes} {
        for (QWidget* cell : _cells)
            cell->setParent(this);
        place();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (sales::regionSizes(0, width(), 0, 0, 0).extraSideBySide != _sideBySide)
            place();
    }

private:
    void place() {
        _sideBySide = sales::regionSizes(0, width(), 0, 0, 0).extraSideBySide;
        delete layout();
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(4);
        grid->addWidget(_cells[0], 0, 0, 1, 2);
        if (_sideBySide) {
            grid->addWidget(_cells[1], 1, 0);
            grid->addWidget(_cells[3], 1, 1);
            grid->addWidget(_cells[2], 2, 0);
            grid->addWidget(_cells[4], 2, 1);
        } else {
            for (int i = 1; i <= 4; ++i)
                grid->addWidget(_cells[i], i, 0, 1, 2);
        }
        grid->addWidget(_cells[5], 5, 0, 1, 2);
        grid->addWidget(_cells[6], 6, 0, 1, 2);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
    }

    QList<QWidget*> _cells;
    bool _sideBySide = true;
};

}  // namespace

// ---------------------------------------------------------------------------

CounterSalesPage::CounterSalesPage(const AppUser& user, sales::SalesDialogs* dialogs,
                                   std::optional<qint64> initialCustomerId,
                                   const QString& initialCustomerName, QWidget* parent)
    : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    _logic = std::make_unique<sales::CounterSalesLogic>(
        user, invoice_page::givenOrOwnDialogs<WidgetSalesDialogs>(dialogs, _ownDialogs, this),
        initialCustomerId, initialCustomerName);
    // The saves and the item searches both run on a worker of this page.
    const sales::CounterSalesLogic::SaveRunner inBackground = [this](std::function<void()> work,
                                                                     std::function<void()> done) {
        runInBackground(
            this,
            [work] {
                work();
                return true;
            },
            [done](bool) { done(); });
    };
    _logic->setSaveRunner(inBackground);
    _logic->setSearchRunner(inBackground);

    _scroll = invoice_page::scrollingPage(this).scroll;
    // The desktop arrangements fill the height they are given: the page's
    // scroll area would otherwise lay them out at the height their wrapping
    // rows prefer for the width, taller than a 720-high window, and scroll.
    auto* content = new ArrangementBox;
    _content = content;
    auto* holder = new QWidget;
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    holderColumn->addWidget(_content);
    _scroll->setWidget(holder);

    _draftsPanel = buildDraftsPanel();
    _invoicePanel = buildInvoicePanel();
    _itemsPanel = buildItemsPanel();
    _phoneColumn = buildPhoneColumn();
    // Children of the page's content from the start, so that showing or
    // hiding one never makes it a window of its own.
    for (QWidget* region : {_draftsPanel, _invoicePanel, _itemsPanel, _phoneColumn})
        region->setParent(_content);
    _phoneColumn->hide();

    _logic->onChanged = [this](int changes, int line) { onChanged(changes, line); };
    _logic->onNotice = [this](const QString& notice) {
        TransientNotice::show(noticeHost(this), notice);
    };
    _logic->onFocus = [this](sales::FocusTarget target, bool select) {
        QLineEdit* field = target == sales::FocusTarget::QuickScan ? _quickScan : _itemFilter;
        field->setFocus(Qt::ShortcutFocusReason);
        if (select)
            field->selectAll();
    };
    _logic->onClick = [] { QApplication::beep(); };

    for (QObject* watched : {static_cast<QObject*>(_quickScan), static_cast<QObject*>(_itemFilter),
                             static_cast<QObject*>(_middle->viewport()),
                             static_cast<QObject*>(_cartScroll->viewport())})
        watched->installEventFilter(this);
    markWorkingField(_quickScan);
    // From the scan field back to the quantity of the last line, whatever
    // stands between them in the Tab order (the payment details, open
    // across invoices): the cashier scans, then corrects the count.
    setBacktabTarget(_quickScan, [this]() -> QWidget* {
        return _rows.isEmpty() ? nullptr : _rows.last()->quantityField();
    });
    declareKeys();
    arrange();
    _logic->reload();
    refreshTotals();
    refreshFields();
    syncCartRows();
    refreshPhone();
    _quickScan->setFocus();
}

CounterSalesPage::~CounterSalesPage() {
    _quickScan->removeEventFilter(this);
    _itemFilter->removeEventFilter(this);
    _logic->onChanged = nullptr;
    _logic->onNotice = nullptr;
    _logic->onFocus = nullptr;
    // The fields go while the counter still exists: a quantity field that
    // has the focus finishes its edit against the cart as it closes, and the
    // counter is a member that dies before the widgets would.
    // The filter still sees the fields' last events as they go; the scroll
    // areas it watches for resizes go before some of them.
    _middle = nullptr;
    _cartScroll = nullptr;
    delete _scroll;
}

QWidget* CounterSalesPage::buildDraftsPanel() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(heading(sales_text::kDraftsHeading));
    _heldDrafts = new sales::HeldDraftsPanel(_logic->drafts());
    // A draft resumed by its tile: the cashier scans on into it.
    _heldDrafts->onSwitched = [this] {
        _quickScan->setFocus(Qt::OtherFocusReason);
        keepCartInView();
    };
    column->addWidget(_heldDrafts);
    column->addStretch();
    _draftsColumn = column;
    return regionCard(box);
}

QWidget* CounterSalesPage::buildItemsPanel() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(heading(sales_text::kItemsHeading));
    _itemFilter = new QLineEdit;
    _itemFilter->setPlaceholderText(sales_text::kItemFilterHint);
    _itemFilter->setClearButtonEnabled(true);
    top->addWidget(_itemFilter, 1);
    column->addLayout(top);
    _itemsTable = new QTableWidget(0, 5);
    _itemsTable->setHorizontalHeaderLabels(sales_text::kItemHeaders);
    _itemsTable->verticalHeader()->hide();
    _itemsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _itemsTable->setSelectionMode(QAbstractItemView::NoSelection);
    _itemsTable->setFocusPolicy(Qt::NoFocus);
    _itemsTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    _itemsTable->verticalHeader()->setDefaultSectionSize(42);
    column->addWidget(_itemsTable, 1);
    _itemsColumn = column;
    _quickBar = new QWidget;
    auto* bar = new QHBoxLayout(_quickBar);
    bar->setContentsMargins(0, 0, 0, 0);
    _quickScan = new QLineEdit;
    _quickScan->setPlaceholderText(sales_text::kQuickScanHint);
    _addButton = button(sales_text::kAddLong, true);
    _addButton->setFixedWidth(108);
    _addButton->setMinimumHeight(40);
    onThemeChange(_addButton, [this] { paintAddButton(); });
    bar->addWidget(_quickScan, 1);
    bar->addWidget(_addButton);
    _desktopHomes << Home{_quickBar, column, column->count(), 0};
    column->addWidget(_quickBar);

    connect(_itemFilter, &QLineEdit::textChanged, this,
            [this](const QString& t) { _logic->setItemFilter(t); });
    connect(_itemFilter, &QLineEdit::returnPressed, this, [this] { _logic->itemFilterEnter(); });
    connect(_itemsTable, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row < _logic->items().size())
            _logic->addItem(_logic->items()[row]);
    });
    const auto scan = [this] {
        _logic->setQuickScan(_quickScan->text());
        _logic->scanEnter();
    };
    connect(_quickScan, &QLineEdit::returnPressed, this, scan);
    connect(_addButton, &QPushButton::clicked, this, scan);
    return regionCard(box);
}

QWidget* CounterSalesPage::buildExtraFields() {
    auto* title = new QLabel(sales_text::kExtraHeading);
    title->setStyleSheet(
        QStringLiteral("font-size:12px;font-weight:800;color:palette(highlight);"));
    _phone = new QLineEdit;
    _phone->setPlaceholderText(sales_text::kPhoneHint);
    _phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _reference = new QLineEdit;
    _reference->setPlaceholderText(sales_text::kReferenceHint);
    _notes = new QPlainTextEdit;
    _notes->setPlaceholderText(sales_text::kNotesHint);
    _notes->setTabChangesFocus(true);
    _notes->setFixedHeight(_notes->fontMetrics().lineSpacing() + 24);
    auto* box = new ExtraFieldsBox(title, new QLabel(sales_text::kPhoneLabel), _phone,
                                   new QLabel(sales_text::kReferenceLabel), _reference,
                                   new QLabel(sales_text::kNotesLabel), _notes);
    connect(_phone, &QLineEdit::textEdited, this,
            [this](const QString& t) { _logic->setCustomerPhone(t); });
    connect(_reference, &QLineEdit::textEdited, this,
            [this](const QString& t) { _logic->setTransferReference(t); });
    connect(_notes, &QPlainTextEdit::textChanged, this,
            [this] { _logic->setNotes(_notes->toPlainText()); });
    return box;
}

QWidget* CounterSalesPage::buildFinanceCard() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    // The customer's phone and the transfer's reference belong to the way
    // the sale is paid: shown with the payment details, they never come and
    // go above the cart as the focus moves.
    _desktopHomes << Home{_extraFields, column, column->count(), 0};
    column->addWidget(_extraFields);
    addDiscountRow(column);
    addPaymentRow(column);
    _bankBox = buildBankBox();
    _desktopHomes << Home{_bankBox, column, column->count(), 0};
    column->addWidget(_bankBox);
    addChipsAndNote(column);

    connect(_discountPercent, &QLineEdit::textEdited, this,
            [this](const QString& t) { _logic->setDiscountPercent(t); });
    connect(_discountAmount, &QLineEdit::textEdited, this,
            [this](const QString& t) { _logic->setDiscountAmount(t); });
    connect(_taxPercent, &QLineEdit::textEdited, this,
            [this](const QString& t) { _logic->setTaxPercent(t); });
    connect(_cash, &QLineEdit::textEdited, this, [this](const QString& t) { _logic->setCash(t); });
    connect(_bank, &QLineEdit::textEdited, this, [this](const QString& t) { _logic->setBank(t); });
    connect(_bankAccount, &QComboBox::activated, this, [this](int position) {
        _logic->selectBankAccount(_bankAccount->itemData(position).toLongLong());
    });
    _cash->installEventFilter(this);
    _bank->installEventFilter(this);
    return box;
}

// A row of the finance card that wraps at its label-and-field pairs when the
// invoice column is narrower than the row, rather than making the column
// scroll sideways: the three columns leave it some 440 px at 1280.
FlowLayout* CounterSalesPage::wrappingRow(QBoxLayout* column) {
    auto* holder = new QWidget;
    auto* flow = new FlowLayout(holder, 8, 6);
    column->addWidget(holder);
    return flow;
}

// A label with its field (and what reads beside it), kept together on a
// wrapping row.
QHBoxLayout* CounterSalesPage::pairIn(FlowLayout* row, const QList<QWidget*>& widgets) {
    auto* pair = new QWidget;
    auto* line = new QHBoxLayout(pair);
    line->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        line->addWidget(widget);
    row->addWidget(pair);
    return line;
}

void CounterSalesPage::addDiscountRow(QVBoxLayout* column) {
    _discountPercent = numberField(_logic->discountPercent(), 74);
    _discountAmount = numberField(_logic->discountAmount());
    _taxPercent = numberField(_logic->taxPercent(), 74);
    FlowLayout* first = wrappingRow(column);
    QHBoxLayout* percent =
        pairIn(first, {new QLabel(sales_text::kDiscountPercentLabel), _discountPercent});
    QHBoxLayout* amount =
        pairIn(first, {new QLabel(sales_text::kDiscountAmountLabel), _discountAmount});
    QHBoxLayout* tax = pairIn(first, {new QLabel(sales_text::kTaxPercentLabel), _taxPercent});
    _desktopHomes << Home{_discountPercent, percent, 1, 74} << Home{_discountAmount, amount, 1, 0}
                  << Home{_taxPercent, tax, 1, 74};
}

void CounterSalesPage::addPaymentRow(QVBoxLayout* column) {
    _cash = numberField(_logic->cash(), 104);
    _bank = numberField(_logic->bank(), 104);
    _status = new QLabel;
    _status->setStyleSheet(QStringLiteral("font-weight:800;"));
    _cashLabel = new QLabel(sales_text::kCashLabel);
    // The change to hand back stands beside the cash as it is typed, in the
    // payment details or in the scan row of a low page alike.
    _changeChip = new QLabel;
    // The cash and the bank wrap under each other in a narrow column; the
    // payment status keeps the row's far end.
    auto* second = new QHBoxLayout;
    auto* fieldsHolder = new QWidget;
    auto* fields = new FlowLayout(fieldsHolder, 8, 6);
    second->addWidget(fieldsHolder, 1);
    _cashRow = pairIn(fields, {_cashLabel, _cash, _changeChip});
    QHBoxLayout* bank = pairIn(fields, {new QLabel(sales_text::kBankLabel), _bank});
    second->addWidget(new QLabel(sales_text::kStatusLabel), 0, Qt::AlignTop);
    second->addWidget(_status, 0, Qt::AlignTop);
    column->addLayout(second);
    // The change keeps the width it measures for itself wherever it goes.
    _desktopHomes << Home{_cash, _cashRow, 1, 104} << Home{_changeChip, _cashRow, 2, -1}
                  << Home{_bank, bank, 1, 104};
}

// The bank account field with its cash box line under it, one piece the
// phone's payment grid takes as a cell.
QWidget* CounterSalesPage::buildBankBox() {
    auto* bankBox = new QWidget;
    auto* bankColumn = new QVBoxLayout(bankBox);
    bankColumn->setContentsMargins(0, 0, 0, 0);
    bankColumn->setSpacing(2);
    auto* bankRow = new QHBoxLayout;
    _bankAccount = new QComboBox;
    _bankAccount->setPlaceholderText(sales_text::kBankAccountHint);
    _bankAccount->setMinimumWidth(120);
    // The label above the list, so that the narrow cell of the phone's grid
    // leaves the list its width.
    bankColumn->addWidget(new QLabel(shared_text::kBankAccount));
    bankRow->addWidget(_bankAccount, 1);
    if (PaymentAccountsService::canManage(_logic->user())) {
        auto* addBank = new QToolButton;
        addBank->setIcon(MaterialIcon::icon(QStringLiteral("add_card"), palette().text().color()));
        addBank->setToolTip(ui_text::kAddBank);
        connect(addBank, &QToolButton::clicked, this,
                [this] { sales::addSalesBankAccount(*_logic, _logic->dialogs()); });
        bankRow->addWidget(addBank);
        _addBank = addBank;
    }
    bankColumn->addLayout(bankRow);
    _cashboxLine = new PyMuted(QString());
    bankColumn->addWidget(_cashboxLine);
    return bankBox;
}

void CounterSalesPage::addChipsAndNote(QVBoxLayout* column) {
    auto* chipsRow = new QHBoxLayout;
    _linesLabel = new PyMuted(QString());
    _chips = new QLabel;
    // The chips wrap under each other in a narrow invoice column.
    _chips->setWordWrap(true);
    chipsRow->addWidget(_linesLabel);
    chipsRow->addStretch();
    chipsRow->addWidget(_chips);
    column->addLayout(chipsRow);
    auto* payRow = new QHBoxLayout;
    _payChips = new QLabel;
    _payChips->setWordWrap(true);
    payRow->addStretch();
    payRow->addWidget(_payChips);
    column->addLayout(payRow);
    _note = new QLabel;
    _note->setWordWrap(true);
    _note->setStyleSheet(QStringLiteral("font-size:12px;font-weight:800;padding:6px;"));
    column->addWidget(_note);
}

QWidget* CounterSalesPage::buildInvoicePanel() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(buildInvoiceBar());
    _invoiceColumn = column;
    // The page's filter on the whole application sees its resizes.
    column->addWidget(buildInvoiceMiddle(), 1);
    addTotalsStrip(column);
    return regionCard(box);
}

// The title, the customer with its buttons, and the refresh and packages.
QWidget* CounterSalesPage::buildInvoiceBar() {
    _title = heading(shared_text::kSalesInvoiceNumberPrefix + QStringLiteral("1"));
    _customer = new QLineEdit;
    _customer->setReadOnly(true);
    _customer->setPlaceholderText(sales_text::kCustomerHint);
    _customer->setFixedWidth(310);
    _customer->setFocusPolicy(Qt::ClickFocus);
    _customer->installEventFilter(this);
    auto* pick = button(QStringLiteral("F4"));
    pick->setFixedWidth(68);
    auto* forget = button(QStringLiteral("✖"));
    forget->setFixedWidth(36);
    // The plus is drawn in the button's text colour, like the add button's
    // mark: the emoji glyph is faint on the dark theme's buttons.
    auto* addCustomer = button(QString());
    addCustomer->setAccessibleName(drafts_text::kAddCustomerButton);
    addCustomer->setFixedWidth(36);
    const auto paintPlus = [addCustomer] {
        addCustomer->setIcon(MaterialIcon::icon(
            QStringLiteral("add"), addCustomer->palette().color(QPalette::ButtonText), 18));
    };
    onThemeChange(addCustomer, paintPlus);
    connect(addCustomer, &QPushButton::clicked, this,
            [this] { sales::openAddCustomerDialog(*_logic, _logic->dialogs()); });
    auto* refresh = button(ui_text::kRefreshMarked);
    auto* packages = button(sales_text::kPackages);
    connect(packages, &QPushButton::clicked, this,
            [this] { sales::SalesPackagesLogic(*_logic, _logic->dialogs()).openPackagesDialog(); });
    connect(pick, &QPushButton::clicked, this, [this] { _logic->pickCustomer(); });
    connect(forget, &QPushButton::clicked, this, [this] { _logic->forgetCustomer(); });
    connect(refresh, &QPushButton::clicked, this, [this] { _logic->reload(); });
    _barStops = {pick, forget, addCustomer, refresh, packages};
    return new WexaCommandBar({_title, _customer, pick, forget, addCustomer}, {refresh, packages});
}

// Between the command bar and the totals strip: the extra data, the cart
// and the payment details, scrolled together when the window is too low
// for all of them, so the totals and the save button stay in view.
QWidget* CounterSalesPage::buildInvoiceMiddle() {
    auto* middle = new QWidget;
    auto* middleColumn = new QVBoxLayout(middle);
    middleColumn->setContentsMargins(0, 0, 0, 0);
    middleColumn->setSpacing(8);
    // The extra data goes into the payment details (see buildFinanceCard).
    _extraFields = buildExtraFields();
    middleColumn->addWidget(buildCart(), 1);
    _finance = new WexaDisclosurePanel(buildFinanceCard(), false);
    middleColumn->addWidget(_finance);
    _middle = new QScrollArea;
    _middle->setWidgetResizable(true);
    _middle->setFrameShape(QFrame::NoFrame);
    _middle->setFocusPolicy(Qt::NoFocus);
    _middle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _middle->setWidget(middle);
    return _middle;
}

// The cart: a header and one row widget per line, scrolled together.
QWidget* CounterSalesPage::buildCart() {
    _cartFrame = new QWidget;
    auto* cartColumn = new QVBoxLayout(_cartFrame);
    cartColumn->setContentsMargins(0, 0, 0, 0);
    cartColumn->setSpacing(0);
    _cartHeader = buildCartHeader();
    auto* rowsHolder = new QWidget;
    _cartRows = new QVBoxLayout(rowsHolder);
    _cartRows->setContentsMargins(0, 0, 0, 0);
    _cartRows->setSpacing(0);
    _emptyCart = new QLabel(sales_text::kEmptyCart);
    _emptyCart->setAlignment(Qt::AlignCenter);
    _emptyCart->setStyleSheet(QStringLiteral("font-size:13px;"));
    _emptyCart->setMinimumHeight(44);
    _cartRows->addWidget(_emptyCart);
    _cartRows->addStretch();
    cartColumn->addWidget(rowsHolder, 1);
    auto* cartScroll = new HeaderedScrollArea;
    _cartScroll = cartScroll;
    _cartScroll->setWidgetResizable(true);
    _cartScroll->setWidget(_cartFrame);
    cartScroll->setHeader(_cartHeader);
    cartScroll->watchLines(_cartFrame);
    // The lines' fields are the Tab stops; the area itself shows no focus.
    _cartScroll->setFocusPolicy(Qt::NoFocus);
    connect(_cartScroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { revealCartLine(); });
    _cartFrame->setMinimumWidth(720 + 220);
    _cartShell = regionCard(_cartScroll, 0);
    // The cart always has room for its header, five lines (42 px each as
    // the theme draws their fields) and its scroll bar; more lines scroll
    // inside it.
    _cartShell->setMinimumHeight(38 + 5 * 42 + 14);
    markMainList(_cartScroll, 42);
    return _cartShell;
}

// The cart's column titles; the item's can be dragged wider or narrower.
QWidget* CounterSalesPage::buildCartHeader() {
    auto* cartHeader = new QWidget;
    auto* header = new QHBoxLayout(cartHeader);
    header->setContentsMargins(4, 2, 4, 2);
    header->setSpacing(12);
    _cartHeaderRow = header;
    const CartColumns full = cartColumns(false);
    const QList<int> widths{full.id,   220,           full.unit, full.price,
                            full.step, full.quantity, full.step, full.total};
    for (int i = 0; i < sales_text::kCartHeaders.size(); ++i) {
        if (i == 1) {
            _cartHeaderCells << nullptr;
            _itemHeader = itemColumnHeader(sales_text::kCartHeaders[i], _logic.get(), 140, 520,
                                           [this] { showItemColumnWidth(); });
            header->addWidget(_itemHeader);
            continue;
        }
        auto* label = new QLabel(sales_text::kCartHeaders[i]);
        label->setStyleSheet(QStringLiteral("font-weight:800;"));
        label->setFixedWidth(widths[i]);
        _cartHeaderCells << label;
        header->addWidget(label);
    }
    header->addStretch();
    cartHeader->setFixedHeight(38);
    return cartHeader;
}

// The totals strip with its buttons, and above it the row a low page fills
// with the scan row and the cash field.
void CounterSalesPage::addTotalsStrip(QVBoxLayout* column) {
    _detailsButton = button(sales_text::kShowDetails);
    auto* fill = button(sales_text::kFillCash);
    auto* copy = button(sales_text::kCopy);
    auto* clear = button(sales_text::kClear);
    _saveButton = button(sales_text::kSaveButton, true);
    _saveButton->setFixedWidth(132);
    _summary = new WexaSummaryStrip({}, {_detailsButton, fill, copy, clear, _saveButton}, 4);
    // Room for five-figure totals from the first: the scan row above the
    // strip keeps its place as lines come and go.
    _summary->setValueRoom(5);
    _stripStops = {_detailsButton, fill, copy, clear, _saveButton};
    _tillRow = new QWidget;
    _tillLayout = new QHBoxLayout(_tillRow);
    _tillLayout->setContentsMargins(0, 0, 0, 0);
    _tillLayout->setSpacing(8);
    _tillRow->hide();
    // A notice never hides the scan field, the cash or the change.
    TransientNotice::keepClear(_tillRow);
    column->addWidget(_tillRow);
    column->addWidget(_summary);

    connect(_detailsButton, &QPushButton::clicked, this,
            [this] { _logic->setPaymentDetailsOpen(!_logic->paymentDetailsOpen()); });
    connect(fill, &QPushButton::clicked, this, [this] { _logic->fillCashExact(); });
    connect(copy, &QPushButton::clicked, this, [this] {
        if (QClipboard* clipboard = QApplication::clipboard()) {
            clipboard->setText(_logic->draftText());
            TransientNotice::show(this, sales_text::kCopied);
        }
    });
    connect(clear, &QPushButton::clicked, this, [this] { _logic->clearInvoice(); });
    connect(_saveButton, &QPushButton::clicked, this, [this] { _logic->save(); });
}

void CounterSalesPage::arrange() {
    const int width = this->width();
    const sales::CounterArrangement plan =
        sales::arrangeCounter(width, height(), _logic->paymentDetailsOpen());
    const bool phone = plan.kind == sales::Arrangement::Phone;
    // The phone column scrolls through its cards at their own heights.
    _content->setMinimumHeight(phone ? 0 : static_cast<int>(plan.minHeight));
    const bool columns = plan.kind == sales::Arrangement::ThreeColumns;
    static_cast<ArrangementBox*>(_content)->setFillsHeight(columns);
    // In the three columns and on a low page the cart keeps its room for
    // five lines: the extra data and the payment details scroll around it.
    _middle->setMinimumHeight(columns || plan.tillRow ? _cartShell->minimumHeight() : 0);
    fitQuickBar(plan);
    if (_arranged && plan.kind == _arrangement) {
        if (plan.kind == sales::Arrangement::ThreeColumns) {
            _draftsPanel->setFixedWidth(static_cast<int>(plan.draftsWidth));
            _itemsPanel->setFixedWidth(static_cast<int>(plan.itemsWidth));
        } else if (plan.kind == sales::Arrangement::Stacked) {
            sizeStacked(plan);
        }
        return;
    }
    // Moving the panels keeps their widgets, so the texts, the cart and the
    // focused field stay as they were.
    QPointer<QWidget> focused = QApplication::focusWidget();
    _moving = true;
    if (!_arranged || phone != (_arrangement == sales::Arrangement::Phone)) {
        if (phone)
            placeTillRow(false);
        moveShared(phone);
    }
    delete _content->layout();
    for (QWidget* panel : {_draftsPanel, _invoicePanel, _itemsPanel}) {
        panel->setMinimumSize(0, 0);
        panel->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        panel->setVisible(!phone);
    }
    _phoneColumn->setVisible(phone);
    layOutPanels(plan);
    _arrangement = plan.kind;
    _arranged = true;
    fitCartRows();
    // A field the phone does not show (the item filter) leaves the focus to
    // the scan field, where the phone finds its items.
    if (focused && !focused->isVisibleTo(this))
        focused = _quickScan;
    orderTabStops();
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    _moving = false;
}

// The quick bar stands inside a card's padding of 10 on each side; in the
// invoice panel the cash field and its label stand beside it.
void CounterSalesPage::fitQuickBar(const sales::CounterArrangement& plan) {
    const double barWidth = plan.kind == sales::Arrangement::Phone ? width()
                            : plan.tillRow ? plan.invoiceWidth - 160 - _changeChip->minimumWidth()
                                           : plan.itemsWidth;
    const sales::RegionSizes sizes =
        sales::regionSizes(barWidth - 20, 0, 0, window()->width(), window()->height());
    _quickScan->setPlaceholderText(sizes.quickBarWide ? sales_text::kQuickScanHint
                                                      : sales_text::kQuickScanShortHint);
    if (_addWide != sizes.quickBarWide) {
        _addWide = sizes.quickBarWide;
        paintAddButton();
    }
    _addButton->setFixedWidth(sizes.quickBarWide ? 108 : 48);
    _customer->setFixedWidth(static_cast<int>(sizes.customerFieldWidth));
}

// A new layout of the panels for the arrangement: three columns, the
// invoice above the drafts and items, or the phone's one column.
void CounterSalesPage::layOutPanels(const sales::CounterArrangement& plan) {
    if (plan.kind == sales::Arrangement::ThreeColumns) {
        auto* row = new QHBoxLayout(_content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        _draftsPanel->setFixedWidth(static_cast<int>(plan.draftsWidth));
        _itemsPanel->setFixedWidth(static_cast<int>(plan.itemsWidth));
        row->addWidget(_draftsPanel);
        row->addWidget(_invoicePanel, 1);
        row->addWidget(_itemsPanel);
        placeTillRow(false);
    } else if (plan.kind == sales::Arrangement::Stacked) {
        auto* column = new QVBoxLayout(_content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        column->addWidget(_invoicePanel, 66);
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(_draftsPanel, 2);
        row->addWidget(_itemsPanel, 4);
        column->addLayout(row, 34);
        sizeStacked(plan);
    } else {
        auto* column = new QVBoxLayout(_content);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(_phoneColumn);
    }
}

void CounterSalesPage::orderTabStops() {
    if (_arrangement == sales::Arrangement::Phone || _heldDrafts == nullptr)
        return;
    // In reading order: the held drafts stand first in the three columns
    // and below the invoice when stacked; the scan row is the items
    // panel's foot, or stands with the cash field above the totals on a
    // low page.
    QList<QWidget*> invoice = _barStops;
    for (CartLineWidget* row : _rows)
        invoice << row->tabStops();
    invoice << _phone << _reference << _notes << _discountPercent << _discountAmount << _taxPercent;
    if (_tillRowShown)
        invoice << _bank;
    else
        invoice << _cash << _bank;
    invoice << _bankAccount;
    if (_addBank != nullptr)
        invoice << _addBank;
    if (_tillRowShown)
        invoice << _quickScan << _addButton << _cash;
    invoice << _stripStops;
    QList<QWidget*> items{_itemFilter};
    if (!_tillRowShown)
        items << _quickScan << _addButton;
    const QList<QWidget*> drafts = _heldDrafts->tabStops();
    const QList<QWidget*> stops = _arrangement == sales::Arrangement::ThreeColumns
                                      ? drafts + invoice + items
                                      : invoice + drafts + items;
    for (int i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void CounterSalesPage::sizeStacked(const sales::CounterArrangement& plan) {
    placeTillRow(plan.tillRow);
    _draftsPanel->setVisible(!plan.tillRow);
    const int invoice = static_cast<int>(plan.invoiceHeight);
    if (!plan.tillRow) {
        _invoicePanel->setMinimumHeight(invoice);
        _invoicePanel->setMaximumHeight(QWIDGETSIZE_MAX);
        for (QWidget* panel : {_draftsPanel, _itemsPanel}) {
            panel->setMinimumHeight(0);
            panel->setMaximumHeight(QWIDGETSIZE_MAX);
        }
        return;
    }
    // Fixed, so that the box's layout cannot share the height out evenly.
    _invoicePanel->setFixedHeight(invoice);
    const int below = static_cast<int>(sales::kCounterTillRowBelow) - 12;
    _draftsPanel->setFixedHeight(below);
    _itemsPanel->setFixedHeight(below);
}

void CounterSalesPage::placeTillRow(bool shown) {
    if (shown == _tillRowShown)
        return;
    _tillRowShown = shown;
    // The same widgets, so their text and focus stay.
    const std::array<QWidget*, 4> moved{_quickBar, _cashLabel, _cash, _changeChip};
    if (shown) {
        _itemsColumn->removeWidget(_quickBar);
        _cashRow->removeWidget(_cashLabel);
        _cashRow->removeWidget(_cash);
        _cashRow->removeWidget(_changeChip);
        _tillLayout->addWidget(_quickBar, 1);
        _tillLayout->addWidget(_cashLabel);
        _tillLayout->addWidget(_cash);
        _tillLayout->addWidget(_changeChip);
    } else {
        for (QWidget* widget : moved)
            _tillLayout->removeWidget(widget);
        _itemsColumn->addWidget(_quickBar);
        _cashRow->insertWidget(0, _cashLabel);
        _cashRow->insertWidget(1, _cash);
        _cashRow->insertWidget(2, _changeChip);
    }
    for (QWidget* widget : moved)
        widget->show();
    // Emptied, the cash's pair would still hold a gap on its wrapping row.
    _cashRow->parentWidget()->setVisible(!shown);
    _tillRow->setVisible(shown);
    // The held drafts and their keys stand in a band under the totals, in
    // view with the cart, rather than in their panel below the fold; the
    // items take the row below alone.
    if (shown) {
        _draftsColumn->removeWidget(_heldDrafts);
        _invoiceColumn->addWidget(_heldDrafts);
    } else {
        _invoiceColumn->removeWidget(_heldDrafts);
        _draftsColumn->insertWidget(1, _heldDrafts);
    }
    _heldDrafts->setBand(shown);
    _heldDrafts->show();
    // In the band, as near the window's foot as the notices.
    TransientNotice::keepClear(_heldDrafts);
    _draftsPanel->setVisible(!shown);
    orderTabStops();
}

void CounterSalesPage::keepCartInView() {
    // The cashier scans into the cart: it stays in view unless the keyboard
    // is in the extra data or the payment details above and below it.
    if (_middle == nullptr || _arrangement == sales::Arrangement::Phone)
        return;
    QWidget* at = QApplication::focusWidget();
    if (at != nullptr && _middle->widget()->isAncestorOf(at) && !_cartShell->isAncestorOf(at))
        return;
    QScrollBar* down = _middle->verticalScrollBar();
    if (down->maximum() > 0)
        down->setValue(std::min(_cartShell->y(), down->maximum()));
}

void CounterSalesPage::revealCartLine() {
    QWidget* lines = _cartScroll->widget();
    if (_lineToShow != nullptr && lines != nullptr && lines->isAncestorOf(_lineToShow))
        _cartScroll->ensureWidgetVisible(_lineToShow, 0, 0);
}

void CounterSalesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void CounterSalesPage::paintAddButton() {
    // The mark of the long label is drawn in the button's own text colour:
    // the emoji glyph keeps colours of its own, faint on the accent fill.
    static const QString mark = QStringLiteral("➕");
    // The narrow button's full-width plus has no glyph in the theme's font:
    // it is drawn as the icon font's plus, named by its label.
    _addButton->setAccessibleName(_addWide ? QString() : sales_text::kAddShort);
    if (!_addWide) {
        _addButton->setText(QString());
        _addButton->setIcon(MaterialIcon::icon(
            QStringLiteral("add"), _addButton->palette().color(QPalette::ButtonText), 18));
        return;
    }
    QString words = sales_text::kAddLong;
    words.remove(mark);
    _addButton->setText(words.trimmed());
    _addButton->setIcon(MaterialIcon::icon(QStringLiteral("add"),
                                           _addButton->palette().color(QPalette::ButtonText), 18));
}

void CounterSalesPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_shown)
        return;
    _shown = true;
    // The scan field takes the focus once the page is first on screen.
    QTimer::singleShot(0, this, [this] { _quickScan->setFocus(Qt::OtherFocusReason); });
}

void CounterSalesPage::onChanged(int changes, int line) {
    if (changes & sales::CartRows)
        syncCartRows();
    if ((changes & sales::CartValues) && !(changes & sales::CartRows)) {
        if (line >= 0) {
            if (CartLineWidget* row = _rows.value(line))
                row->showValues();
        } else {
            for (CartLineWidget* row : _rows)
                row->showValues();
        }
    }
    if ((changes & sales::TotalsChanged) && line >= 0 && !(changes & sales::CartRows)) {
        if (CartLineWidget* row = _rows.value(line))
            row->showTotal();
    }
    // The cashier never scans past the lines the cart shows: the line a
    // scan went to comes into view, now and once the cart has grown.
    if ((changes & (sales::CartRows | sales::CartValues)) && line >= 0 && line < _rows.size()) {
        _lineToShow = _rows[line];
        revealCartLine();
        QTimer::singleShot(0, this, [this] { revealCartLine(); });
    }
    if (changes & sales::ItemsChanged)
        refreshItems();
    if ((changes & sales::DraftsChanged) && _heldDrafts) {
        _heldDrafts->refresh();
        orderTabStops();
    }

    if (changes & sales::AccountsChanged)
        refreshAccounts();
    if (changes & (sales::FieldsChanged | sales::CustomerChanged | sales::NumberChanged))
        refreshFields();
    if (changes & (sales::TotalsChanged | sales::CustomerChanged | sales::CartRows))
        refreshTotals();
    if (changes & sales::SavingChanged)
        refreshSaving();
    if (changes &
        (sales::DraftsChanged | sales::TotalsChanged | sales::CustomerChanged |
         sales::FieldsChanged | sales::NumberChanged | sales::SavingChanged | sales::CartRows))
        refreshPhone();
}

void CounterSalesPage::syncCartRows() {
    const int count = static_cast<int>(_logic->cart().size());
    while (_rows.size() > count) {
        CartLineWidget* row = _rows.takeLast();
        row->hide();
        row->deleteLater();
    }
    while (_rows.size() < count) {
        auto* row = new CartLineWidget(this, *_logic, static_cast<int>(_rows.size()),
                                       _arrangement == sales::Arrangement::Phone, _moving);
        _cartRows->insertWidget(static_cast<int>(_rows.size()), row);
        _rows << row;
        ++_rowsCreated;
        if (_arrangement != sales::Arrangement::Phone && _shownNameWidth > 0)
            row->setColumns(cartColumns(_compactCart), _shownNameWidth);
    }
    for (CartLineWidget* row : _rows)
        row->showValues();
    orderTabStops();
    _emptyCart->setVisible(count == 0);
    keepCartInView();
}

void CounterSalesPage::showItemColumnWidth() {
    _itemHeader->setColumnWidth(_logic->itemColumnWidth());
    fitCartColumns();
}

void CounterSalesPage::fitCartColumns() {
    if (_arrangement == sales::Arrangement::Phone) {
        _cartFrame->setMinimumWidth(0);
        return;
    }
    const int room = _cartScroll->viewport()->width();
    const int wanted = static_cast<int>(_logic->itemColumnWidth());
    const bool compact = room < cartColumns(false).fixedWidth() + wanted;
    _compactCart = compact;
    const CartColumns columns = cartColumns(compact);
    const int name = compact ? std::clamp(room - columns.fixedWidth(), 68, wanted) : wanted;
    const QList<int> widths{columns.id,    name,         columns.unit,
                            columns.price, columns.step, columns.quantity,
                            columns.step,  columns.total};
    for (int i = 0; i < _cartHeaderCells.size(); ++i) {
        if (_cartHeaderCells[i] != nullptr)
            _cartHeaderCells[i]->setFixedWidth(widths[i]);
    }
    _cartHeaderRow->setSpacing(columns.spacing);
    if (name != _shownNameWidth) {
        _shownNameWidth = name;
        _itemHeader->setColumnWidth(name);
    }
    for (CartLineWidget* row : _rows)
        row->setColumns(columns, name);
    _cartFrame->setMinimumWidth(columns.fixedWidth() + name);
}

void CounterSalesPage::fitCartRows() {
    const bool cards = _arrangement == sales::Arrangement::Phone;
    _cartHeader->setVisible(!cards);
    fitCartColumns();
    _cartRows->setSpacing(cards ? 7 : 0);
    _emptyCart->setText(cards ? phone_text::kEmptyCart : sales_text::kEmptyCart);
    _emptyCart->setForegroundRole(cards ? QPalette::PlaceholderText : QPalette::WindowText);
    for (CartLineWidget* row : _rows)
        row->setCard(cards);
    keepCartInView();
}

QLineEdit* CounterSalesPage::cartQuantityField(int index) const {
    CartLineWidget* row = _rows.value(index);
    return row ? row->quantityField() : nullptr;
}

QWidget* CounterSalesPage::cartArea() const {
    return _cartScroll->viewport();
}

QString CounterSalesPage::customerText() const {
    return _customer->text();
}

QString CounterSalesPage::summaryText(int index) const {
    return _summary->itemText(index);
}

void CounterSalesPage::refreshTotals() {
    const sales::Totals t = _logic->totals();
    const QColor none;
    const QColor primary = AppTheme::primary(this);
    _summary->setItems(
        {{sales_text::kSumLines, QString::number(_logic->cart().size()), std::nullopt},
         {shared_text::kTotal, money(t.subtotal), std::nullopt},
         {sales_text::kSumDiscount, money(t.discount), AppTheme::error()},
         {sales_text::kSumPaid, money(t.paid), std::nullopt},
         {ui_text::kNet, money(t.total), AppTheme::amber()},
         // Cash beyond what is due leaves nothing to pay and change to hand
         // back: the totals read the change, in view where the cash is not.
         isAboveCent(t.change)
             ? WexaSummaryItem{sales_text::kSumChange, money(t.change), primary}
             : WexaSummaryItem{sales_text::kSumRemaining, money(t.remaining), AppTheme::error()}});
    _status->setText(t.status);
    _linesLabel->setText(sales_text::kLines.arg(QString::number(_logic->cart().size())));
    _chips->setText(
        colored(sales_text::kChipSubtotal, money(t.subtotal), AppTheme::amber(), true) + kChipGap +
        colored(sales_text::kChipDiscount, money(t.discount), AppTheme::error(), false) + kChipGap +
        colored(sales_text::kChipTax, money(t.tax), primary, false) + kChipGap +
        colored(sales_text::kChipTotal, money(t.total), AppTheme::amber(), true));
    _payChips->setText(
        colored(sales_text::kChipPaid, money(t.paid), primary, false) + kChipGap +
        colored(sales_text::kChipRemaining, money(t.remaining), AppTheme::error(), false));
    // As wide for 0.00 as for a five-figure change, so that the scan row
    // beside it keeps its width as the cash is typed.
    _changeChip->setText(
        colored(sales_text::kChipChange, QStringLiteral("00000.00"), primary, false));
    _changeChip->setMinimumWidth(
        std::max(_changeChip->minimumWidth(), _changeChip->sizeHint().width()));
    _changeChip->setText(colored(sales_text::kChipChange, money(t.change), primary, false));
    Q_UNUSED(none);
}

void CounterSalesPage::refreshItems() {
    const Rows& items = _logic->items();
    _itemsTable->setUpdatesEnabled(false);
    if (items.isEmpty()) {
        _itemsTable->setRowCount(1);
        const QStringList cells{sales_text::kDash, sales_text::kNoItems, sales_text::kDash,
                                sales_text::kDash, sales_text::kDash};
        for (int c = 0; c < 5; ++c)
            _itemsTable->setItem(0, c, new QTableWidgetItem(cells[c]));
    } else {
        _itemsTable->setRowCount(static_cast<int>(items.size()));
        for (int r = 0; r < items.size(); ++r) {
            const Row& item = items[r];
            const QStringList cells{toText(item.value(QStringLiteral("id"))),
                                    toText(item.value(QStringLiteral("name"))),
                                    money(sales::num(item.value(QStringLiteral("sale_price")))),
                                    money(sales::num(item.value(QStringLiteral("quantity")))),
                                    toText(item.value(QStringLiteral("barcode")))};
            for (int c = 0; c < 5; ++c) {
                if (QTableWidgetItem* cell = _itemsTable->item(r, c))
                    cell->setText(cells[c]);
                else
                    _itemsTable->setItem(r, c, new QTableWidgetItem(cells[c]));
            }
        }
    }
    _itemsTable->setUpdatesEnabled(true);
}

void CounterSalesPage::refreshAccounts() {
    _bankAccount->blockSignals(true);
    _bankAccount->clear();
    for (const PaymentAccountOption& account : _logic->bankAccounts())
        _bankAccount->addItem(account.name, account.accountId);
    const auto selected = _logic->selectedBankAccountId();
    _bankAccount->setCurrentIndex(selected ? _bankAccount->findData(*selected) : -1);
    _bankAccount->blockSignals(false);
    const auto& cashbox = _logic->cashbox();
    _cashboxLine->setText(sales_text::kCashboxPrefix + (cashbox && !cashbox->name.isEmpty()
                                                            ? cashbox->name
                                                            : shared_text::kCashBoxName));
}

void CounterSalesPage::refreshFields() {
    _title->setText(shared_text::kSalesInvoiceNumberPrefix + QString::number(_logic->nextNumber()));
    _customer->setText(_logic->customerText());
    const auto setIfDiffers = [](QLineEdit* field, const QString& value) {
        if (field->text() != value)
            field->setText(value);
    };
    setIfDiffers(_quickScan, _logic->quickScan());
    setIfDiffers(_discountPercent, _logic->discountPercent());
    setIfDiffers(_discountAmount, _logic->discountAmount());
    setIfDiffers(_taxPercent, _logic->taxPercent());
    setIfDiffers(_cash, _logic->cash());
    setIfDiffers(_bank, _logic->bank());
    setIfDiffers(_phone, _logic->customerPhone());
    setIfDiffers(_reference, _logic->transferReference());
    if (_notes->toPlainText() != _logic->notes())
        _notes->setPlainText(_logic->notes());
    const bool opening = _logic->paymentDetailsOpen() && !_finance->isExpanded();
    _finance->setExpanded(_logic->paymentDetailsOpen());
    if (opening && _shown)
        QTimer::singleShot(kRevealDelayMs, this, [this] { revealPayment(); });
    _detailsButton->setText(_logic->paymentDetailsOpen() ? sales_text::kHideDetails
                                                         : sales_text::kShowDetails);
    const QString reference = _logic->transferReference().trimmed();
    const QString phone = _logic->customerPhone().trimmed();
    QString note =
        shared_text::kTransferReferenceNote + (reference.isEmpty() ? sales_text::kDash : reference);
    note += QStringLiteral("    ");
    note += _logic->selectedCustomer()
                ? shared_text::kCustomerPhoneNote + (phone.isEmpty() ? sales_text::kDash : phone)
                : sales_text::kNoteWalkIn;
    _note->setText(note);
    if (_arranged)
        arrange();
}

void CounterSalesPage::refreshSaving() {
    _saveButton->setText(_logic->saving() ? sales_text::kSaving : sales_text::kSaveButton);
    _saveButton->setEnabled(!_logic->saving());
}

void CounterSalesPage::revealPayment() {
    // Every scroll area the strip sits in, the page's and the shell's, brings
    // the payment fields and the totals under them into view.
    const bool phone = _arrangement == sales::Arrangement::Phone;
    QWidget* fields = phone ? static_cast<QWidget*>(_phoneFinance) : _finance;
    QWidget* totals = phone ? static_cast<QWidget*>(_phoneSave) : _summary;
    for (QWidget* up = fields->parentWidget(); up != nullptr; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area == nullptr || area->widget() == nullptr)
            continue;
        area->ensureWidgetVisible(fields, 0, 0);
        area->ensureWidgetVisible(totals, 0, 8);
    }
}

void CounterSalesPage::declareKeys() {
    PageKeys keys;
    // A key held down acts again on each repeat (F8 fills the cash again);
    // the logic starts no second save.
    keys.repeats = true;
    keys.tabStaysInPage = true;
    keys.keysBackToWorkingField = true;
    for (const sales::CounterKeyBinding& binding : sales::counterKeys())
        keys.keys << PageKey{binding.key, binding.ctrl,
                             [this, action = binding.action] { return _logic->handleKey(action); }};
    declarePageKeys(this, std::move(keys));
}

bool CounterSalesPage::eventFilter(QObject* object, QEvent* event) {
    // The customer field is read only: a click on it chooses the customer.
    if (object == _customer && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        _logic->pickCustomer();
        return true;
    }
    // On a low page the held drafts and the items stand below the invoice
    // panel: the item filter brings them into view, the scan field the
    // invoice panel back.
    if (_tillRowShown && event->type() == QEvent::FocusIn &&
        (object == _quickScan || object == _itemFilter)) {
        if (object == _quickScan)
            _scroll->verticalScrollBar()->setValue(0);
        else
            _scroll->ensureWidgetVisible(_itemsPanel, 0, 0);
    }
    if (_middle != nullptr && object == _middle->viewport() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { keepCartInView(); });
    if (_cartScroll != nullptr && object == _cartScroll->viewport() &&
        event->type() == QEvent::Resize)
        fitCartColumns();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(object, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The phone's payment fields have no space shortcut.
    if ((object == _cash || object == _bank) && key->text() == QStringLiteral(" ") &&
        _arrangement != sales::Arrangement::Phone) {
        _logic->fillPaymentField(object == _cash);
        return true;
    }
    return QWidget::eventFilter(object, event);
}

}  // namespace wexa
