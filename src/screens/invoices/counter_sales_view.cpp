/*
 * Builds the counter sales screen and keeps it in step with the CounterSalesLogic object, which
 * holds the cart, the customer, the payment values and the drafts. Edits go from a widget's signal
 * to a setter or action of the logic; the logic answers through onChanged with a set of change
 * bits and a line number, and the page redraws just the parts those bits name. The cart is drawn
 * by one row widget per line, matched by position, and arrange() moves the same three panels
 * between a three-column, a stacked and a phone layout. Questions to the user go through the
 * SalesDialogs interface, so the logic opens no window itself. Panels must exist before the
 * callbacks are set, and the callbacks are cleared before the panels are deleted.
 */
#include "screens/invoices/counter_sales_view.h"

#include "ledger/payment_accounts_service.h"
#include "screens/invoices/drafts_texts.h"
#include "screens/invoices/picker_dialogs.h"
#include "screens/invoices/picker_texts.h"
#include "screens/invoices/quick_create_logic.h"
#include "screens/invoices/receipt_printing.h"
#include "screens/invoices/sales_drafts_view.h"
#include "screens/invoices/sales_package_logic.h"
#include "screens/invoices/sales_texts.h"
#include "support/background_task.h"
#include "support/values.h"
#include "ui/app_theme.h"
#include "ui/dialogs.h"
#include "ui/feedback.h"
#include "ui/icons.h"
#include "ui/page_frames.h"
#include "ui/shared_views.h"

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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace wexa {

namespace text = sales_text;
using sales::money;

namespace {

// The disclosure panel opens in 160 ms; the payment is revealed once open.
constexpr int kRevealDelayMs = 200;

// Used for discounts and remaining amounts, while the amber below marks subtotals and totals. This
// QColor constructor takes the value as 0xAARRGGBB but ignores the alpha byte, so both are opaque.
const QColor kRed(0xFFE85C62);
const QColor kAmber(0xFFF3BE4E);

// Only the digits, "." and "," pass.
QLineEdit* numberField(const QString& value, int width = 0, QWidget* parent = nullptr) {
    // The validator belongs to the field and dies with it; the expression is shared by all fields.
    // It limits the characters, not the shape: an empty text or "1,2.3" passes too, so turning the
    // text into a number is left to the logic.
    auto* field = new QLineEdit(value, parent);
    static const QRegularExpression allowed(QStringLiteral("[0-9.,]*"));
    field->setValidator(new QRegularExpressionValidator(allowed, field));
    field->setAlignment(Qt::AlignCenter);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // A width of 0 leaves the size to the layout, as for the discount amount, which is stretched.
    if (width > 0)
        field->setFixedWidth(width);
    return field;
}

// A primary button carries no "variant" property and keeps the default look; the others are marked
// as outlined before they are first drawn.
QPushButton* button(const QString& label, bool primary = false, QWidget* parent = nullptr) {
    auto* b = new QPushButton(label, parent);
    if (!primary)
        b->setProperty("variant", QStringLiteral("outlined"));
    b->setMinimumHeight(36);
    return b;
}

QLabel* heading(const QString& label) {
    auto* h = new QLabel(label);
    QFont font = h->font();
    font.setPointSizeF(14 * 0.75);
    font.setPixelSize(14);
    font.setWeight(QFont::ExtraBold);
    h->setFont(font);
    return h;
}

// The same padding goes on all four sides. The cart passes 0 so that its scroll area reaches the
// edge of the card.
WexaCard* pythonCard(QWidget* child, int padding = 10) {
    auto* card = new WexaCard(nullptr, {padding, padding, padding, padding}, 9, false, 0.16);
    card->setChild(child);
    return card;
}

// Builds rich text for a QLabel. The label is escaped, but the value goes in as it is, so callers
// pass formatted numbers from money(). An invalid color leaves out the color rule, and the value
// takes the label's own text color. The four texts are put in with one arg() call, so a "%1"
// inside a label is not replaced again.
QString colored(const QString& label, const QString& value, const QColor& color, bool big) {
    return QStringLiteral("<b>%1</b> <span style='font-weight:800;font-size:%2px;%3'>%4</span>")
        .arg(label.toHtmlEscaped(), QString::number(big ? 18 : 13),
             color.isValid() ? QStringLiteral("color:%1;").arg(color.name()) : QString(), value);
}

}  // namespace

// ---------------------------------------------------------------------------
// Dialogs

SaveChoiceDialog::SaveChoiceDialog(QWidget* parent, const QString& documentLabel)
    : QDialog(parent) {
    // The answer is kept in _choice and read by the caller after exec(). Each way of saving
    // therefore sets _choice before it calls accept(), which ends the dialog.
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setWindowTitle(text::kSaveChoiceTitlePrefix + documentLabel);
    auto* layout = new QVBoxLayout(this);
    auto* title = heading(text::kSaveChoiceTitlePrefix + documentLabel);
    auto* body = new QLabel(text::kSaveChoiceBody);
    body->setWordWrap(true);
    body->setMinimumWidth(380);
    layout->addWidget(title);
    layout->addWidget(body);
    auto* row = new QHBoxLayout;
    auto* cancel = new QPushButton(text::kCancel);
    cancel->setProperty("variant", QStringLiteral("text"));
    auto* print = button(text::kSaveAndPrint);
    print->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    _save = button(text::kSave, true);
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(print);
    row->addWidget(_save);
    layout->addLayout(row);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, [this] {
        _choice = sales::SaveChoice::SaveAndPrint;
        accept();
    });
    connect(_save, &QPushButton::clicked, this, [this] {
        _choice = sales::SaveChoice::Save;
        accept();
    });
    // With auto-default off, no button claims the Enter key for itself. The filter on each button
    // then gives Enter one meaning wherever the focus is: with the focus on the cancel or print
    // button, Enter still chooses a plain save, while Space presses the focused button.
    for (QPushButton* b : {cancel, print, _save}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    // The dialog filters its own events as well, for keys that reach it directly and not through
    // one of the buttons.
    installEventFilter(this);
    _save->setFocus();
}

// Handles Enter, keypad Enter and Escape before the focused button sees them. Returning true ends
// the event there, so QDialog's own handling of these keys does not run a second time.
bool SaveChoiceDialog::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            _choice = sales::SaveChoice::Save;
            accept();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            // Emptying the choice makes a cancelled dialog read as "no choice" for chooseSave().
            _choice.reset();
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(object, event);
}

CreditLimitDialog::CreditLimitDialog(QWidget* parent, const QString& title, const QString& body)
    : QDialog(parent) {
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(title));
    auto* label = new QLabel(body);
    label->setWordWrap(true);
    label->setMinimumWidth(380);
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    auto* cancel = new QPushButton(text::kCancel);
    cancel->setProperty("variant", QStringLiteral("text"));
    _continue = button(text::kCreditContinue, true);
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(_continue);
    layout->addLayout(row);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_continue, &QPushButton::clicked, this, &QDialog::accept);
    // The focus starts on cancel, so pressing Space at once turns the sale back instead of going
    // past the credit limit.
    cancel->setFocus();
}

