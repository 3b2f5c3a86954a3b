/*
 * Builds and drives the purchase invoice form: a header with date and supplier, the table of
 * lines, reference and payment fields, and a totals strip. The page owns a PurchaseInvoiceLogic
 * that holds the invoice; typing and clicks call the logic, which reports change bits through
 * onChanged, and the refresh methods copy its state back into the widgets. Each line is edited by
 * a PurchaseRowWidget bound to it by position, and syncRows keeps rows and lines equal in number.
 * When the width crosses the phone limit, arrange discards the rows and has them built in the
 * other form. The callbacks are set only after the widgets exist and are cleared before the page
 * is torn down.
 */
#include "screens/invoices/purchases/purchase_invoice_page.h"

#include "screens/invoices/purchases/purchase_texts.h"
#include "screens/invoices/purchases/widget_purchase_dialogs.h"
#include "screens/invoices/shared/invoice_controls.h"
#include "screens/invoices/shared/invoice_page_parts.h"
#include "screens/invoices/shared/resizable_column_header.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "screens/invoices/shared/unit_box.h"
#include "support/mixed_text.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "support/values.h"
#include "ui/app_theme.h"
#include "ui/elided_label.h"
#include "ui/flow_layout.h"
#include "ui/icons.h"
#include "ui/keyboard_focus.h"
#include "ui/page_keys.h"
#include "ui/py_action_wrap.h"
#include "ui/py_form_grid.h"
#include "ui/py_muted.h"
#include "ui/saving_dialog.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"
#include "ui/wexa_card.h"
#include "ui/wexa_disclosure_panel.h"
#include "ui/wexa_summary_strip.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace wexa {

using purchase::PurchaseLine;
using sales::money;

namespace {

// The line table's heading and five lines (46 high, 7 apart): the room the
// lines keep on the desktop form.
constexpr int kLinesRoom = 38 + 5 * 46 + 4 * 7;

using invoice_controls::button;
using invoice_page::regionCard;

// The button's symbol drawn from the icon font in the theme's text colour:
// the emoji of the labels are missing from the fonts the fields use.
void setSymbol(QPushButton* b, const QString& iconName) {
    // The icon is set only inside this callback, which reads the button's palette each time it
    // runs, so the symbol's colour follows the theme instead of staying at the one it was first
    // drawn with.
    onThemeChange(b, [b, iconName] {
        b->setIcon(MaterialIcon::icon(iconName, b->palette().color(QPalette::ButtonText), 18));
    });
}

using purchase::kQtyCellSpacing;

// A LOT as suppliers print them; a longer one is elided at its end.
const QString kLotSample = QStringLiteral("LOT-2401");

// The quantity, LOT and date fields keep less padding than the theme's
// fields, so a whole quantity and date fit beside the line's other fields at
// a till's width.
void narrowPadding(QLineEdit* field) {
    // The probe in lineFieldNeeds goes through this same function, so a change of padding here
    // reaches the measured column widths as well.
    field->setStyleSheet(QStringLiteral("QLineEdit { padding-left: 4px; padding-right: 4px; }"));
}

// What a line's LOT and date fields need to show a whole LOT and date in the
// theme's font, frame and padding, measured on a field styled as theirs.
purchase::PurchaseFieldNeeds lineFieldNeeds(QWidget* page) {
    // A throwaway field: as a child of the page it inherits the page's font and style, and it is
    // destroyed when the function returns. It has to be polished before its metrics are read,
    // since the theme's style is not applied to a widget that has never been shown.
    QLineEdit probe(page);
    narrowPadding(&probe);
    probe.ensurePolished();
    const QFontMetrics metrics = probe.fontMetrics();
    // Digits can differ in width in a proportional font, so the widest of the ten stands in for
    // every digit of the samples. If 8 is the widest, the date is measured as 8888-88-88 and the
    // quantity as 8888.88.
    QChar digit = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c) {
        if (metrics.horizontalAdvance(QLatin1Char(c)) > metrics.horizontalAdvance(digit))
            digit = QLatin1Char(c);
    }
    const QString date = QString(4, digit) + QLatin1Char('-') + QString(2, digit) +
                         QLatin1Char('-') + QString(2, digit);
    // The most a line is given of one item: four digits and two decimals.
    const QString qty = QString(4, digit) + QLatin1Char('.') + QString(2, digit);
    // The first three widths come from the probe. The unit cell is a combo box and not a text
    // field, so its width has its own source.
    return {.qty = fieldWidthFor(&probe, qty),
            .lot = fieldWidthFor(&probe, kLotSample),
            .date = fieldWidthFor(&probe, date),
            .unit = standardUnitBoxWidth()};
}

// A small square button the keyboard passes over.
QPushButton* mini(const QString& label, const QString& iconName = {}) {
    // With an icon the label is not drawn and becomes the tooltip instead; without one the label
    // is the button's text, as for the minus and plus steps. The button has no parent yet, so the
    // caller must put it in a layout or give it one.
    auto* b = new QPushButton(iconName.isEmpty() ? label : QString());
    b->setProperty("variant", QStringLiteral("outlined"));
    b->setFixedSize(34, 34);
    b->setFocusPolicy(Qt::NoFocus);
    if (!iconName.isEmpty()) {
        b->setToolTip(label);
        setSymbol(b, iconName);
    }
    return b;
}

// A field's caption at the start of its cell in the page's direction: a
// Latin caption ("LOT / BATCH") would otherwise take its own left-to-right
// start and sit at the left of a right-to-left card.
class Caption : public QLabel {
public:
    // The caption has no parent while it is constructed, so the direction read here is the
    // application's default. When a layout puts it into a right-to-left box the direction changes,
    // and changeEvent aligns it again.
    explicit Caption(const QString& text) : QLabel(text) { align(); }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LayoutDirectionChange)
            align();
        QLabel::changeEvent(event);
    }

private:
    void align() {
        // AlignAbsolute makes left and right mean the physical sides. Without it Qt may mirror the
        // two for right-to-left text, and the side chosen here from the layout direction would be
        // turned round once more.
        setAlignment((layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
                     Qt::AlignAbsolute | Qt::AlignVCenter);
    }
};

// Stacks a caption over a field and returns the box without a parent, so the caller has to place
// it. The layout belongs to the box, which makes the box the field's parent from here on.
QWidget* labelled(const QString& label, QWidget* field) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* caption = new Caption(label);
    caption->setStyleSheet(QStringLiteral("font-size:12px;"));
    column->addWidget(caption);
    column->addWidget(field);
    return box;
}

// The item cell's framed box: its text field has no border of its own, so
// the box draws the focus ring while the field has the focus.
class ItemCellFrame : public QFrame {
public:
    // Asks for a repaint only when the state really changes, so repeated focus events cost
    // nothing.
    void setFocused(bool focused) {
        if (_focused == focused)
            return;
        _focused = focused;
        update();
    }

protected:
    // The frame paints itself first and the ring goes over it. The rectangle is drawn in by 0.75,
    // half of the 1.5 wide pen, so the whole stroke falls inside the widget and is not clipped at
    // its edges.
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        if (!_focused)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
    }

private:
    bool _focused = false;
};

// A line counts as filled once it has an item id above 0; text typed in the name alone does not
// count. The quick search compares this number before and after adding to learn whether an item
// was taken.
qsizetype filledLines(const QList<PurchaseLine>& lines) {
    return std::count_if(lines.begin(), lines.end(),
                         [](const PurchaseLine& line) { return line.itemId > 0; });
}

