// The counter's phone arrangement: a header card, the cart as line cards and
// the totals with the payment, in one scrolling column; and the drafts sheet.
#include "screens/invoices/counter/cart_line_widget.h"
#include "screens/invoices/counter/counter_sales_page.h"
#include "screens/invoices/counter/phone_texts.h"
#include "screens/invoices/counter/quick_create_dialogs.h"
#include "screens/invoices/counter/sales_drafts_logic.h"
#include "screens/invoices/counter/sales_packages_logic.h"
#include "screens/invoices/counter/sales_texts.h"
#include "screens/invoices/shared/invoice_controls.h"
#include "screens/invoices/shared/invoice_page_parts.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "ui/app_theme.h"
#include "ui/bottom_sheet.h"
#include "ui/content_scroll.h"
#include "ui/flow_layout.h"
#include "ui/icons.h"
#include "ui/py_action_wrap.h"
#include "ui/py_form_grid.h"
#include "ui/py_muted.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"
#include "ui/wexa_card.h"
#include "ui/wexa_disclosure_panel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace wexa {

using sales::money;

namespace {

using invoice_controls::strong;

// At least `height` high: the theme may draw a button higher, and the wrap
// places each button by the height it asks for.
QPushButton* outlined(const QString& label, int height) {
    auto* b = new QPushButton(label);
    b->setProperty("variant", QStringLiteral("outlined"));
    b->setMinimumHeight(height);
    return b;
}

// The button comes back without an icon or text; the caller has to enter it in _phoneIcons, where
// paintPhoneIcons gives it its picture.
QToolButton* iconButton(const QString& tip) {
    auto* b = new QToolButton;
    b->setToolTip(tip);
    b->setFixedSize(44, 44);
    return b;
}

// A card of the phone column: never lower than its content asks, since the
// column scrolls instead.
WexaCard* card(QWidget* child) {
    WexaCard* c = invoice_page::regionCard(child);
    c->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return c;
}

// Opens the customer picker on a click, as the read-only field does.
class ClickOpens : public QObject {
public:
    // The parent owns the filter, so passing the watched widget as parent makes both go together.
    // The constructor does not install the filter; the caller does that with installEventFilter.
    ClickOpens(QObject* parent, std::function<void()> action)
        : QObject(parent), _action(std::move(action)) {}

protected:
    // Runs the action on the release and returns true, so the watched widget does not get that
    // release. The press and other events pass through to it as usual.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            _action();
            return true;
        }
        return QObject::eventFilter(object, event);
    }

private:
    std::function<void()> _action;
};

}  // namespace