// The result of exec() is not used, since it could not tell a plain save from save and print. The
// optional choice carries both, and is empty when the user backs out.
std::optional<sales::SaveChoice> WidgetSalesDialogs::chooseSave(const QString& documentLabel) {
    SaveChoiceDialog dialog(_parent, documentLabel);
    dialog.exec();
    return dialog.choice();
}

// There are just two answers here, so the dialog's result is enough: closing it in any way other
// than the continue button counts as no.
bool WidgetSalesDialogs::confirmCreditLimit(const QString& title, const QString& body) {
    CreditLimitDialog dialog(_parent, title, body);
    return dialog.exec() == QDialog::Accepted;
}

bool WidgetSalesDialogs::confirm(const QString& title, const QString& message,
                                 const QString& confirmLabel, bool destructive) {
    return confirmDataMutation(_parent, title, message, confirmLabel, destructive);
}

// The last argument names the row key that holds the price the picker works with; for a sale it is
// the sale price.
std::optional<Row> WidgetSalesDialogs::pickItem(const QString& title, const Rows& items) {
    pickers::ItemPickerDialog dialog(_parent, title, items, QStringLiteral("sale_price"));
    dialog.exec();
    return dialog.picked();
}

std::optional<Row> WidgetSalesDialogs::pickCustomer(const Rows& customers) {
    namespace pt = picker_text;
    // The row keys and the column titles are two lists matched by position, four of each. Adding a
    // column means adding to both at the same place.
    pickers::EntityPickerDialog dialog(
        _parent, pt::kPickCustomer, customers,
        {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("phone"),
         QStringLiteral("balance")},
        {pt::kColumnId, pt::kColumnName, pt::kColumnPhone, pt::kColumnBalance}, pt::kPartyHint,
        [](const QString& text) {
            // The search is given to the dialog as a function, which ties the general party picker
            // to customers.
            return pickers::searchParties(QStringLiteral("customers"), text);
        });
    dialog.exec();
    return dialog.picked();
}

QString WidgetSalesDialogs::print(const sales::SavedInvoice& invoice) {
    receipt::SystemReceiptPrintPort port(_parent);
    // The receipt is made from the snapshot held by the saved invoice, not from the cart, so the
    // cart may already have been cleared for the next sale.
    receipt::printInvoiceSnapshot(invoice.snapshot, port);
    return {};
}

// ---------------------------------------------------------------------------
// One cart line: made once per line, its editors never re-created while the
// line lives.

class CartRowWidget : public QWidget {
public:
    // The row keeps a reference to the logic and a position in the cart, never a copy of the line.
    // Each refresh reads the line anew, so the logic must outlive the row.
    CartRowWidget(CounterSalesPage* page, sales::CounterSalesLogic& logic, int index, bool compact)
        : _logic(logic), _index(index) {
        _grid = new QGridLayout(this);
        // These margins and the gap of 12 are the same as those of the cart header in
        // buildInvoicePanel(). Changing one side alone moves the cells out from under their
        // titles.
        _grid->setContentsMargins(4, 2, 4, 2);
        _grid->setHorizontalSpacing(12);
        _grid->setVerticalSpacing(4);
        _id = new QLabel;
        _id->setFixedWidth(40);
        _name = new QLabel;
        QFont font = _name->font();
        font.setPixelSize(13);
        font.setWeight(QFont::DemiBold);
        _name->setFont(font);
        _unit = new QComboBox;
        _unit->setFixedWidth(105);
        _price = numberField({}, 78);
        _minus = new QPushButton(QStringLiteral("−"));
        _qty = numberField({}, 82);
        _plus = new QPushButton(QStringLiteral("+"));
        // 34 wide; as high as the theme draws a button, so it stays in its row.
        for (QPushButton* b : {_minus, _plus}) {
            b->setProperty("variant", QStringLiteral("outlined"));
            b->setFixedWidth(34);
        }
        _total = new QLabel;
        _total->setFixedWidth(92);
        _total->setAlignment(Qt::AlignCenter);
        QFont bold = _total->font();
        bold.setWeight(QFont::ExtraBold);
        _total->setFont(bold);
        // Places the cells for the first time, so it has to come after all of them are made.
        setCompact(compact);

        // textEdited reports the user's typing but not setText(), so values written by
        // showValues() do not come back to the logic as edits. The page is the receiver, but the
        // senders are children of this row, so the connections end with the row that the lambdas
        // point to.
        QObject::connect(_qty, &QLineEdit::textEdited, page,
                         [this](const QString& t) { _logic.setLineQuantityText(_index, t); });
        QObject::connect(_price, &QLineEdit::textEdited, page,
                         [this](const QString& t) { _logic.setLinePriceText(_index, t); });
        // Formatted when left or on Enter, never while typing.
        QObject::connect(_qty, &QLineEdit::editingFinished, page, [this] { showValues(); });
        QObject::connect(_price, &QLineEdit::editingFinished, page, [this] { showValues(); });
        QObject::connect(_minus, &QPushButton::clicked, page, [this] { _logic.decrement(_index); });
        QObject::connect(_plus, &QPushButton::clicked, page, [this] { _logic.increment(_index); });
        // activated comes from a choice by the user, not from setCurrentIndex(). The logic is
        // given the unit code stored with the entry, not the label on show.
        QObject::connect(_unit, &QComboBox::activated, page, [this](int position) {
            _logic.changeLineUnit(_index, _unit->itemData(position).toString());
        });
    }