// Setting a field's text moves its cursor to the end and drops its selection and undo steps, even
// when the text is the same. A keystroke can come back here through the logic's change report, so
// equal text is left alone and the user's cursor stays where it was.
void setIfChanged(QLineEdit* field, const QString& value) {
    if (field->text() != value)
        field->setText(value);
}

}  // namespace

// ---------------------------------------------------------------------------
// One line: made once per line and filled in place, so an editor is never
// re-created while it has the focus.

class PurchaseRowWidget : public QWidget {
public:
    // The index given here is the row's line for its whole life. The order matters: the fields are
    // made first, then one of the two layouts places them and so gives them their parent, and wire
    // connects them last.
    PurchaseRowWidget(purchase::PurchaseInvoiceLogic& logic, int index, bool phone)
        : _logic(logic), _index(index) {
        name = new QLineEdit;
        name->setPlaceholderText(phone ? purchase_text::kPhoneItemHint : purchase_text::kItemHint);
        // The object names serve as column keys: lineField looks a field up by its name within the
        // row, and moveAlongColumn uses the focused field's name to find the same column in
        // another line. Renaming one here breaks those lookups, and each name must stay unique
        // within a row.
        name->setObjectName(QStringLiteral("name"));
        search = mini(QStringLiteral("🔎"), QStringLiteral("search"));
        edit = mini(QStringLiteral("✏️"), QStringLiteral("edit"));
        qty = invoiceNumberField({}, phone ? 0 : 80);
        qty->setObjectName(QStringLiteral("qty"));
        minus = mini(QStringLiteral("−"));
        plus = mini(QStringLiteral("+"));
        unit = new UnitBox;
        lot = new QLineEdit;
        lot->setPlaceholderText(QStringLiteral("LOT"));
        lot->setObjectName(QStringLiteral("lot"));
        mfg = new QLineEdit;
        mfg->setObjectName(QStringLiteral("mfg"));
        expiry = new QLineEdit;
        expiry->setObjectName(QStringLiteral("expiry"));
        // Dates run left to right even in the right-to-left page; otherwise the parts of
        // YYYY-MM-DD could be shown in another order than they are typed.
        for (QLineEdit* date : {mfg, expiry}) {
            date->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
            date->setLayoutDirection(Qt::LeftToRight);
        }
        for (QLineEdit* field : {qty, lot, mfg, expiry})
            narrowPadding(field);
        // A long name, LOT or date shows its start while the line is not
        // worked in.
        for (QLineEdit* field : {name, lot, mfg, expiry})
            showStartOfText(field);
        price = invoiceNumberField({});
        price->setObjectName(QStringLiteral("price"));
        sale = invoiceNumberField({});
        sale->setObjectName(QStringLiteral("sale"));
        total = new QLabel;
        total->setAlignment(Qt::AlignCenter);
        total->setStyleSheet(QStringLiteral("font-weight:bold;"));
        remove = mini(QStringLiteral("🗑"), QStringLiteral("delete"));
        phone ? layPhone() : layDesktop();
        wire();
    }

    // Copies the logic's line into the widgets. The index must be within the logic's lines, which
    // is why syncRows drops surplus rows before it fills the others. The item name is skipped
    // while its field has the focus, so a refresh in the middle of typing does not replace the
    // user's text.
    void fill() {
        const PurchaseLine& line = _logic.lines()[_index];
        if (!name->hasFocus())
            setIfChanged(name, line.nameText);
        setIfChanged(qty, line.qtyText);
        setIfChanged(price, line.priceText);
        setIfChanged(sale, line.salePriceText);
        setIfChanged(lot, line.lotText);
        setIfChanged(mfg, line.mfgDateText);
        setIfChanged(expiry, line.expiryText);
        sale->setEnabled(line.salePriceEditable);
        // LOT and both dates go together: for a line that keeps no lot all three are disabled and
        // explain it in a tooltip. moveAlongColumn relies on that disabled state to pass over such
        // lines.
        const bool lotKept = line.keepsLot();
        for (QLineEdit* field : {lot, mfg, expiry}) {
            field->setEnabled(lotKept);
            field->setToolTip(lotKept ? QString() : purchase_text::kLotNotKeptTip);
        }
        // Editing needs both an item on the line and the user's permission, so a line with only
        // typed text shows no edit button.
        edit->setVisible(line.itemId > 0 && _logic.mayEditItems());
        const QList<InvoiceUnitOption> units = line.offeredUnits();
        // A fingerprint of what the unit list was built from: item id, unit code and number of
        // units. Item 12 in a unit coded BOX with three units on offer gives "12BOX3". While it
        // stays the same, the box is not cleared and filled again on each refresh.
        const QString key =
            QString::number(line.itemId) + line.unitCode + QString::number(units.size());
        if (key != _unitKey) {
            _unitKey = key;
            // Clearing and refilling moves the current index several times; the blocker keeps
            // those steps from being signalled as changes.
            const QSignalBlocker block(unit);
            unit->clear();
            // When the line's unit code is not among the offered units, the first one is shown.
            int shown = 0;
            for (int i = 0; i < units.size(); ++i) {
                unit->addItem(units[i].label, units[i].code);
                if (units[i].code == line.unitCode)
                    shown = i;
            }
            unit->setCurrentIndex(shown);
        }
        refreshTotal();
    }
    // Split from fill so that a change of totals alone can update the amount without touching the
    // line's editors.
    void refreshTotal() { total->setText(money(_logic.lines()[_index].total())); }

    void setColumns(const purchase::PurchaseColumns& columns, int itemWidth) {
        // Only the desktop form has an item box. In the phone form the grid sets the widths, so
        // the column measures do not apply.
        if (itemBox == nullptr)
            return;
        itemBox->setFixedWidth(itemWidth);
        qtyBox->setFixedWidth(columns.qty);
        for (QPushButton* step : {minus, plus}) {
            // A step width of 0 means there is no room for the minus and plus buttons: they are
            // hidden and the quantity field takes the whole cell. Otherwise the field gives up
            // both steps and both gaps: in a cell of 120 with steps of 28 and gaps of, say, 4, it
            // keeps 120 - 56 - 8 = 56.
            step->setVisible(columns.step > 0);
            step->setFixedWidth(std::max(columns.step, 1));
        }
        // The field takes what its steps and the room beside them leave.
        qty->setFixedWidth(columns.step > 0 ? columns.qty - 2 * columns.step - 2 * kQtyCellSpacing
                                            : columns.qty);
        unit->setFixedWidth(columns.unit);
        lot->setFixedWidth(columns.lot);
        mfg->setFixedWidth(columns.date);
        expiry->setFixedWidth(columns.date);
        price->setFixedWidth(columns.price);
        sale->setFixedWidth(columns.price);
        total->setFixedWidth(columns.total);
        remove->setFixedWidth(columns.remove);
        layout()->setSpacing(columns.spacing);
    }