// Builds the phone's widgets once and leaves gaps for the fields shared with the desktop: those
// are only noted in _phoneHomes here, and moveShared(true) puts them in. The shared widgets must
// exist before this runs, because each Home copies the pointer. A second call would append the
// same homes and icons again. The finished column is returned, not stored in _phoneColumn; that is
// left to the caller.
QWidget* CounterSalesPage::buildPhoneColumn() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(6);

    // Header: the number and the drafts, the customer, the extra data and
    // the wrap of actions.
    auto* header = new QWidget;
    _phoneHeaderColumn = new QVBoxLayout(header);
    _phoneHeaderColumn->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    // A starting text only; refreshPhone replaces the number with the logic's next number, and the
    // zero in the drafts button below with the count of drafts.
    _phoneTitle = strong(shared_text::kSalesInvoiceNumberPrefix + QStringLiteral("1"), 14);
    _pendingButton = outlined(phone_text::kPending.arg(QStringLiteral("0")), 34);
    // An entry names either a button or a line edit's action and leaves the other null;
    // paintPhoneIcons skips the null one.
    _phoneIcons << PhoneIcon{_pendingButton, nullptr, QStringLiteral("pause")};
    top->addWidget(_phoneTitle);
    top->addStretch();
    top->addWidget(_pendingButton);
    _phoneHeaderColumn->addLayout(top);
    auto* customerRow = new QHBoxLayout;
    auto* customerBox = new QVBoxLayout;
    customerBox->setSpacing(2);
    customerBox->addWidget(new QLabel(shared_text::kCustomer));
    _phoneCustomer = new QLineEdit;
    _phoneCustomer->setReadOnly(true);
    // Without focus the field takes no cursor and is no Tab stop; the click filter below is what
    // makes it respond.
    _phoneCustomer->setFocusPolicy(Qt::NoFocus);
    _phoneCustomer->setPlaceholderText(phone_text::kCustomerHint);
    // The action starts with an empty icon, and the line edit owns it. paintPhoneIcons supplies
    // the picture once the text colour is known.
    _phoneIcons << PhoneIcon{nullptr,
                             _phoneCustomer->addAction(QIcon(), QLineEdit::LeadingPosition),
                             QStringLiteral("person_search")};
    _phoneCustomer->installEventFilter(
        new ClickOpens(_phoneCustomer, [this] { _logic->pickCustomer(); }));
    customerBox->addWidget(_phoneCustomer);
    customerRow->addLayout(customerBox, 1);
    auto* search = outlined(phone_text::kSearchCustomer, 38);
    // The plus is drawn in the text colour: the emoji glyph is faint on dark.
    auto* addCustomer = outlined(QString(), 38);
    // The button has an icon but no text, so a screen reader needs this name to have something to
    // announce.
    addCustomer->setAccessibleName(QStringLiteral("➕"));
    _phoneIcons << PhoneIcon{addCustomer, nullptr, QStringLiteral("add")};
    for (QPushButton* b : {search, addCustomer}) {
        b->setFixedWidth(42);
        // The customer box is taller than the buttons' row because of its label, so bottom
        // alignment sets the buttons beside the field and not beside the label.
        customerRow->addWidget(b, 0, Qt::AlignBottom);
    }
    _phoneHeaderColumn->addLayout(customerRow);
    // The index is the count at this moment: the title row is 0 and the customer row is 1, so the
    // extra fields get 2. The actions added below also start at 2 and move to 3 when moveShared
    // inserts the fields. Adding a row above this line shifts the index by itself; adding one
    // later does not disturb it.
    _phoneHomes << Home{_extraFields, _phoneHeaderColumn, _phoneHeaderColumn->count(), 0};
    auto* actions = new PyActionWrap(nullptr, FlowLayout::RunAlignment::Start, 5, 5);
    _medicinesButton = outlined(phone_text::kMedicines, 34);
    _phoneIcons << PhoneIcon{_medicinesButton, nullptr, QStringLiteral("medication")};
    auto* packages = outlined(phone_text::kPackages, 34);
    auto* hold = outlined(phone_text::kHold, 34);
    auto* fresh = outlined(phone_text::kNew, 34);
    for (QPushButton* b : {_medicinesButton, packages, hold, fresh})
        actions->addWidget(b);
    _phoneHeaderColumn->addWidget(actions);
    layout->addWidget(card(header));

    // The cart: the quick bar, then one card per line.
    auto* cart = new QWidget;
    _phoneCartColumn = new QVBoxLayout(cart);
    _phoneCartColumn->setContentsMargins(0, 0, 0, 0);
    // Place 0 belongs to the quick bar; moveShared then inserts the cart's frame at 1, so the bar
    // has to go in first.
    _phoneHomes << Home{_quickBar, _phoneCartColumn, 0, 0};
    layout->addWidget(card(cart));

    // Keep this after the other entries in _phoneIcons: it ends by adding the payment button's
    // icon, and refreshPhone finds that one with last(). An icon appended later would be changed
    // in its place.
    layout->addWidget(buildPhoneBottom());
    // Drawn in the page's text colour, now and at each switch: watched on the
    // page whose colour is read. At a switch the widgets' palettes change in
    // no set order, and the column's may settle before the page's does.
    onThemeChange(this, [this] { paintPhoneIcons(); });

    connect(_pendingButton, &QPushButton::clicked, this, [this] { _logic->openDraftsSheet(); });
    connect(search, &QPushButton::clicked, this, [this] { _logic->pickCustomer(); });
    connect(addCustomer, &QPushButton::clicked, this,
            [this] { sales::openAddCustomerDialog(*_logic, _logic->dialogs()); });
    connect(_medicinesButton, &QPushButton::clicked, this, [this] { _logic->openMobileItems(); });
    // The packages logic is a temporary that lives only until openPackagesDialog returns.
    connect(packages, &QPushButton::clicked, this,
            [this] { sales::SalesPackagesLogic(*_logic, _logic->dialogs()).openPackagesDialog(); });
    connect(hold, &QPushButton::clicked, this, [this] { _logic->drafts().holdCurrent(); });
    connect(fresh, &QPushButton::clicked, this, [this] { _logic->drafts().newPending(); });
    return column;
}