    // Wide: the eight cells in one row under the cart's header. Compact (a
    // narrow window): the name and the total over the unit, price and
    // quantity, so nothing is cut off at the end of a row. The same widgets
    // move, so a field being typed into keeps its focus and text.
    void setCompact(bool compact) {
        // _compact starts as false, so without _placed the first call for a wide row would return
        // here and leave the grid empty.
        if (_placed && compact == _compact)
            return;
        _placed = true;
        _compact = compact;
        // removeWidget() takes a cell out of the grid but leaves it a child of the row. The casts
        // give the list a single element type, which the loop needs.
        for (QWidget* cell : {static_cast<QWidget*>(_id), static_cast<QWidget*>(_name),
                              static_cast<QWidget*>(_unit), static_cast<QWidget*>(_price),
                              static_cast<QWidget*>(_minus), static_cast<QWidget*>(_qty),
                              static_cast<QWidget*>(_plus), static_cast<QWidget*>(_total)})
            _grid->removeWidget(cell);
        // Stretch belongs to the column and stays when widgets leave. Without this reset, column 6
        // from the compact form or column 8 from the wide one would still take up space in the
        // other.
        for (int c = 0; c < 9; ++c)
            _grid->setColumnStretch(c, 0);
        if (compact) {
            _id->hide();
            // The name spans columns 0 to 4, which are the five cells of the second line: unit,
            // price, minus, quantity and plus. The total stands after them in column 5, and the
            // empty column 6 takes the spare width.
            _grid->addWidget(_name, 0, 0, 1, 5);
            _grid->addWidget(_total, 0, 5);
            _grid->addWidget(_unit, 1, 0);
            _grid->addWidget(_price, 1, 1);
            _grid->addWidget(_minus, 1, 2);
            _grid->addWidget(_qty, 1, 3);
            _grid->addWidget(_plus, 1, 4);
            _grid->setColumnStretch(6, 1);
        } else {
            // The order must be that of the header's titles and widths. The eight cells fill
            // columns 0 to 7, and the empty column 8 takes what is left, so the cells stay
            // together at the start of the row.
            const QList<QWidget*> cells{_id, _name, _unit, _price, _minus, _qty, _plus, _total};
            for (int c = 0; c < cells.size(); ++c)
                _grid->addWidget(cells[c], 0, c);
            _grid->setColumnStretch(8, 1);
            // The id is hidden in the compact form and has to be shown again here.
            _id->show();
        }
        // The limits on the name's width depend on the form, so they are set again after each
        // switch.
        showName();
    }

    void setIndex(int index) { _index = index; }
    QLineEdit* quantityField() const { return _qty; }
    QLineEdit* priceField() const { return _price; }
    QComboBox* unitField() const { return _unit; }
    QLabel* totalLabel() const { return _total; }

    // Everything from the line, as changed from elsewhere.
    void showValues() {
        // A row can be called after its line is gone. When syncCartRows() hides a row whose field
        // has the focus, the field may still finish its edit and land here with a position past
        // the end of the cart.
        if (_index >= _logic.cart().size())
            return;
        const InvoiceLine& line = _logic.cart()[_index];
        _id->setText(QString::number(line.itemId));
        showName();
        // The current entry changes while the list is emptied and filled again. Signals are held
        // back until the line's own unit is selected, so no listener sees the steps between.
        _unit->blockSignals(true);
        _unit->clear();
        // A line without options still shows its own unit, as the single entry.
        if (line.unitOptions.isEmpty()) {
            _unit->addItem(line.unitName, line.unitCode);
        } else {
            for (const InvoiceUnitOption& option : line.unitOptions)
                _unit->addItem(option.label, option.code);
        }
        // findData() gives -1 for a code that is not in the list. The limit turns that into 0, so
        // the first entry is shown and not an empty box.
        _unit->setCurrentIndex(std::max(0, _unit->findData(line.unitCode)));
        _unit->blockSignals(false);
        // setText() puts the cursor at the end and drops the selection. That is why this runs when
        // a field is left or the line was changed from elsewhere, while plain typing needs
        // showTotal() alone.
        _qty->setText(money(line.qty));
        _price->setText(money(line.price));
        showTotal();
    }
    // Touches nothing but the total, so a price or quantity being typed on the same line keeps its
    // text and cursor.
    void showTotal() {
        if (_index < _logic.cart().size())
            _total->setText(money(_logic.cart()[_index].amount()));
    }

private:
    // The name in the item column's width, cut with an ellipsis; the whole
    // name is its tooltip.
    void showName() {
        if (_index >= _logic.cart().size())
            return;
        const QString& name = _logic.cart()[_index].name;
        // The text is cut 4 px short of the column: a width of 220 leaves 216 for the name. The
        // compact form cuts at the same width, though its label may grow wider.
        const int width = static_cast<int>(_logic.itemColumnWidth());
        if (_compact) {
            // setFixedWidth() in the wide form sets both the smallest and the largest width, so
            // both must be undone for the label to follow the grid.
            _name->setMinimumWidth(0);
            _name->setMaximumWidth(QWIDGETSIZE_MAX);
        } else {
            _name->setFixedWidth(width);
        }
        _name->setText(_name->fontMetrics().elidedText(name, Qt::ElideRight, width - 4));
        _name->setToolTip(name);
    }

    QGridLayout* _grid;
    bool _compact = false;
    bool _placed = false;
    // Not owned; the page holds the logic.
    sales::CounterSalesLogic& _logic;
    // The position in the cart, which is the same as the row's position in the page's _rows. It is
    // not the item's id.
    int _index;
    QLabel* _id;
    QLabel* _name;
    QComboBox* _unit;
    QLineEdit* _price;
    QPushButton* _minus;
    QLineEdit* _qty;
    QPushButton* _plus;
    QLabel* _total;
};

// ---------------------------------------------------------------------------

CounterSalesPage::CounterSalesPage(const AppUser& user, sales::SalesDialogs* dialogs,
                                   QWidget* parent)
    : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    // Without dialogs from the caller the page makes and owns the widget ones. Dialogs that are
    // passed in stay the caller's and must live as long as the page, since the logic keeps using
    // them.
    if (!dialogs) {
        _ownDialogs = std::make_unique<WidgetSalesDialogs>(this);
        dialogs = _ownDialogs.get();
    }
    _logic = std::make_unique<sales::CounterSalesLogic>(user, *dialogs);
    // Fits the logic's pair of functions to runInBackground(), which wants work that returns a
    // value and a finish that takes it. The bool has no meaning and is dropped. Saving goes this
    // way so that the window can go on drawing meanwhile.
    _logic->setSaveRunner([this](std::function<void()> work, std::function<void()> done) {
        runInBackground(
            this,
            [work] {
                work();
                return true;
            },
            [done](bool) { done(); });
    });
    // The same bridge for item searches, with work and done passed on unchanged.
    _logic->setSearchRunner([this](std::function<void()> work, std::function<void()> done) {
        runInBackground(
            this,
            [work] {
                work();
                return true;
            },
            [done](bool) { done(); });
    });

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _scroll = new QScrollArea;
    // The page scrolls inside itself, so it asks for no height of its own:
    // a frame around it then never grows it to its preferred height.
    _scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    // The content fills the visible area but is not squeezed below the minimum height that
    // arrange() gives it; from there on the page scrolls.
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _scroll->setFocusPolicy(Qt::NoFocus);
    _content = new QWidget;
    // The scroll area becomes the owner of the content, and with it of the panels arrange() places
    // there. The destructor relies on this to remove them all with one delete.
    _scroll->setWidget(_content);
    outer->addWidget(_scroll);

    // The panels are made without a parent and get one when arrange() puts them into a layout. The
    // logic must exist by now, because the builders read their first values from it.
    _draftsPanel = buildDraftsPanel();
    _invoicePanel = buildInvoicePanel();
    _itemsPanel = buildItemsPanel();

    // Set after the panels are built, since the handlers write to their widgets, and before
    // reload(), so that what it reports is not lost.
    _logic->onChanged = [this](int changes, int line) { onChanged(changes, line); };
    _logic->onNotice = [this](const QString& notice) { TransientNotice::show(this, notice); };
    _logic->onFocus = [this](sales::FocusTarget target, bool select) {
        // There are two places to send the focus: any target other than the quick scan goes to the
        // item filter.
        QLineEdit* field = target == sales::FocusTarget::QuickScan ? _quickScan : _itemFilter;
        field->setFocus(Qt::ShortcutFocusReason);
        if (select)
            field->selectAll();
    };
    _logic->onClick = [] { QApplication::beep(); };

    // The filter sits on the application so that the page's keys work whichever field has the
    // focus. It therefore sees the events of other windows too, and eventFilter() has to sort them
    // out.
    qApp->installEventFilter(this);
    // The first arrangement comes before the data is loaded, so rows made during reload() already
    // know whether they should be compact.
    arrange();
    _logic->reload();
    refreshTotals();
    refreshFields();
    syncCartRows();
    _quickScan->setFocus();
}