    // These are public because the page reaches into a row directly, to chain the Tab order
    // through its fields and to focus its quantity.
    QLineEdit* name;
    QPushButton* search;
    QPushButton* edit;
    QLineEdit* qty;
    QPushButton* minus;
    QPushButton* plus;
    UnitBox* unit;
    QLineEdit* lot;
    QLineEdit* mfg;
    QLineEdit* expiry;
    QLineEdit* price;
    QLineEdit* sale;
    QLabel* total;
    QPushButton* remove;
    // Both boxes stay null in the phone form. The test of itemBox for null is how setColumns and
    // eventFilter tell the two forms apart.
    ItemCellFrame* itemBox = nullptr;
    QWidget* qtyBox = nullptr;

private:
    // The desktop form: one horizontal line of fixed-width cells under the shared column titles.
    // Its side margins and its spacing match those of buildLinesHeader, so that titles and cells
    // line up.
    void layDesktop() {
        auto* row = new QHBoxLayout(this);
        // The framed item cell is the line's tallest control: the margins
        // above and below leave it whole inside the line's 46 px.
        row->setContentsMargins(4, 1, 4, 1);
        row->setSpacing(10);
        itemBox = new ItemCellFrame;
        itemBox->setFrameShape(QFrame::StyledPanel);
        itemBox->setFixedWidth(static_cast<int>(_logic.itemColumnWidth()));
        auto* itemRow = new QHBoxLayout(itemBox);
        itemRow->setContentsMargins(2, 1, 2, 1);
        // The surrounding ItemCellFrame draws the border for the name and its two buttons
        // together, so the field gives up its own.
        name->setFrame(false);
        itemRow->addWidget(name, 1);
        itemRow->addWidget(search);
        itemRow->addWidget(edit);
        qtyBox = new QWidget;
        auto* qtyRow = new QHBoxLayout(qtyBox);
        qtyRow->setContentsMargins(0, 0, 0, 0);
        qtyRow->setSpacing(kQtyCellSpacing);
        qtyRow->addWidget(minus);
        qtyRow->addWidget(qty, 1);
        qtyRow->addWidget(plus);
        row->addWidget(itemBox);
        // The order of these cells has to match both the titles in buildLinesHeader and the list
        // of widths in fitLineColumns. Moving a cell in one place only would put it under another
        // column's title and width.
        for (QWidget* w : std::initializer_list<QWidget*>{qtyBox, unit, lot, mfg, expiry, price,
                                                          sale, total, remove})
            row->addWidget(w);
        // Takes the room left over, so the fixed-width cells stay packed at the start of the line
        // instead of spreading out.
        row->addStretch();
        // Starting widths only; syncRows ends with fitLineColumns, which replaces them with widths
        // that fit the visible area.
        setColumns(purchase::purchaseColumns(false), static_cast<int>(_logic.itemColumnWidth()));
        setMinimumHeight(46);
        setMaximumHeight(54);
    }

    // The phone form: a card with the item and its buttons on top, the other fields in a grid of
    // two columns, and the total below. It leaves itemBox and qtyBox null.
    void layPhone() {
        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        auto* top = new QHBoxLayout;
        top->addWidget(labelled(purchase_text::kColumnItem, name), 1);
        top->addWidget(search, 0, Qt::AlignBottom);
        top->addWidget(edit, 0, Qt::AlignBottom);
        top->addWidget(remove, 0, Qt::AlignBottom);
        column->addLayout(top);
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(8);
        const QList<QWidget*> fields{labelled(shared_text::kQuantity, qty),
                                     labelled(shared_text::kPurchaseUnit, unit),
                                     labelled(QStringLiteral("LOT / BATCH"), lot),
                                     labelled(purchase_text::kColumnMfg, mfg),
                                     labelled(purchase_text::kColumnExpiry, expiry),
                                     labelled(shared_text::kPurchasePrice, price),
                                     labelled(shared_text::kSalePrice, sale)};
        // Fields fill the grid two to a row: index 0 goes to row 0, column 0, index 3 to row 1,
        // column 1, and the seventh, index 6, stands alone at the start of row 3.
        for (int i = 0; i < fields.size(); ++i)
            grid->addWidget(fields[i], i / 2, i % 2);
        column->addLayout(grid);
        auto* totalRow = new QHBoxLayout;
        totalRow->addWidget(new QLabel(shared_text::kTotal));
        totalRow->addWidget(total, 1);
        column->addLayout(totalRow);
        // The narrow line has no step buttons: they are in no layout, so the
        // line owns them itself or nothing ever deletes them.
        for (QPushButton* step : {minus, plus}) {
            step->setParent(this);
            step->hide();
        }
        auto* inner = new QWidget;
        // Until now the nested layouts belonged to no widget. Setting the column here makes inner
        // the parent of all the widgets placed in them.
        inner->setLayout(column);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(regionCard(inner));
    }

    // Connects the editors to the logic. The handlers report user actions only: textEdited and
    // activated are not emitted when code sets a text or an index, so fill does not send the
    // logic's own values back to it.
    void wire() {
        const int i = _index;
        auto& logic = _logic;
        connect(name, &QLineEdit::textEdited, this,
                [&logic, i](const QString& t) { logic.setLineName(i, t); });
        // Enter opens the item dialog with the text typed so far, while the search button opens it
        // without any.
        connect(name, &QLineEdit::returnPressed, this,
                [&logic, i, this] { logic.openItemDialogForRow(i, name->text()); });
        name->installEventFilter(this);
        connect(search, &QPushButton::clicked, this,
                [&logic, i] { logic.openItemDialogForRow(i); });
        connect(edit, &QPushButton::clicked, this, [&logic, i] { logic.editItem(i); });
        connect(minus, &QPushButton::clicked, this, [&logic, i] { logic.stepQuantity(i, -1); });
        connect(plus, &QPushButton::clicked, this, [&logic, i] { logic.stepQuantity(i, +1); });
        connect(remove, &QPushButton::clicked, this, [&logic, i] { logic.deleteRow(i); });
        connect(qty, &QLineEdit::textEdited, this,
                [&logic, i](const QString& t) { logic.setLineQuantity(i, t); });
        connect(price, &QLineEdit::textEdited, this,
                [&logic, i](const QString& t) { logic.setLinePrice(i, t); });
        connect(sale, &QLineEdit::textEdited, this,
                [&logic, i](const QString& t) { logic.setLineSalePrice(i, t); });
        connect(lot, &QLineEdit::textEdited, this,
                [&logic, i](const QString& t) { logic.setLineLot(i, t); });
        connect(mfg, &QLineEdit::textEdited, this,
                [&logic, i](const QString& t) { logic.setLineMfgDate(i, t); });
        connect(expiry, &QLineEdit::textEdited, this,
                [&logic, i](const QString& t) { logic.setLineExpiry(i, t); });
        // The choice is an index into the box; the unit code stored with that entry in fill is
        // what the logic is given.
        connect(unit, &QComboBox::activated, this, [&logic, i, this](int choice) {
            logic.changeLineUnit(i, unit->itemData(choice).toString());
        });
    }