QWidget* CounterSalesPage::buildPhoneBottom() {
    auto* bottom = new QWidget;
    auto* layout = new QVBoxLayout(bottom);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(buildPhonePayment());
    layout->addWidget(buildPhoneTotals());
    return bottom;
}

// The payment fields: a grid of labelled cells the shared fields move into.
QWidget* CounterSalesPage::buildPhonePayment() {
    auto* fields = new QWidget;
    auto* fieldsColumn = new QVBoxLayout(fields);
    fieldsColumn->setContentsMargins(8, 8, 8, 8);
    QList<QWidget*> cells;
    // Makes a box with an optional label and notes the field's place in it without adding the
    // field. With a label the noted index is 1, without one it is 0. The box stays without its
    // field until moveShared(true) runs.
    const auto cell = [&](const QString& label, QWidget* field) {
        auto* box = new QWidget;
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        boxColumn->setSpacing(2);
        if (!label.isEmpty())
            boxColumn->addWidget(new QLabel(label));
        _phoneHomes << Home{field, boxColumn, boxColumn->count(), 0};
        cells << box;
    };
    cell(phone_text::kDiscountPercent, _discountPercent);
    cell(phone_text::kDiscountAmount, _discountAmount);
    cell(phone_text::kTaxPercent, _taxPercent);
    // The change chip's home below is derived from _phoneHomes.last(), so this cell must come
    // directly before it. The label is at 0 and the cash field at 1, which gives the chip 2 in the
    // same box; its width of -1 tells moveShared to leave the chip's own width alone.
    cell(shared_text::kCashMethod, _cash);
    // The change to hand back reads under the cash as it is typed.
    _phoneHomes << Home{_changeChip, _phoneHomes.last().layout, _phoneHomes.last().index + 1, -1};
    cell(ui_text::kBankTransfer, _bank);
    cell({}, _bankBox);
    fieldsColumn->addWidget(new PyFormGrid(cells, 145, 8, 8));
    auto* statusRow = new QHBoxLayout;
    auto* statusLabel = new PyMuted(phone_text::kPayStatus);
    statusLabel->setStyleSheet(QStringLiteral("font-weight:700;"));
    _phoneStatus = strong({}, 13);
    statusRow->addWidget(statusLabel);
    statusRow->addStretch();
    statusRow->addWidget(_phoneStatus);
    fieldsColumn->addLayout(statusRow);
    // The panel is kept as a member because refreshPhone opens and closes it from the logic's
    // paymentDetailsOpen.
    _phoneFinance = new WexaDisclosurePanel(fields, false);
    return _phoneFinance;
}