// The order matters. The callbacks are cleared first, because deleting the fields can still make
// the logic report a change, and the refresh methods would then write to widgets that are half
// gone. onClick may stay, as it captures nothing and touches no widget.
CounterSalesPage::~CounterSalesPage() {
    qApp->removeEventFilter(this);
    _logic->onChanged = nullptr;
    _logic->onNotice = nullptr;
    _logic->onFocus = nullptr;
    // The fields go while the counter still exists: a quantity field that
    // has the focus finishes its edit against the cart as it closes, and the
    // counter is a member that dies before the widgets would.
    delete _scroll;
}

QWidget* CounterSalesPage::buildDraftsPanel() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(heading(text::kDraftsHeading));
    // The panel works on the drafts held by the logic. It is redrawn by onChanged() when the draft
    // bit is set.
    _heldDrafts = new sales::HeldDraftsPanel(_logic->drafts());
    column->addWidget(_heldDrafts);
    column->addStretch();
    return pythonCard(box);
}

QWidget* CounterSalesPage::buildItemsPanel() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(heading(text::kItemsHeading));
    _itemFilter = new QLineEdit;
    _itemFilter->setPlaceholderText(text::kItemFilterHint);
    _itemFilter->setClearButtonEnabled(true);
    top->addWidget(_itemFilter, 1);
    column->addLayout(top);
    // The five columns are tied to the header titles and to the lists of five cells in
    // refreshItems(); all three must change together.
    _itemsTable = new QTableWidget(0, 5);
    _itemsTable->setHorizontalHeaderLabels(text::kItemHeaders);
    _itemsTable->verticalHeader()->hide();
    _itemsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table takes neither selection nor focus. A click adds an item and leaves the keyboard
    // where it was, so scanning can go on at once.
    _itemsTable->setSelectionMode(QAbstractItemView::NoSelection);
    _itemsTable->setFocusPolicy(Qt::NoFocus);
    _itemsTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    _itemsTable->verticalHeader()->setDefaultSectionSize(42);
    column->addWidget(_itemsTable, 1);
    auto* bar = new QHBoxLayout;
    _quickScan = new QLineEdit;
    _quickScan->setPlaceholderText(text::kQuickScanHint);
    _addButton = button(text::kAddLong, true);
    _addButton->setFixedWidth(108);
    _addButton->setMinimumHeight(40);
    bar->addWidget(_quickScan, 1);
    bar->addWidget(_addButton);
    column->addLayout(bar);

    // Unlike the amount fields this one listens to textChanged, which also reports text set from
    // code, so the list follows the filter however it was changed.
    connect(_itemFilter, &QLineEdit::textChanged, this,
            [this](const QString& t) { _logic->setItemFilter(t); });
    connect(_itemFilter, &QLineEdit::returnPressed, this, [this] { _logic->itemFilterEnter(); });
    connect(_itemsTable, &QTableWidget::cellClicked, this, [this](int row, int) {
        // When nothing is found the table still shows one row with a message. The list has size 0
        // then, so a click on row 0 fails this test and adds nothing.
        if (row < _logic->items().size())
            _logic->addItem(_logic->items()[row]);
    });
    // The scanned text is handed to the logic in one piece on Enter or on the button, not letter
    // by letter. It must be set before scanEnter(), which works on the stored text.
    const auto scan = [this] {
        _logic->setQuickScan(_quickScan->text());
        _logic->scanEnter();
    };
    connect(_quickScan, &QLineEdit::returnPressed, this, scan);
    connect(_addButton, &QPushButton::clicked, this, scan);
    return pythonCard(box);
}

QWidget* CounterSalesPage::buildExtraFields() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    auto* title = new QLabel(text::kExtraHeading);
    title->setStyleSheet(
        QStringLiteral("font-size:12px;font-weight:800;color:palette(highlight);"));
    grid->addWidget(title, 0, 0, 1, 2);
    _phone = new QLineEdit;
    _phone->setPlaceholderText(text::kPhoneHint);
    // A hint for on-screen keyboards; it does not keep other characters out.
    _phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _reference = new QLineEdit;
    _reference->setPlaceholderText(text::kReferenceHint);
    grid->addWidget(new QLabel(text::kPhoneLabel), 1, 0);
    grid->addWidget(new QLabel(text::kReferenceLabel), 1, 1);
    grid->addWidget(_phone, 2, 0);
    grid->addWidget(_reference, 2, 1);
    grid->addWidget(new QLabel(text::kNotesLabel), 3, 0, 1, 2);
    _notes = new QPlainTextEdit;
    _notes->setPlaceholderText(text::kNotesHint);
    // Tab moves on to the next field instead of putting a tab into the notes.
    _notes->setTabChangesFocus(true);
    // One line of text and 24 px for the frame and margins. Longer notes scroll inside the field.
    _notes->setFixedHeight(_notes->fontMetrics().lineSpacing() + 24);
    grid->addWidget(_notes, 4, 0, 1, 2);
    connect(_phone, &QLineEdit::textEdited, this,
            [this](const QString& t) { _logic->setCustomerPhone(t); });
    connect(_reference, &QLineEdit::textEdited, this,
            [this](const QString& t) { _logic->setTransferReference(t); });
    // A plain text edit has no signal for user edits alone, so this also runs when refreshFields()
    // sets the notes. The comparison made there keeps the two from calling each other in a circle.
    connect(_notes, &QPlainTextEdit::textChanged, this,
            [this] { _logic->setNotes(_notes->toPlainText()); });
    return box;
}