    // Watches the name field only. Gaining the focus makes this the logic's active row, and on the
    // desktop both gaining and losing it switch the frame's ring. The event is always passed on,
    // so the field still handles its focus itself.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == name && event->type() == QEvent::FocusIn)
            _logic.setActiveRow(_index);
        if (object == name && itemBox != nullptr &&
            (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            itemBox->setFocused(event->type() == QEvent::FocusIn);
        return QWidget::eventFilter(object, event);
    }

    purchase::PurchaseInvoiceLogic& _logic;
    int _index;
    // The fingerprint of the units now in the box. It starts empty, and since a real key holds at
    // least two numbers, the first fill always builds the list.
    QString _unitKey;
};

// ---------------------------------------------------------------------------

PurchaseInvoicePage::PurchaseInvoicePage(const AppUser& user, purchase::PurchaseDialogs* dialogs,
                                         std::optional<qint64> initialSupplierId,
                                         const QString& initialSupplierName, QWidget* parent)
    : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    // The logic has to exist before the widgets are built: the lines header is handed a pointer to
    // it, and the bank box asks it whether accounts may be added.
    _logic = std::make_unique<purchase::PurchaseInvoiceLogic>(
        user, invoice_page::givenOrOwnDialogs<WidgetPurchaseDialogs>(dialogs, _ownDialogs, this),
        initialSupplierId, initialSupplierName);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    column->addWidget(buildHeader());
    column->addWidget(buildLineCard(), 1);
    // buildBottom also creates the totals strip but does not place it. It must therefore run
    // before the foot is put together below, where the strip is added outside the scrolled
    // content.
    column->addWidget(buildBottom());
    const invoice_page::PageScroll page = invoice_page::scrollingPage(this);
    _scroll = page.scroll;
    _scroll->setWidget(content);
    // The totals and the save button stay in view under the lines, however
    // low the window: the header, the lines and the payment data scroll.
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(8, 0, 8, 8);
    foot->addWidget(_summary);
    page.column->addLayout(foot);

    // The callbacks are set once all widgets exist, since a change report goes straight into the
    // refresh methods. They capture this page, so the destructor has to clear them.
    _logic->onChanged = [this](int changes) { onChanged(changes); };
    _logic->onNotice = [this](const QString& notice) {
        TransientNotice::show(noticeHost(this), notice);
    };
    _logic->onFocusItemSearch = [this] {
        // A save ending while another tab of the module is shown leaves the
        // focus where the user now is.
        if (!isVisible())
            return;
        _quick->setFocus(Qt::ShortcutFocusReason);
        _quick->selectAll();
        _scroll->ensureWidgetVisible(_quick, 0, 8);
        // Back to the start of the lines: the next item goes into an item
        // cell, which a Tab along a line to its dates has scrolled away.
        QScrollBar* across = _linesScroll->horizontalScrollBar();
        // The scroll area runs left to right, so its maximum is the right end, where the
        // right-to-left lines begin with their item cell.
        across->setValue(across->maximum());
    };
    // Lets the page's eventFilter see the visible area change size or style and fit the columns
    // again.
    _linesScroll->viewport()->installEventFilter(this);
    markWorkingField(_quick);
    declareKeys();
    // Chooses the form and builds the first rows before the data is loaded. The refreshes after
    // reload are called outright because what the logic took on before onChanged was set, such as
    // the initial supplier, was never reported.
    arrange();
    _logic->reload();
    refreshFields();
    refreshSupplier();
    refreshAccounts();
    refreshTotals();
    syncRows();
    _quick->setFocus();
}

PurchaseInvoicePage::~PurchaseInvoicePage() {
    // The logic's callbacks point at this page, so they are dropped before the members and child
    // widgets start to go. A report arriving later would otherwise reach widgets that no longer
    // exist.
    _logic->onChanged = nullptr;
    _logic->onNotice = nullptr;
    _logic->onFocusItemSearch = nullptr;
}

// Builds the date and supplier block. The title, balance and last invoice stay empty here and are
// filled by refreshAccounts and refreshSupplier, while the supplier's hint and the picker's symbol
// are set by arrange.
QWidget* PurchaseInvoicePage::buildHeader() {
    _title = new QLabel;
    QFont font = _title->font();
    font.setPixelSize(18);
    font.setWeight(QFont::ExtraBold);
    _title->setFont(font);
    _date = new QLineEdit;
    _date->setPlaceholderText(QStringLiteral("yyyy-MM-dd"));
    _date->setLayoutDirection(Qt::LeftToRight);
    _date->setFixedWidth(132);
    _supplier = new QLineEdit;
    _supplier->setReadOnly(true);
    _supplier->setFixedWidth(320);
    // The supplier is chosen and not typed, so Tab passes over the field. A click on it is caught
    // by the page's eventFilter and opens the picker.
    _supplier->setFocusPolicy(Qt::ClickFocus);
    _supplier->installEventFilter(this);
    _pickSupplier = button(QStringLiteral("F4"));
    _pickSupplier->setFocusPolicy(Qt::NoFocus);
    // Drawn again in the new theme's colour, or it fades into the light one.
    onThemeChange(this, [this] { refreshPickSupplierIcon(); });
    _clearSupplier = button(purchase_text::kClearMark);
    _clearSupplier->setFocusPolicy(Qt::NoFocus);
    // The plus drawn from the icon font: the emoji's own grey reads as disabled.
    _addSupplier = button({});
    setSymbol(_addSupplier, QStringLiteral("add"));
    _balance = new PyMuted({});
    _lastInvoice = new PyMuted({});
    connect(_date, &QLineEdit::textEdited, this, [this](const QString& t) { _logic->setDate(t); });
    connect(_pickSupplier, &QPushButton::clicked, this, [this] { _logic->pickSupplier(); });
    connect(_clearSupplier, &QPushButton::clicked, this, [this] { _logic->clearSupplier(); });
    connect(_addSupplier, &QPushButton::clicked, this, [this] { _logic->addSupplier(); });

    auto* box = new QWidget;
    auto* wrap = new PyActionWrap(box, FlowLayout::RunAlignment::Start, 8, 6);
    wrap->addWidget(_title);
    wrap->addWidget(labelled(shared_text::kDate, _date));
    wrap->addWidget(labelled(shared_text::kSupplier, _supplier));
    wrap->addWidget(_pickSupplier);
    wrap->addWidget(_clearSupplier);
    wrap->addWidget(_addSupplier);
    wrap->addWidget(_balance);
    wrap->addWidget(_lastInvoice);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wrap);
    return regionCard(box, 8);
}