// The totals and the actions.
QWidget* CounterSalesPage::buildPhoneTotals() {
    auto* totals = new QWidget;
    auto* column = new QVBoxLayout(totals);
    column->setContentsMargins(0, 0, 0, 0);
    auto* figures = new QHBoxLayout;
    auto* net = new QVBoxLayout;
    net->addWidget(new QLabel(phone_text::kNet));
    _phoneTotal = strong(QStringLiteral("0.00"), 22, AppTheme::amber());
    net->addWidget(_phoneTotal);
    auto* remaining = new QVBoxLayout;
    // Kept as a member since the title changes with the figure under it: refreshPhone shows either
    // the amount remaining or the change.
    _phoneRemainingTitle = new QLabel(ui_text::kSumRemaining);
    remaining->addWidget(_phoneRemainingTitle, 0, Qt::AlignLeading);
    _phoneRemaining = strong(QStringLiteral("0.00"), 18);
    remaining->addWidget(_phoneRemaining);
    figures->addLayout(net);
    figures->addStretch();
    figures->addLayout(remaining);
    column->addLayout(figures);
    _phoneCounts = new PyMuted({});
    _phoneCounts->setWordWrap(true);
    column->addWidget(_phoneCounts);
    _phoneNote = new QLabel;
    _phoneNote->setWordWrap(true);
    _phoneNote->setStyleSheet(QStringLiteral("font-size:12px;font-weight:800;padding:6px;"));
    column->addWidget(_phoneNote);
    auto* payRow = new QHBoxLayout;
    _phonePayment = outlined(phone_text::kShowPayment, 36);
    auto* fill = outlined(phone_text::kFillCash, 36);
    payRow->addWidget(_phonePayment, 1);
    payRow->addWidget(fill, 1);
    column->addLayout(payRow);
    auto* saveRow = new QHBoxLayout;
    auto* copy = iconButton(ui_text::kCopyShort);
    auto* clear = iconButton(phone_text::kClearTip);
    _phoneIcons << PhoneIcon{copy, nullptr, QStringLiteral("content_copy")}
                << PhoneIcon{clear, nullptr, QStringLiteral("cleaning_services")};
    _phoneSave = new QPushButton(phone_text::kSave);
    // The same height as the two icon buttons beside it, so the row lines up.
    _phoneSave->setFixedHeight(44);
    saveRow->addWidget(copy);
    saveRow->addWidget(clear);
    saveRow->addWidget(_phoneSave, 1);
    column->addLayout(saveRow);
    // Last: its icon follows the payment fields' state.
    _phoneIcons << PhoneIcon{_phonePayment, nullptr, QStringLiteral("tune")};
    // The click only flips the state in the logic. The panel, this button's label and its icon are
    // set from that state in refreshPhone, so they cannot disagree with each other.
    connect(_phonePayment, &QPushButton::clicked, this,
            [this] { _logic->setPaymentDetailsOpen(!_logic->paymentDetailsOpen()); });
    connect(fill, &QPushButton::clicked, this, [this] { _logic->fillCashExact(); });
    // The notice is inside the check, so it appears only when there was a clipboard to receive the
    // text.
    connect(copy, &QToolButton::clicked, this, [this] {
        if (QClipboard* clipboard = QApplication::clipboard()) {
            clipboard->setText(_logic->draftText());
            TransientNotice::show(this, sales_text::kCopied);
        }
    });
    connect(clear, &QToolButton::clicked, this, [this] { _logic->confirmClearInvoice(); });
    connect(_phoneSave, &QPushButton::clicked, this, [this] { _logic->save(); });
    return card(totals);
}