QWidget* CounterSalesPage::buildFinanceCard() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    auto* first = new QHBoxLayout;
    _discountPercent = numberField(_logic->discountPercent(), 74);
    _discountAmount = numberField(_logic->discountAmount());
    _taxPercent = numberField(_logic->taxPercent(), 74);
    first->addWidget(new QLabel(text::kDiscountPercentLabel));
    first->addWidget(_discountPercent);
    first->addWidget(new QLabel(text::kDiscountAmountLabel));
    first->addWidget(_discountAmount, 1);
    first->addWidget(new QLabel(text::kTaxPercentLabel));
    first->addWidget(_taxPercent);
    column->addLayout(first);
    auto* second = new QHBoxLayout;
    _cash = numberField(_logic->cash(), 104);
    _bank = numberField(_logic->bank(), 104);
    _status = new QLabel;
    _status->setStyleSheet(QStringLiteral("font-weight:800;"));
    second->addWidget(new QLabel(text::kCashLabel));
    second->addWidget(_cash);
    second->addWidget(new QLabel(text::kBankLabel));
    second->addWidget(_bank);
    second->addStretch();
    second->addWidget(new QLabel(text::kStatusLabel));
    second->addWidget(_status);
    column->addLayout(second);
    auto* bankRow = new QHBoxLayout;
    _bankAccount = new QComboBox;
    _bankAccount->setPlaceholderText(text::kBankAccountHint);
    _bankAccount->setMinimumWidth(220);
    bankRow->addWidget(new QLabel(text::kBankAccountLabel));
    bankRow->addWidget(_bankAccount, 1);
    // Users who may not manage payment accounts do not get a disabled button; it is not made at
    // all.
    if (PaymentAccountsService::canManage(_logic->user())) {
        auto* addBank = new QToolButton;
        addBank->setIcon(MaterialIcon::icon(QStringLiteral("add_card"), palette().text().color()));
        addBank->setToolTip(drafts_text::kAddBankTip);
        connect(addBank, &QToolButton::clicked, this,
                [this] { sales::addSalesBankAccount(*_logic, _logic->dialogs()); });
        bankRow->addWidget(addBank);
    }
    column->addLayout(bankRow);
    _cashboxLine = new PyMuted(QString());
    column->addWidget(_cashboxLine);
    auto* chipsRow = new QHBoxLayout;
    _linesLabel = new PyMuted(QString());
    _chips = new QLabel;
    chipsRow->addWidget(_linesLabel);
    chipsRow->addStretch();
    chipsRow->addWidget(_chips);
    column->addLayout(chipsRow);
    auto* payRow = new QHBoxLayout;
    _payChips = new QLabel;
    payRow->addStretch();
    payRow->addWidget(_payChips);
    column->addLayout(payRow);
    _note = new QLabel;
    _note->setWordWrap(true);
    _note->setStyleSheet(QStringLiteral("font-size:12px;font-weight:800;padding:6px;"));
    column->addWidget(_note);

    // textEdited is used for the amounts, so that refreshFields() can write the logic's values
    // back without setting them anew.
    connect(_discountPercent, &QLineEdit::textEdited, this,
            [this](const QString& t) { _logic->setDiscountPercent(t); });
    connect(_discountAmount, &QLineEdit::textEdited, this,
            [this](const QString& t) { _logic->setDiscountAmount(t); });
    connect(_taxPercent, &QLineEdit::textEdited, this,
            [this](const QString& t) { _logic->setTaxPercent(t); });
    connect(_cash, &QLineEdit::textEdited, this, [this](const QString& t) { _logic->setCash(t); });
    connect(_bank, &QLineEdit::textEdited, this, [this](const QString& t) { _logic->setBank(t); });
    // Each entry stores its account id as data, put there by refreshAccounts(); the logic is told
    // the id, not the position.
    connect(_bankAccount, &QComboBox::activated, this, [this](int position) {
        _logic->selectBankAccount(_bankAccount->itemData(position).toLongLong());
    });
    // Space in either field is caught in eventFilter(), where it fills in the amount.
    _cash->installEventFilter(this);
    _bank->installEventFilter(this);
    return box;
}