// Builds the quick search row and the scrolled table beneath it. The column titles sit inside the
// scrolled box, so they move sideways together with the lines.
QWidget* PurchaseInvoicePage::buildLineCard() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* quickRow = new QHBoxLayout;
    _quick = new QLineEdit;
    _quick->setClearButtonEnabled(true);
    _addLine = button(purchase_text::kAddLine);
    setSymbol(_addLine, QStringLiteral("add"));
    quickRow->addWidget(_quick, 1);
    quickRow->addWidget(_addLine);
    column->addLayout(quickRow);
    connect(_quick, &QLineEdit::textEdited, this,
            [this](const QString& t) { _logic->setQuickSearch(t); });
    connect(_quick, &QLineEdit::returnPressed, this, [this] {
        // Hands over the field's present text before adding, since a text set by code emits no
        // textEdited and would not have been reported on its own.
        _logic->setQuickSearch(_quick->text());
        // An item taken fills an empty line: its quantity is what the person
        // types next, so the keyboard goes there.
        const qsizetype filled = filledLines(_logic->lines());
        _logic->quickAddItem();
        // A higher count means an item landed in a line, and the logic's active row is taken as
        // that line. When the count has not grown, the focus is not moved from here.
        if (filledLines(_logic->lines()) > filled)
            focusLineQuantity(_logic->activeRow());
    });
    connect(_addLine, &QPushButton::clicked, this, [this] { _logic->addRow(); });

    _tableHeader = buildLinesHeader();

    _linesBox = new QWidget;
    auto* linesColumn = new QVBoxLayout(_linesBox);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    linesColumn->setSpacing(0);
    linesColumn->addWidget(_tableHeader);
    _linesLayout = new QVBoxLayout;
    // This gap and the 46 high rows are counted in kLinesRoom, so a change to either belongs there
    // too.
    _linesLayout->setSpacing(7);
    linesColumn->addLayout(_linesLayout);
    _noLines = new PyMuted({});
    _noLines->setText(purchase_text::kNoLinesCard);
    linesColumn->addWidget(_noLines);
    linesColumn->addStretch();
    _linesScroll = new QScrollArea;
    // The scroll itself runs left to right, its lines right to left: Qt's
    // scroll areas bring a focused field into view by its left-to-right
    // place, so in a right-to-left area Tab would scroll away from the field.
    // The start of the lines (their right end) is kept in view until the
    // user scrolls away from it.
    _linesScroll->setLayoutDirection(Qt::LeftToRight);
    // Set explicitly because the box would otherwise take the left-to-right direction of its
    // scroll area.
    _linesBox->setLayoutDirection(Qt::RightToLeft);
    QScrollBar* across = _linesScroll->horizontalScrollBar();
    // Remembers whether the view rests at the right end. With the bar at 200 of 200 and lines that
    // grow until the maximum is 320, the value has not moved yet, so the flag is still true and
    // the bar follows to 320. A user who had scrolled to 150 stays at 150.
    connect(across, &QScrollBar::valueChanged, this,
            [this, across](int value) { _linesAtStart = value >= across->maximum(); });
    connect(across, &QScrollBar::rangeChanged, this, [this, across](int, int maximum) {
        if (_linesAtStart)
            across->setValue(maximum);
    });
    // The box fills the visible area but never goes below its minimum width. fitLineColumns sets
    // that minimum, and it is what brings up the bar across when the columns need more room.
    _linesScroll->setWidgetResizable(true);
    _linesScroll->setFrameShape(QFrame::NoFrame);
    _linesScroll->setFocusPolicy(Qt::NoFocus);
    _linesScroll->setWidget(_linesBox);
    _linesScroll->setMinimumHeight(kLinesRoom);
    // The page's filter on the whole application sees the lines' resizes:
    // the columns follow the room the lines have.
    column->addWidget(_linesScroll, 1);
    return regionCard(box);
}

// The lines' column titles; the item's can be dragged wider or narrower.
QWidget* PurchaseInvoicePage::buildLinesHeader() {
    // Margins and spacing repeat those of a desktop line. The item title is kept apart from the
    // others because it can be resized; the remaining titles go into _headerCells in column order.
    auto* tableHeader = new QWidget;
    auto* heads = new QHBoxLayout(tableHeader);
    heads->setContentsMargins(4, 0, 4, 0);
    heads->setSpacing(10);
    _itemHeader = itemColumnHeader(purchase_text::kColumnItem, _logic.get(), 160, 560,
                                   [this] { showItemColumnWidth(); });
    heads->addWidget(_itemHeader);
    for (const QString& title :
         {shared_text::kQuantity, shared_text::kUnit, QStringLiteral("LOT / BATCH"),
          purchase_text::kColumnMfg, purchase_text::kColumnExpiry, shared_text::kPurchasePrice,
          shared_text::kSalePrice, shared_text::kTotal, ui_text::kDelete}) {
        auto* label = new Caption(title);
        label->setStyleSheet(QStringLiteral("font-weight:bold;"));
        heads->addWidget(label);
        // fitLineColumns gives these labels their widths by position, so a title added or moved
        // here needs the same change in its list.
        _headerCells << label;
    }
    heads->addStretch();
    // The same 38 that kLinesRoom counts for the heading.
    tableHeader->setFixedHeight(38);
    return tableHeader;
}

QWidget* PurchaseInvoicePage::buildBottom() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(buildMatchingCard());
    column->addWidget(buildPaymentDetails());
    // Only creates the strip and its buttons. The constructor places it in the foot, where it does
    // not scroll with this box.
    buildSummaryStrip();
    return box;
}

// The supplier's reference and the notes.
QWidget* PurchaseInvoicePage::buildMatchingCard() {
    auto* matching = new QWidget;
    auto* matchingColumn = new QVBoxLayout(matching);
    matchingColumn->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(purchase_text::kMatchingCard);
    heading->setStyleSheet(QStringLiteral("font-weight:800;"));
    _reference = new QLineEdit;
    _reference->setPlaceholderText(purchase_text::kReferenceHint);
    _notes = new QPlainTextEdit;
    _notes->setPlaceholderText(purchase_text::kNotesHint);
    // A plain text editor would otherwise take Tab as a character, and the keyboard could not go
    // on from the notes to the next field.
    _notes->setTabChangesFocus(true);
    _notes->setFixedHeight(64);
    auto* fields = new QHBoxLayout;
    fields->addWidget(labelled(purchase_text::kReferenceLabel, _reference), 1);
    fields->addWidget(labelled(purchase_text::kNotesLabel, _notes), 1);
    matchingColumn->addWidget(heading);
    matchingColumn->addLayout(fields);
    connect(_reference, &QLineEdit::textEdited, this,
            [this](const QString& t) { _logic->setReference(t); });
    connect(_reference, &QLineEdit::returnPressed, this,
            [this] { _notes->setFocus(Qt::TabFocusReason); });
    // Unlike textEdited, textChanged is also emitted when code sets the text. refreshFields
    // therefore blocks this signal while it writes the notes.
    connect(_notes, &QPlainTextEdit::textChanged, this,
            [this] { _logic->setNotes(_notes->toPlainText()); });
    return regionCard(matching);
}

// Discount, tax, the paid amounts and the bank account, behind the details
// button.
QWidget* PurchaseInvoicePage::buildPaymentDetails() {
    _discount = invoiceNumberField(QStringLiteral("0"));
    _tax = invoiceNumberField(QStringLiteral("0"));
    _cash = invoiceNumberField(QStringLiteral("0"));
    _bank = invoiceNumberField(QStringLiteral("0"));
    connect(_discount, &QLineEdit::textEdited, this,
            [this](const QString& t) { _logic->setDiscount(t); });
    connect(_tax, &QLineEdit::textEdited, this, [this](const QString& t) { _logic->setTax(t); });
    connect(_cash, &QLineEdit::textEdited, this, [this](const QString& t) { _logic->setCash(t); });
    connect(_bank, &QLineEdit::textEdited, this, [this](const QString& t) { _logic->setBank(t); });
    _bankAccount = new QComboBox;
    _bankAccount->setPlaceholderText(purchase_text::kBankAccountHint);
    // Each entry carries its account id as data, put there by refreshAccounts, so the logic is
    // given the id and not the position.
    connect(_bankAccount, &QComboBox::activated, this, [this](int index) {
        _logic->selectBankAccount(_bankAccount->itemData(index).toLongLong());
    });
    _cashNote = new PyMuted({});
    // Places _bankAccount and _cashNote, so both must have been created before this call.
    QWidget* bankBox = buildBankBox();
    QList<QWidget*> grid;
    // The captions are left empty here and collected in this order: discount, tax, cash, bank.
    // arrange writes its texts by position, so its lists must keep the same order.
    for (QLineEdit* field : {_discount, _tax, _cash, _bank}) {
        auto* caption = new QLabel;
        _paymentLabels << caption;
        auto* holder = new QWidget;
        auto* holderColumn = new QVBoxLayout(holder);
        holderColumn->setContentsMargins(0, 0, 0, 0);
        holderColumn->setSpacing(2);
        holderColumn->addWidget(caption);
        holderColumn->addWidget(field);
        grid << holder;
    }
    grid << bankBox;
    _fillCash = button({});
    _fillBank = button({});
    connect(_fillCash, &QPushButton::clicked, this, [this] { _logic->fillCashExact(); });
    connect(_fillBank, &QPushButton::clicked, this, [this] { _logic->fillBankExact(); });
    auto* detailsBox = new QWidget;
    auto* detailsColumn = new QVBoxLayout(detailsBox);
    detailsColumn->setContentsMargins(0, 0, 0, 0);
    detailsColumn->addWidget(new PyFormGrid(grid, 180, 8, 8));
    auto* actions = new PyActionWrap(nullptr, FlowLayout::RunAlignment::Start, 6, 7);
    actions->addWidget(_fillCash);
    actions->addWidget(_fillBank);
    detailsColumn->addWidget(actions);
    // Whether the panel is open is decided by the logic: refreshFields applies paymentDetailsOpen
    // to it each time.
    _details = new WexaDisclosurePanel(regionCard(detailsBox), false);
    connect(_details, &WexaDisclosurePanel::opened, this, [this] { revealPaymentDetails(); });
    return _details;
}