// Takes every shared widget out of the old arrangement first, then inserts them in the order
// noted. The phone's column must have been built, since its homes and _phoneCartColumn are used in
// both directions.
void CounterSalesPage::moveShared(bool phone) {
    const QList<Home>& from = phone ? _desktopHomes : _phoneHomes;
    const QList<Home>& to = phone ? _phoneHomes : _desktopHomes;
    for (const Home& home : from)
        home.layout->removeWidget(home.widget);
    // Each layout's homes were noted in the order of their places, so each
    // widget lands where it was first put.
    for (const Home& home : to) {
        // Inserting also gives the widget a new parent, the one that holds this layout, which is
        // why a widget can change panels without being made again.
        home.layout->insertWidget(home.index, home.widget);
        if (home.fixedWidth > 0) {
            home.widget->setFixedWidth(home.fixedWidth);
        } else if (home.fixedWidth == 0) {
            // A fixed width set for the desktop is both a minimum and a maximum, so both have to
            // be released; otherwise the field would keep its desktop width in the phone's cell. A
            // negative width reaches neither branch.
            home.widget->setMinimumWidth(0);
            home.widget->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        // A change of parent hides a widget, so it must be shown again. This also shows one that
        // was hidden before the move, so a hidden state has to be set anew afterwards.
        home.widget->show();
    }
    // The cart's lines: in the table's scroll on a desktop, under the quick
    // bar on the phone.
    if (phone) {
        // takeWidget releases the frame from the scroll area's ownership without deleting it; the
        // insert below gives it its new parent. Place 1 counts on the quick bar, which the loop
        // above has just put at 0.
        _cartScroll->takeWidget();
        _phoneCartColumn->insertWidget(1, _cartFrame);
    } else {
        _phoneCartColumn->removeWidget(_cartFrame);
        // The scroll area owns the frame again from here on.
        _cartScroll->setWidget(_cartFrame);
    }
    // Both branches change the frame's parent, which leaves it hidden until this call.
    _cartFrame->show();
}

// Draws every entry anew in the page's current text colour. It runs at a theme change and at the
// end of an icon's change in refreshPhone, so a new name in _phoneIcons shows only after this
// call.
void CounterSalesPage::paintPhoneIcons() {
    const QColor color = palette().text().color();
    for (const PhoneIcon& icon : _phoneIcons) {
        if (icon.button)
            icon.button->setIcon(MaterialIcon::icon(icon.name, color));
        if (icon.action)
            icon.action->setIcon(MaterialIcon::icon(icon.name, color));
    }
}

// Writes the logic's present state into the phone's widgets and changes nothing in the logic, so
// it can be repeated freely.
void CounterSalesPage::refreshPhone() {
    // The phone's labels and buttons are null until the column is built, and _phoneColumn stands
    // for all of them.
    if (!_phoneColumn)
        return;
    namespace st = sales_text;
    // Taken once, so the status, total, change and remaining amount shown together come from one
    // calculation.
    const sales::Totals totals = _logic->totals();
    _phoneTitle->setText(shared_text::kSalesInvoiceNumberPrefix +
                         QString::number(_logic->nextNumber()));
    _pendingButton->setText(
        phone_text::kPending.arg(QString::number(_logic->drafts().drafts().size())));
    _phoneCustomer->setText(_logic->customerText());
    _phoneStatus->setText(totals.status);
    _phoneTotal->setText(money(totals.total));
    // The change to hand back in place of nothing left to pay, as in the
    // desktop's totals.
    const bool change = isAboveCent(totals.change);
    // Title and figure switch on the same flag. With a change of 20.00 the title reads as change
    // and the figure is 20.00; with no change above the limit of isAboveCent, both go back to the
    // remaining amount.
    _phoneRemainingTitle->setText(change ? sales_text::kSumChange : ui_text::kSumRemaining);
    _phoneRemaining->setText(money(change ? totals.change : totals.remaining));
    // Only the text colour of the label's own palette is replaced. Change to hand back is tested
    // first, then an amount still owed, and otherwise the page's text colour is set, so a colour
    // from an earlier refresh does not stay. The local name hides the palette() method, hence
    // this->palette() below.
    QPalette palette = _phoneRemaining->palette();
    palette.setColor(QPalette::WindowText, change ? AppTheme::primary(this)
                                           : isAboveCent(totals.remaining)
                                               ? AppTheme::error()
                                               : this->palette().color(QPalette::WindowText));
    _phoneRemaining->setPalette(palette);
    _phoneCounts->setText(sales_text::kLines.arg(QString::number(_logic->cart().size())) +
                          QStringLiteral("    ") + phone_text::kDiscount + money(totals.discount) +
                          QStringLiteral("    ") + phone_text::kPaid + money(totals.paid));
    // Copied from the desktop's note label, so that label must be brought up to date before this
    // method runs.
    _phoneNote->setText(_note->text());
    const bool open = _logic->paymentDetailsOpen();
    _phoneFinance->setExpanded(open);
    _phonePayment->setText(open ? phone_text::kHidePayment : phone_text::kShowPayment);
    // The last entry is the payment button's, as buildPhoneTotals added it. The name has to change
    // before paintPhoneIcons is called, or the old icon would be drawn.
    _phoneIcons.last().name = open ? QStringLiteral("unfold_less") : QStringLiteral("tune");
    paintPhoneIcons();
    _phoneSave->setText(_logic->saving() ? st::kSaving : phone_text::kSave);
    // Disabled while a save is under way, so a second tap cannot start another from this button.
    _phoneSave->setEnabled(!_logic->saving());
}

}  // namespace wexa