QWidget* CounterSalesPage::buildInvoicePanel() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // The number is a starting text, replaced by the next invoice number in refreshFields().
    _title = heading(text::kInvoiceTitle + QStringLiteral("1"));
    _customer = new QLineEdit;
    // The customer is shown here, not typed. The text comes from the logic after a pick or a
    // reset, and with click focus alone the field is left out of the Tab order.
    _customer->setReadOnly(true);
    _customer->setPlaceholderText(text::kCustomerHint);
    _customer->setFixedWidth(310);
    _customer->setFocusPolicy(Qt::ClickFocus);
    auto* pick = button(QStringLiteral("F4"));
    pick->setFixedWidth(68);
    auto* forget = button(QStringLiteral("✖"));
    forget->setFixedWidth(36);
    auto* addCustomer = button(drafts_text::kAddCustomerButton);
    addCustomer->setFixedWidth(36);
    connect(addCustomer, &QPushButton::clicked, this,
            [this] { sales::openAddCustomerDialog(*_logic, _logic->dialogs()); });
    auto* refresh = button(text::kRefresh);
    auto* packages = button(text::kPackages);
    connect(packages, &QPushButton::clicked, this,
            [this] { sales::SalesPackages(*_logic, _logic->dialogs()).openPackagesDialog(); });
    column->addWidget(
        new WexaCommandBar({_title, _customer, pick, forget, addCustomer}, {refresh, packages}));
    column->addWidget(buildExtraFields());

    // The cart: a header and one row widget per line, scrolled together.
    _cartFrame = new QWidget;
    auto* cartColumn = new QVBoxLayout(_cartFrame);
    cartColumn->setContentsMargins(0, 0, 0, 0);
    cartColumn->setSpacing(0);
    _cartHeader = new QWidget;
    auto* header = new QHBoxLayout(_cartHeader);
    header->setContentsMargins(4, 2, 4, 2);
    header->setSpacing(12);
    // The widths of the cells in CartRowWidget, in the same order, with 220 for the item column.
    // The loop runs over the titles, so there must be at least as many widths as titles.
    const QList<int> widths{40, 220, 105, 78, 34, 82, 34, 92};
    for (int i = 0; i < text::kCartHeaders.size(); ++i) {
        auto* label = new QLabel(text::kCartHeaders[i]);
        label->setStyleSheet(QStringLiteral("font-weight:800;"));
        label->setFixedWidth(widths[i]);
        if (i == 1) {
            label->setToolTip(text::kGripTip);
            label->setObjectName(QStringLiteral("itemColumnHeader"));
        }
        header->addWidget(label);
    }
    header->addStretch();
    _cartHeader->setFixedHeight(38);
    cartColumn->addWidget(_cartHeader);
    auto* rowsHolder = new QWidget;
    _cartRows = new QVBoxLayout(rowsHolder);
    _cartRows->setContentsMargins(0, 0, 0, 0);
    _cartRows->setSpacing(0);
    _emptyCart = new QLabel(text::kEmptyCart);
    _emptyCart->setAlignment(Qt::AlignCenter);
    _emptyCart->setStyleSheet(QStringLiteral("font-size:13px;"));
    _emptyCart->setMinimumHeight(44);
    // The label and the stretch below it stay at the end of this layout. syncCartRows() inserts
    // rows in front of them, which keeps the lines together at the top.
    _cartRows->addWidget(_emptyCart);
    _cartRows->addStretch();
    cartColumn->addWidget(rowsHolder, 1);
    auto* cartScroll = new QScrollArea;
    cartScroll->setWidgetResizable(true);
    cartScroll->setWidget(_cartFrame);
    // The lines' fields are the Tab stops; the area itself shows no focus.
    cartScroll->setFocusPolicy(Qt::NoFocus);
    // 940 px, below which the cart scrolls sideways. The cells add up to 685, the seven gaps to 84
    // and the margins to 8, together 777, so the columns fit. fitCartRows() sets it again from the
    // current item column width.
    _cartFrame->setMinimumWidth(720 + 220);
    auto* shell = pythonCard(cartScroll, 0);
    // With the payment details open the finance card takes most of the column;
    // the cart still shows its header and five lines (38 px each) above it, and
    // the page scrolls instead of squeezing the cart.
    shell->setMinimumHeight(38 + 5 * 38 + 24);
    column->addWidget(shell, 1);

    // Whether it is open is decided by the logic; refreshFields() carries that state over to the
    // panel.
    _finance = new WexaDisclosurePanel(buildFinanceCard(), false);
    column->addWidget(_finance);

    _detailsButton = button(text::kShowDetails);
    auto* fill = button(text::kFillCash);
    auto* copy = button(text::kCopy);
    auto* clear = button(text::kClear);
    _saveButton = button(text::kSaveButton, true);
    _saveButton->setFixedWidth(132);
    // The strip starts without figures, which refreshTotals() fills in.
    _summary = new WexaSummaryStrip({}, {_detailsButton, fill, copy, clear, _saveButton}, 4);
    column->addWidget(_summary);

    connect(pick, &QPushButton::clicked, this, [this] { _logic->pickCustomer(); });
    connect(forget, &QPushButton::clicked, this, [this] { _logic->forgetCustomer(); });
    connect(refresh, &QPushButton::clicked, this, [this] { _logic->reload(); });
    // The button just flips the state in the logic. The panel, the button's text and the layout
    // follow in refreshFields(), so a change made by any other route shows in the same way.
    connect(_detailsButton, &QPushButton::clicked, this,
            [this] { _logic->setPaymentDetailsOpen(!_logic->paymentDetailsOpen()); });
    connect(fill, &QPushButton::clicked, this, [this] { _logic->fillCashExact(); });
    connect(copy, &QPushButton::clicked, this, [this] {
        // The notice comes after the text was really handed over; without a clipboard nothing is
        // said.
        if (QClipboard* clipboard = QApplication::clipboard()) {
            clipboard->setText(_logic->draftText());
            TransientNotice::show(this, text::kCopied);
        }
    });
    connect(clear, &QPushButton::clicked, this, [this] { _logic->clearInvoice(); });
    connect(_saveButton, &QPushButton::clicked, this, [this] { _logic->save(); });
    return pythonCard(box);
}