// The bank account field with its add button and the cash box note under it.
QWidget* PurchaseInvoicePage::buildBankBox() {
    auto* bankBox = new QWidget;
    auto* bankColumn = new QVBoxLayout(bankBox);
    bankColumn->setContentsMargins(0, 0, 0, 0);
    auto* bankRow = new QHBoxLayout;
    bankRow->addWidget(labelled(shared_text::kBankAccount, _bankAccount), 1);
    // Without the permission the button is not made at all and _addBankAccount is not set, which
    // syncRows checks before adding it to the Tab order.
    if (_logic->mayAddBankAccount()) {
        auto* add = new QToolButton;
        add->setToolTip(ui_text::kAddBank);
        add->setAccessibleName(ui_text::kAddBank);
        // A Tab stop like the supplier's plus: the mouse is never required.
        add->setFocusPolicy(Qt::StrongFocus);
        onThemeChange(add, [add] {
            add->setIcon(MaterialIcon::icon(QStringLiteral("add_card"),
                                            add->palette().color(QPalette::ButtonText)));
        });
        connect(add, &QToolButton::clicked, this, [this] { _logic->addBankAccount(); });
        bankRow->addWidget(add, 0, Qt::AlignBottom);
        _addBankAccount = add;
    }
    bankColumn->addLayout(bankRow);
    bankColumn->addWidget(_cashNote);
    return bankBox;
}

// The totals strip's buttons and the strip.
void PurchaseInvoicePage::buildSummaryStrip() {
    // The buttons start without text: arrange, refreshFields and refreshSaving set it, since it
    // depends on the form, on whether the details are open and on whether a save is running.
    _detailsButton = button({});
    _newButton = button({});
    _copyButton = button({});
    _saveButton = button({}, true);
    // Changes only the logic's state. The panel and this button's own text follow when the change
    // is reported and refreshFields runs.
    connect(_detailsButton, &QPushButton::clicked, this,
            [this] { _logic->setPaymentDetailsOpen(!_logic->paymentDetailsOpen()); });
    // The form is looked up at the moment of the click, so the same button takes the confirming
    // call on a phone and the direct one on the desktop.
    connect(_newButton, &QPushButton::clicked, this, [this] {
        if (_phone)
            _logic->confirmNewInvoice();
        else
            _logic->newInvoice();
    });
    connect(_copyButton, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(_logic->draftText());
        TransientNotice::show(this, purchase_text::kCopied);
    });
    // The button is not disabled while a save runs, so a second click is turned away here instead
    // of starting another save.
    connect(_saveButton, &QPushButton::clicked, this, [this] {
        if (!_logic->saving())
            _logic->save();
    });
    _summary = new WexaSummaryStrip({}, {_detailsButton, _newButton, _copyButton, _saveButton}, 5);
}

// Finds a field by its object name anywhere inside the row, as the desktop form nests some fields
// in cells. Gives null for an index outside the rows or an unknown name. The pointer should not be
// kept: a change of form replaces the rows.
QLineEdit* PurchaseInvoicePage::lineField(int index, const char* name) const {
    if (index < 0 || index >= _rows.size())
        return nullptr;
    return _rows[index]->findChild<QLineEdit*>(QString::fromLatin1(name));
}

QWidget* PurchaseInvoicePage::lineWidget(int index) const {
    return index >= 0 && index < _rows.size() ? _rows[index] : nullptr;
}

QWidget* PurchaseInvoicePage::linesArea() const {
    return _linesScroll->viewport();
}

// The index follows the order in refreshTotals: 0 is the subtotal, 1 the discount, 2 the tax, 3
// the paid amount, 4 the remainder and 5 the net.
QString PurchaseInvoicePage::summaryText(int index) const {
    return _summary->itemText(index);
}

void PurchaseInvoicePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

// Switches between the phone and desktop forms. It runs on every resize but returns at once while
// the form is unchanged; _arranged lets the very first call through even if _phone already holds
// the right value.
void PurchaseInvoicePage::arrange() {
    const bool phone = isPhoneWidth(width());
    if (_arranged && phone == _phone)
        return;
    _arranged = true;
    _phone = phone;
    _tableHeader->setVisible(!phone);
    _linesScroll->setHorizontalScrollBarPolicy(phone ? Qt::ScrollBarAlwaysOff
                                                     : Qt::ScrollBarAsNeeded);
    _quick->setPlaceholderText(phone ? purchase_text::kPhoneSearchHint
                                     : purchase_text::kQuickSearchHint);
    // The full-width plus of the labels is drawn as the icon font's plus.
    _addLine->setText(
        phone ? QString()
              : purchase_text::kAddLine.mid(purchase_text::kAddLineCompact.size()).trimmed());
    _addLine->setFixedWidth(phone ? 48 : 96);
    _supplier->setPlaceholderText(phone ? purchase_text::kSupplierHintCompact
                                        : purchase_text::kSupplierHint);
    _supplier->setFixedWidth(phone ? 220 : 320);
    _pickSupplier->setText(phone ? QString() : QStringLiteral("F4"));
    refreshPickSupplierIcon();
    _clearSupplier->setVisible(!phone);
    // In the order in which buildPaymentDetails collected the labels: discount, tax, cash, bank.
    const QStringList captions =
        phone ? QStringList{ui_text::kSumDiscount, ui_text::kSumTax, shared_text::kCashMethod,
                            ui_text::kBankTransfer}
              : QStringList{purchase_text::kDiscountAmount, purchase_text::kTaxAmount,
                            purchase_text::kCashPaid, purchase_text::kBankPaid};
    for (int i = 0; i < _paymentLabels.size(); ++i)
        _paymentLabels[i]->setText(captions[i]);
    _fillCash->setText(phone ? ui_text::kFillCash : purchase_text::kFillCash);
    _fillBank->setText(phone ? purchase_text::kPhoneFillBank : purchase_text::kFillBank);
    _newButton->setText(phone ? ui_text::kNew : purchase_text::kNewButton);
    _copyButton->setText(phone ? ui_text::kCopyShort : ui_text::kCopy);
    // The lines take the other form: made afresh, since no editor of them can
    // hold the focus across a change of the window's width.
    for (PurchaseRowWidget* row : _rows)
        row->deleteLater();
    // With the list emptied, syncRows finds no rows and builds one for each line in the new form.
    // The two refreshes after it are needed because the texts of the details and save buttons also
    // depend on _phone.
    _rows.clear();
    syncRows();
    refreshFields();
    refreshSaving();
}