// Called at the start, on each resize and from refreshFields(), since open payment details change
// the plan as well. Sizes are updated each time, but the layout is rebuilt just when the kind of
// arrangement changes, which keeps dragging the window's edge cheap.
void CounterSalesPage::arrange() {
    const int width = this->width();
    const sales::CounterArrangement plan =
        sales::arrangeCounter(width, height(), _logic->paymentDetailsOpen());
    // The phone column scrolls through all of its panels.
    _content->setMinimumHeight(
        plan.kind == sales::Arrangement::Phone ? 1340 : static_cast<int>(plan.minHeight));
    // The texts go by the width of the page: at 519 px the scan field gets the short hint and the
    // button shrinks to 48 px. The customer field goes by the width of the whole window instead.
    const bool wide = width >= 520;
    _quickScan->setPlaceholderText(wide ? text::kQuickScanHint : text::kQuickScanShortHint);
    _addButton->setText(wide ? text::kAddLong : text::kAddShort);
    _addButton->setFixedWidth(wide ? 108 : 48);
    _customer->setFixedWidth(window()->width() >= 680 ? 310 : 220);
    // The kind is unchanged, so the panels stay where they are and take their new sizes. The phone
    // layout has nothing to update here, as its panel heights are fixed numbers. _arranged makes
    // the first call go on to the full build.
    if (_arranged && plan.kind == _arrangement) {
        if (plan.kind == sales::Arrangement::ThreeColumns) {
            _draftsPanel->setFixedWidth(static_cast<int>(plan.draftsWidth));
            _itemsPanel->setFixedWidth(static_cast<int>(plan.itemsWidth));
        } else if (plan.kind == sales::Arrangement::Stacked) {
            _invoicePanel->setMinimumHeight(static_cast<int>(plan.invoiceHeight));
        }
        return;
    }
    // Moving the panels keeps their widgets, so the texts, the cart and the
    // focused field stay as they were.
    QPointer<QWidget> focused = QApplication::focusWidget();
    // A widget can have one layout, so the old one has to go before a new one is made on _content.
    // Deleting it leaves the panels alive as children of _content; on the first call there is
    // none, and deleting null does nothing.
    delete _content->layout();
    // Takes back the fixed widths and minimum heights of the last arrangement. Otherwise the items
    // panel, for one, would keep its three-column width in the stacked layout.
    for (QWidget* panel : {_draftsPanel, _invoicePanel, _itemsPanel}) {
        panel->setMinimumSize(0, 0);
        panel->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (plan.kind == sales::Arrangement::ThreeColumns) {
        auto* row = new QHBoxLayout(_content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        // The side panels have fixed widths, and the invoice between them takes the rest of the
        // row.
        _draftsPanel->setFixedWidth(static_cast<int>(plan.draftsWidth));
        _itemsPanel->setFixedWidth(static_cast<int>(plan.itemsWidth));
        row->addWidget(_draftsPanel);
        row->addWidget(_invoicePanel, 1);
        row->addWidget(_itemsPanel);
        // The phone layout hides the drafts, so the two others must show them again.
        _draftsPanel->show();
    } else if (plan.kind == sales::Arrangement::Stacked) {
        auto* column = new QVBoxLayout(_content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        _invoicePanel->setMinimumHeight(static_cast<int>(plan.invoiceHeight));
        // Height is shared 66 to 34 between the invoice and the row below, as far as the minimum
        // sizes allow. In that row the drafts get two parts of six and the items four.
        column->addWidget(_invoicePanel, 66);
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(_draftsPanel, 2);
        row->addWidget(_itemsPanel, 4);
        column->addLayout(row, 34);
        _draftsPanel->show();
    } else {
        auto* column = new QVBoxLayout(_content);
        column->setContentsMargins(0, 0, 0, 12);
        column->setSpacing(6);
        // 900 and 420 with the gap of 6 and the bottom margin of 12 make 1338, which fits the 1340
        // set above for the phone. Change these numbers together.
        _invoicePanel->setMinimumHeight(900);
        _itemsPanel->setMinimumHeight(420);
        column->addWidget(_invoicePanel);
        column->addWidget(_itemsPanel);
        // Added even though it is hidden on the next line: this gives the panel its parent, so it
        // is deleted with the page and takes up no room meanwhile.
        column->addWidget(_draftsPanel);
        _draftsPanel->hide();
    }
    // Must be stored before fitCartRows(), which reads it to choose between the compact and the
    // wide rows.
    _arrangement = plan.kind;
    _arranged = true;
    fitCartRows();
    // Moving or hiding panels can take the focus away, so it is given back. The guarded pointer is
    // null if there was no such widget or it has been destroyed since.
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
}

void CounterSalesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void CounterSalesPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_shown)
        return;
    // Later shows, such as coming back to the page, leave the focus alone. The flag also tells
    // refreshFields() that scrolling to the payment makes sense.
    _shown = true;
    // The scan field takes the focus once the page is first on screen.
    QTimer::singleShot(0, this, [this] { _quickScan->setFocus(Qt::OtherFocusReason); });
}

// Several bits can be set at once, and each part is redrawn at most once for its group of bits. A
// line of 0 or more names one cart line, a negative one stands for the whole cart. Rows are
// brought in line first, so the steps after it find a row for each line.
void CounterSalesPage::onChanged(int changes, int line) {
    if (changes & sales::CartRows)
        syncCartRows();
    // syncCartRows() has already rewritten each row when the row bit is set, so the values are
    // skipped in that case.
    if ((changes & sales::CartValues) && !(changes & sales::CartRows)) {
        if (line >= 0) {
            // value() gives null for a position without a row, and such a change is passed over.
            if (CartRowWidget* row = _rows.value(line))
                row->showValues();
        } else {
            for (CartRowWidget* row : _rows)
                row->showValues();
        }
    }
    if ((changes & sales::TotalsChanged) && line >= 0 && !(changes & sales::CartRows)) {
        if (CartRowWidget* row = _rows.value(line))
            row->showTotal();
    }
    if (changes & sales::ItemsChanged)
        refreshItems();
    if ((changes & sales::DraftsChanged) && _heldDrafts)
        _heldDrafts->refresh();
    if (changes & sales::AccountsChanged)
        refreshAccounts();
    if (changes & (sales::FieldsChanged | sales::CustomerChanged | sales::NumberChanged))
        refreshFields();
    if (changes & (sales::TotalsChanged | sales::CustomerChanged | sales::CartRows))
        refreshTotals();
    if (changes & sales::SavingChanged)
        refreshSaving();
}

void CounterSalesPage::syncCartRows() {
    const int count = static_cast<int>(_logic->cart().size());
    while (_rows.size() > count) {
        CartRowWidget* row = _rows.takeLast();
        // The change may come from a button inside this very row, so the widget must outlive the
        // current signal. It is hidden at once and deleted when control is back in the event loop.
        row->hide();
        row->deleteLater();
    }
    while (_rows.size() < count) {
        auto* row = new CartRowWidget(this, *_logic, static_cast<int>(_rows.size()),
                                      _arrangement == sales::Arrangement::Phone);
        // The index is the number of rows so far: the first goes to 0, in front of the empty-cart
        // label, the next to 1. Appending to _rows has to come after, or the position would be one
        // too high.
        _cartRows->insertWidget(static_cast<int>(_rows.size()), row);
        _rows << row;
        ++_rowsCreated;
    }
    for (CartRowWidget* row : _rows)
        row->showValues();
    _emptyCart->setVisible(count == 0);
}

// In the compact form the header no longer stands over the cells, so it is hidden, and without a
// minimum width the cart does not scroll sideways. The wide form needs 720 px and the item column,
// 940 for a column of 220.
void CounterSalesPage::fitCartRows() {
    const bool compact = _arrangement == sales::Arrangement::Phone;
    _cartHeader->setVisible(!compact);
    _cartFrame->setMinimumWidth(compact ? 0 : 720 + static_cast<int>(_logic->itemColumnWidth()));
    for (CartRowWidget* row : _rows)
        row->setCompact(compact);
}

// Gives null for a position that has no row.
QLineEdit* CounterSalesPage::cartQuantityField(int index) const {
    CartRowWidget* row = _rows.value(index);
    return row ? row->quantityField() : nullptr;
}

QString CounterSalesPage::customerText() const {
    return _customer->text();
}

QString CounterSalesPage::summaryText(int index) const {
    return _summary->itemText(index);
}

// The totals are fetched once and used for the strip and both lines of chips, so the figures agree
// with each other. Nothing is worked out here beyond formatting; an entry without a color is
// passed as nullopt.
void CounterSalesPage::refreshTotals() {
    const sales::Totals t = _logic->totals();
    const QColor none;
    const QColor primary = AppTheme::primary(this);
    _summary->setItems({{text::kSumLines, QString::number(_logic->cart().size()), std::nullopt},
                        {text::kSumSubtotal, money(t.subtotal), std::nullopt},
                        {text::kSumDiscount, money(t.discount), kRed},
                        {text::kSumPaid, money(t.paid), std::nullopt},
                        {text::kSumTotal, money(t.total), kAmber},
                        {text::kSumRemaining, money(t.remaining), kRed}});
    _status->setText(t.status);
    _linesLabel->setText(text::kLinesPrefix + QString::number(_logic->cart().size()));
    _chips->setText(
        colored(text::kChipSubtotal, money(t.subtotal), kAmber, true) +
        QStringLiteral("&nbsp;&nbsp;") +
        colored(text::kChipDiscount, money(t.discount), kRed, false) +
        QStringLiteral("&nbsp;&nbsp;") + colored(text::kChipTax, money(t.tax), primary, false) +
        QStringLiteral("&nbsp;&nbsp;") + colored(text::kChipTotal, money(t.total), kAmber, true));
    _payChips->setText(colored(text::kChipPaid, money(t.paid), primary, false) +
                       QStringLiteral("&nbsp;&nbsp;") +
                       colored(text::kChipRemaining, money(t.remaining), kRed, false) +
                       QStringLiteral("&nbsp;&nbsp;") +
                       colored(text::kChipChange, money(t.change), primary, false));
    Q_UNUSED(none);
}

void CounterSalesPage::refreshItems() {
    const Rows& items = _logic->items();
    // Painting is held back until the table is filled, so a long list is drawn once and not cell
    // by cell.
    _itemsTable->setUpdatesEnabled(false);
    if (items.isEmpty()) {
        // An empty list shows as one row with a message in the name column and dashes around it.
        // The click handler knows this row by the size of the list.
        _itemsTable->setRowCount(1);
        const QStringList cells{text::kDash, text::kNoItems, text::kDash, text::kDash, text::kDash};
        for (int c = 0; c < 5; ++c)
            _itemsTable->setItem(0, c, new QTableWidgetItem(cells[c]));
    } else {
        // Rows beyond the new count are dropped together with their cells.
        _itemsTable->setRowCount(static_cast<int>(items.size()));
        for (int r = 0; r < items.size(); ++r) {
            const Row& item = items[r];
            const QStringList cells{toText(item.value(QStringLiteral("id"))),
                                    toText(item.value(QStringLiteral("name"))),
                                    money(sales::num(item.value(QStringLiteral("sale_price")))),
                                    money(sales::num(item.value(QStringLiteral("quantity")))),
                                    toText(item.value(QStringLiteral("barcode")))};
            for (int c = 0; c < 5; ++c) {
                // Cells from the last fill are used again with new text, and new ones are made
                // just where there are none. The table owns the cells it is given.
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
    // Emptying and refilling changes the current entry several times; these steps are kept from
    // any listener.
    _bankAccount->blockSignals(true);
    _bankAccount->clear();
    for (const PaymentAccountOption& account : _logic->bankAccounts())
        _bankAccount->addItem(account.name, account.accountId);
    const auto selected = _logic->selectedBankAccountId();
    // -1 leaves the box without a choice, and its placeholder text shows. The same happens when
    // the chosen account is not in the list, since findData() gives -1 then.
    _bankAccount->setCurrentIndex(selected ? _bankAccount->findData(*selected) : -1);
    _bankAccount->blockSignals(false);
    const auto& cashbox = _logic->cashbox();
    // A cashbox that is not set and one without a name both get the fallback text.
    _cashboxLine->setText(text::kCashboxPrefix + (cashbox && !cashbox->name.isEmpty()
                                                      ? cashbox->name
                                                      : text::kCashboxFallback));
}

void CounterSalesPage::refreshFields() {
    _title->setText(text::kInvoiceTitle + QString::number(_logic->nextNumber()));
    _customer->setText(_logic->customerText());
    // Setting the text moves the cursor to the end and drops the selection. A field whose text
    // already equals the logic's value is left alone, so the user can type in the middle of a
    // number while the page refreshes.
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
    // Besides keeping the cursor, this test ends the circle with textChanged: once both texts are
    // equal, nothing is set again.
    if (_notes->toPlainText() != _logic->notes())
        _notes->setPlainText(_logic->notes());
    // Must be worked out before setExpanded(), which makes the two states equal. It is true just
    // for the step from closed to open, so later refreshes do not scroll the page again.
    const bool opening = _logic->paymentDetailsOpen() && !_finance->isExpanded();
    _finance->setExpanded(_logic->paymentDetailsOpen());
    if (opening && _shown)
        QTimer::singleShot(kRevealDelayMs, this, [this] { revealPayment(); });
    _detailsButton->setText(_logic->paymentDetailsOpen() ? text::kHideDetails : text::kShowDetails);
    const QString reference = _logic->transferReference().trimmed();
    const QString phone = _logic->customerPhone().trimmed();
    // The note has two parts: the transfer reference, or a dash without one, and then the phone of
    // the selected customer. With no customer selected the walk-in text stands in place of the
    // phone, even if one was typed.
    QString note = text::kNoteReference + (reference.isEmpty() ? text::kDash : reference);
    note += QStringLiteral("    ");
    note += _logic->selectedCustomer() ? text::kNotePhone + (phone.isEmpty() ? text::kDash : phone)
                                       : text::kNoteWalkIn;
    _note->setText(note);
    // Opening or closing the payment details changes the plan of the layout. The test leaves the
    // very first arrangement to the constructor.
    if (_arranged)
        arrange();
}

// The button is disabled while a save runs, so a second click cannot start another one.
void CounterSalesPage::refreshSaving() {
    _saveButton->setText(_logic->saving() ? text::kSaving : text::kSaveButton);
    _saveButton->setEnabled(!_logic->saving());
}

void CounterSalesPage::revealPayment() {
    // Every scroll area the strip sits in, the page's and the shell's, brings
    // the payment fields and the totals under them into view.
    for (QWidget* up = _summary->parentWidget(); up != nullptr; up = up->parentWidget()) {
        // The way up passes through plain widgets and viewports too, which are skipped. Starting
        // from the strip ensures that each area found really contains it, as ensureWidgetVisible()
        // needs.
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area == nullptr || area->widget() == nullptr)
            continue;
        area->ensureWidgetVisible(_finance, 0, 0);
        // Done after the finance panel, so if both do not fit, the totals and the save button win.
        // 8 px are kept free above or below the strip.
        area->ensureWidgetVisible(_summary, 0, 8);
    }
}

// The application-wide filter also sees keys meant for other windows and for dialogs over the
// page. The page acts on keys only while it is on screen, no modal dialog is open and its own
// window is the active one.
bool CounterSalesPage::pageKeysActive() const {
    if (!isVisible() || QApplication::activeModalWidget() != nullptr)
        return false;
    const QWidget* active = QApplication::activeWindow();
    return active != nullptr && active == window();
}

bool CounterSalesPage::eventFilter(QObject* object, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(object, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Space is not a character the amount fields accept, so it is free to serve as a command: it
    // fills the cash or the bank field, told apart by the argument. Returning true in the
    // application's filter also keeps the filter on the field itself from running, so the amount
    // is filled once.
    if ((object == _cash || object == _bank) && key->text() == QStringLiteral(" ")) {
        _logic->fillPaymentField(object == _cash);
        return true;
    }
    // Seen once, at the widget that has the focus, before that widget.
    if (object != QApplication::focusWidget() && object != window())
        return QWidget::eventFilter(object, event);
    if (!pageKeysActive())
        return QWidget::eventFilter(object, event);
    const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
    const sales::CounterKey action = sales::counterKeyFor(key->key(), ctrl);
    // Keys without a meaning for the page go on to the focused widget as usual.
    if (action == sales::CounterKey::None)
        return QWidget::eventFilter(object, event);
    // The logic's answer decides what happens to the key: true ends it here, false lets the
    // focused widget have it.
    return _logic->handleKey(action);
}

}  // namespace wexa