// Only the phone form draws a symbol; on the desktop the button reads F4 and its icon is cleared.
// Called by arrange and on a change of theme.
void PurchaseInvoicePage::refreshPickSupplierIcon() {
    _pickSupplier->setIcon(_phone ? MaterialIcon::icon(QStringLiteral("search"),
                                                       palette().color(QPalette::ButtonText), 18)
                                  : QIcon());
}

// Takes a set of bits, so one report may refresh several parts. Lines come first: refreshTotals
// reads the logic's lines through the rows, and a row whose line was just removed would read past
// the end of the list.
void PurchaseInvoicePage::onChanged(int changes) {
    if (changes & purchase::LinesChanged)
        syncRows();
    if (changes & purchase::TotalsChanged)
        refreshTotals();
    if (changes & (purchase::FieldsChanged | purchase::LinesChanged))
        refreshFields();
    if (changes & purchase::SupplierChanged)
        refreshSupplier();
    // The title shows the invoice number and is written by refreshAccounts, so a new number goes
    // there as well.
    if (changes & (purchase::AccountsChanged | purchase::NumberChanged))
        refreshAccounts();
    if (changes & purchase::SavingChanged)
        refreshSaving();
}

// Brings the rows in step with the logic's lines, fills them, then renews the Tab order and the
// column widths. Rows come and go only at the end, so a row's index always equals its place in
// _rows.
void PurchaseInvoicePage::syncRows() {
    const auto& lines = _logic->lines();
    while (_rows.size() > lines.size()) {
        // Deletion is deferred because the removed row may be the one whose delete button was just
        // clicked, and its signal handler would still be running. Hiding it takes it off the
        // screen meanwhile.
        PurchaseRowWidget* row = _rows.takeLast();
        row->hide();
        row->deleteLater();
    }
    while (_rows.size() < lines.size()) {
        auto* row = new PurchaseRowWidget(*_logic, static_cast<int>(_rows.size()), _phone);
        _linesLayout->addWidget(row);
        _rows << row;
    }
    // Each call puts one widget right after the previous one, so the chain runs from the quick
    // search through the fields of the first line, then the next line. The small buttons take no
    // keyboard focus and are left out. It is rebuilt on every sync, since rows may have been
    // added.
    QWidget* previous = _quick;
    for (PurchaseRowWidget* row : _rows) {
        row->fill();
        for (QWidget* field :
             std::initializer_list<QWidget*>{row->name, row->qty, row->unit, row->lot, row->mfg,
                                             row->expiry, row->price, row->sale}) {
            QWidget::setTabOrder(previous, field);
            previous = field;
        }
    }
    // The add-line button after the last line: a line finished by Tab goes
    // on to a new one by Enter.
    QWidget::setTabOrder(previous, _addLine);
    previous = _addLine;
    // Then the matching fields, and the payment details right after the
    // toggle that opens them, before the strip's other commands.
    QList<QWidget*> bottom{_reference, _notes, _detailsButton, _discount,
                           _tax,       _cash,  _bank,          _bankAccount};
    if (_addBankAccount != nullptr)
        bottom << _addBankAccount;
    bottom << _fillCash << _fillBank << _newButton << _copyButton << _saveButton;
    for (QWidget* stop : bottom) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
    _noLines->setVisible(lines.isEmpty());
    // On a phone the cards are part of the page's one scrolling list.
    _linesScroll->setVerticalScrollBarPolicy(_phone ? Qt::ScrollBarAlwaysOff
                                                    : Qt::ScrollBarAsNeeded);
    // The bar across, shown when the lines are wider than the page, takes
    // its height from the lines' room.
    _linesScroll->setMinimumHeight(
        kLinesRoom + (_phone ? 0 : _linesScroll->horizontalScrollBar()->sizeHint().height()));
    // Measured once the new cards are laid out.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Queued, so it runs after the layouts had their turn. On a phone the area becomes as
            // high as all its cards, which leaves the scrolling to the page. The form is tested
            // again because it may have changed in between, and the call is dropped if the page is
            // gone by then.
            if (_phone)
                _linesScroll->setMinimumHeight(_linesBox->sizeHint().height());
        },
        Qt::QueuedConnection);
    // New rows still have their starting widths and need the ones the titles use.
    fitLineColumns();
}

// Moves the keyboard to a line's quantity with its text selected, so typing replaces it. An index
// outside the rows, such as that of no active row, does nothing.
void PurchaseInvoicePage::focusLineQuantity(int index) {
    if (index < 0 || index >= _rows.size())
        return;
    QLineEdit* qty = _rows[index]->qty;
    qty->setFocus(Qt::TabFocusReason);
    qty->selectAll();
    // Laid out now, so a new line has its place to be scrolled to.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // First the lines' own area scrolls to the field, then the page scrolls to where the field now
    // stands; the other way round, the first movement could undo the second.
    _linesScroll->ensureWidgetVisible(qty, 0, 4);
    _scroll->ensureWidgetVisible(qty, 0, 8);
}

void PurchaseInvoicePage::revealPaymentDetails() {
    // The whole panel when it fits, and its first field in any case.
    _scroll->ensureWidgetVisible(_details, 0, 8);
    // The field's parent is the holder that also contains its caption, so both come into view.
    // Coming last, this call decides the position when the panel is higher than the visible area.
    _scroll->ensureWidgetVisible(_discount->parentWidget(), 0, 8);
}

void PurchaseInvoicePage::showItemColumnWidth() {
    // The header calls this when its width changes. The new item width is read from the logic, and
    // all columns are fitted anew because the others may have to give way.
    fitLineColumns();
}

void PurchaseInvoicePage::fitLineColumns() {
    // The phone cards take the width they get, so a minimum left over from the desktop form has to
    // be lifted or the cards would be wider than the screen.
    if (_phone) {
        _linesBox->setMinimumWidth(0);
        return;
    }
    // The fit depends on three things: the visible width, the item width kept by the logic, and
    // what the fields need in the present theme. The needs are measured on each call, so a change
    // of style is picked up.
    const purchase::PurchaseColumnsFit fit = purchase::fitPurchaseColumns(
        _linesScroll->viewport()->width(), static_cast<int>(_logic->itemColumnWidth()),
        lineFieldNeeds(this));
    const purchase::PurchaseColumns& c = fit.columns;
    // One width for each title after the item. The date width is used twice, for manufacture and
    // expiry, and the price width twice, for purchase and sale.
    const QList<int> widths{c.qty,   c.unit,  c.lot,   c.date,  c.date,
                            c.price, c.price, c.total, c.remove};
    for (int i = 0; i < _headerCells.size(); ++i)
        _headerCells[i]->setFixedWidth(widths.value(i));
    _tableHeader->layout()->setSpacing(c.spacing);
    _itemHeader->setColumnWidth(fit.itemWidth);
    for (PurchaseRowWidget* row : _rows)
        row->setColumns(c, fit.itemWidth);
    // When this is more than the visible width, the box stays wider than the area and the bar
    // across appears.
    _linesBox->setMinimumWidth(fit.linesWidth);
}

// Updates each row's amount and then the strip. Discount and tax are kept by the logic as typed
// text and are turned into numbers here, while the other sums arrive as amounts. The order of the
// entries is what summaryText counts by.
void PurchaseInvoicePage::refreshTotals() {
    for (PurchaseRowWidget* row : _rows)
        row->refreshTotal();
    const auto& l = *_logic;
    _summary->setItems({{purchase_text::kSumSubtotal, money(l.subtotal()), {}},
                        {purchase_text::kSumDiscount, money(sales::num(l.discount())), {}},
                        {purchase_text::kSumTax, money(sales::num(l.tax())), {}},
                        {purchase_text::kSumPaid, money(l.paid()), {}},
                        {purchase_text::kSumRemaining, money(l.remaining()), AppTheme::amber()},
                        {ui_text::kNet, money(l.total()), AppTheme::amber()}});
}

// Copies the logic's texts into the page's fields. It may run while the user types in one of them,
// so only fields whose text differs are written.
void PurchaseInvoicePage::refreshFields() {
    const auto& l = *_logic;
    setIfChanged(_date, l.date());
    setIfChanged(_quick, l.quickSearch());
    setIfChanged(_discount, l.discount());
    setIfChanged(_tax, l.tax());
    setIfChanged(_cash, l.cash());
    setIfChanged(_bank, l.bank());
    setIfChanged(_reference, l.reference());
    // The same care as setIfChanged for a multi-line field: replacing the text would reset the
    // cursor. Signals are blocked because textChanged would hand the text back to setNotes and
    // could start another round of reports.
    if (_notes->toPlainText() != l.notes()) {
        const QSignalBlocker block(_notes);
        _notes->setPlainText(l.notes());
    }
    _details->setExpanded(l.paymentDetailsOpen());
    if (_phone)
        _detailsButton->setText(l.paymentDetailsOpen() ? ui_text::kHidePayment
                                                       : ui_text::kShowPayment);
    else
        _detailsButton->setText(l.paymentDetailsOpen() ? ui_text::kHideDetails
                                                       : ui_text::kShowDetails);
}

// With no supplier chosen, both the balance and the last invoice show a dash; a supplier without
// an earlier invoice date gets a dash for the date only.
void PurchaseInvoicePage::refreshSupplier() {
    const auto& supplier = _logic->selectedSupplier();
    setIfChanged(_supplier, _logic->supplierText());
    _balance->setText(purchase_text::kBalance.arg(
        supplier ? money(sales::num(supplier->value(QStringLiteral("balance"))))
                 : purchase_text::kDash));
    const QString last =
        supplier ? dateText(toText(supplier->value(QStringLiteral("last_invoice_date"))))
                 : QString();
    // Isolated, so the day after the Arabic label keeps its YYYY-MM-DD order.
    _lastInvoice->setText(
        purchase_text::kLastInvoice.arg(last.isEmpty() ? purchase_text::kDash : isolatedRun(last)));
}

void PurchaseInvoicePage::refreshAccounts() {
    _title->setText(purchase_text::kTitle + QString::number(_logic->nextNumber()));
    // Refilling the list moves its current index, and those steps are not the user's choice.
    const QSignalBlocker block(_bankAccount);
    _bankAccount->clear();
    // Stays at -1 when no listed account is the selected one; the box then shows its placeholder
    // and not the first account.
    int shown = -1;
    for (const PaymentAccountOption& account : _logic->bankAccounts()) {
        if (_logic->selectedBankAccountId() == account.accountId)
            shown = _bankAccount->count();
        _bankAccount->addItem(account.name, account.accountId);
    }
    _bankAccount->setCurrentIndex(shown);
    // A missing cash box and one without a name are treated alike: both show the general cash box
    // name.
    const auto& cashbox = _logic->cashbox();
    _cashNote->setText(ui_text::kCashboxPrefix + (cashbox && !cashbox->name.isEmpty()
                                                      ? cashbox->name
                                                      : shared_text::kCashBoxName));
}

void PurchaseInvoicePage::refreshSaving() {
    const bool saving = _logic->saving();
    _saveButton->setText(saving
                             ? purchase_text::kSaving
                             : (_phone ? purchase_text::kPhoneSave : purchase_text::kSaveButton));
}

// Declares the page's keys: those of purchaseKeys are handed to the logic's handleKey, and the
// arrows are handled by the page itself.
void PurchaseInvoicePage::declareKeys() {
    PageKeys keys;
    keys.tabStaysInPage = true;
    keys.keysBackToWorkingField = true;
    // The action is copied into the handler, because the binding is a loop variable that is gone
    // by the time a key is pressed.
    for (const purchase::PurchaseKeyBinding& binding : purchase::purchaseKeys())
        keys.keys << PageKey{binding.key, binding.ctrl,
                             [this, action = binding.action] { return _logic->handleKey(action); }};
    // Up and Down go along the lines, in the same column.
    keys.keys << PageKey{Qt::Key_Up, false, [this] { return moveAlongColumn(-1); }, _linesBox}
              << PageKey{Qt::Key_Down, false, [this] { return moveAlongColumn(+1); }, _linesBox};
    declarePageKeys(this, std::move(keys));
}

// Moves the focus to the same column of another line; step is -1 for up and +1 for down. Returns
// false when the focus is not in a named text field of a line, and true otherwise, even when there
// is no line to go to.
bool PurchaseInvoicePage::moveAlongColumn(int step) {
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (field == nullptr || field->objectName().isEmpty())
        return false;
    // Keeps the bytes alive while constData is used in both loops.
    const QByteArray column = field->objectName().toLatin1();
    int row = 0;
    // Compares the widget itself and not just its name, since every row has a field of that name.
    // A field outside the rows matches none, and the search ends at the row count.
    while (row < _rows.size() && lineField(row, column.constData()) != field)
        ++row;
    if (row == _rows.size())
        return false;
    // The nearest line whose field of that column takes the keys (a line
    // that keeps no lot has none); at the first or last line the focus stays.
    for (int next = row + step; next >= 0 && next < _rows.size(); next += step) {
        QLineEdit* target = lineField(next, column.constData());
        if (target != nullptr && target->isEnabled() && target->isVisible()) {
            target->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    return true;
}

// Serves the lines' visible area and the supplier field. The null test is there because the
// supplier's filter is installed in buildHeader, before buildLineCard creates the scroll area, so
// events can arrive in between.
bool PurchaseInvoicePage::eventFilter(QObject* object, QEvent* event) {
    // A new theme may bring other padding to the fields.
    if (_linesScroll != nullptr && object == _linesScroll->viewport() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::StyleChange))
        fitLineColumns();
    // A click on the read-only supplier field acts as the picker button. It waits for the release,
    // and the event stops here and does not reach the field.
    if (object == _supplier && event->type() == QEvent::MouseButtonRelease) {
        _logic->pickSupplier();
        return true;
    }
    return QWidget::eventFilter(object, event);
}

}  // namespace wexa
