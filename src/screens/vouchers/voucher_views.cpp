/*
 * Builds the vouchers page: a form that records a receipt or a payment, and a history list where a
 * voucher can be edited or written off, with one of the two on show at a time. Each view keeps its
 * state in a logic object; input handlers write into it and refresh() carries it back to the
 * widgets. Lists and numbers are read through runInBackground(), and where a newer request can
 * overtake an older one, a generation number drops the late answer. Saving, editing and writing
 * off run directly in the handler. The party, reason and edit dialogs are reached through
 * VoucherDialogs, whose implementation can be replaced.
 */
#include "screens/vouchers/voucher_views.h"

#include "screens/vouchers/voucher_texts.h"
#include "support/background_task.h"
#include "support/errors.h"
#include "support/logging.h"
#include "support/time_text.h"
#include "ui/app_theme.h"
#include "ui/dialogs.h"
#include "ui/feedback.h"
#include "ui/icons.h"
#include "ui/page_frames.h"
#include "ui/shared_views.h"
#include "ui/table_rows.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace wexa {

namespace text = voucher_text;

namespace {

// Green stands for receipts and red for payments, in the form's header and mode buttons and in the
// page's badge alike. Red also colours the date refusal in the edit dialog.
const QColor kGreen(0x2e, 0x7d, 0x32);
const QColor kRed(0xc6, 0x28, 0x28);

// A field with its label above it, one cell of a form grid.
QWidget* labelled(const QString& label, QWidget* field) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* caption = new QLabel(label);
    // The caption is the only label the box itself adds. refresh() depends on that when it looks
    // up the party box's caption with findChild() to rename it.
    caption->setBuddy(field);
    column->addWidget(caption);
    column->addWidget(field);
    return box;
}

// Fonts of the theme are sized in pixels, others in points.
void scaleFont(QFont& font, double factor) {
    // A font sized in points reports a pixel size of -1 and the other way round, so scaling the
    // wrong one would do nothing useful. A 15 pixel font scaled by 1.2 becomes 18 pixels.
    if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * factor));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
}

// Makes the field for the paid amount and the discount. The pattern limits the characters, not the
// form of the number: 12.50 passes, but so do an empty text and 1..2, so whoever reads the text
// still has to parse it.
QLineEdit* amountField() {
    auto* field = new QLineEdit;
    // A validator holds back typed and pasted input only; setText(), as pushFields() uses it, is
    // not checked against the pattern. The field owns the validator.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), field));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The page runs right to left; a number and its dot must still read left to right.
    field->setLayoutDirection(Qt::LeftToRight);
    return field;
}

// Shows the label and keeps the code as item data. Handlers read the code back with itemData(), so
// the labels can be reworded freely.
void fillCodes(QComboBox* box, const QStringList& codes) {
    for (const QString& code : codes)
        box->addItem(voucherCodeLabel(code), code);
}

void selectCode(QComboBox* box, const QString& code) {
    // findData() gives -1 for a code the box does not hold, and the box then stays where it was,
    // which for a freshly filled box is its first entry. Changing the index here does not emit
    // activated, so the form's handlers do not take it for a choice by the user.
    const int index = box->findData(code);
    if (index >= 0 && box->currentIndex() != index)
        box->setCurrentIndex(index);
}

// The picker of a party: a search over every party of the kind, each row its
// name and, under it, its phone; the newest search wins.
class PartyPickerDialog : public QDialog {
public:
    PartyPickerDialog(QWidget* parent, const QString& kind, const QString& title)
        : QDialog(parent), _kind(kind) {
        setWindowTitle(title);
        setLayoutDirection(Qt::RightToLeft);
        resize(520, 480);
        auto* column = new QVBoxLayout(this);
        _field = new QLineEdit;
        _field->setPlaceholderText(text::kPickSearchHint);
        column->addWidget(_field);
        _list = new QListWidget;
        _list->setWordWrap(true);
        column->addWidget(_list, 1);
        _empty = new QLabel(text::kNoResults);
        _empty->setAlignment(Qt::AlignCenter);
        _empty->hide();
        column->addWidget(_empty);
        auto* cancel = new QPushButton(text::kCancel);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        column->addWidget(cancel, 0, Qt::AlignLeading);
        connect(_field, &QLineEdit::textChanged, this, [this] { search(); });
        steerPicker(_field, _list, [this](int row) { take(row); });
        connect(_list, &QListWidget::itemActivated, this,
                [this](QListWidgetItem* item) { take(_list->row(item)); });
        _field->setFocus();
        // The first search runs with the empty field, so the list is filled before anything is
        // typed.
        search();
    }
    // Empty until take() has accepted a row, so it holds a value after an accepted dialog.
    std::optional<Row> picked() const { return _picked; }

private:
    void search() {
        // Every search gets the next number, and its answer counts only while that number is still
        // the latest. If search 2 for "a" answers after search 3 for "ab" was started, its rows
        // are dropped.
        const quint64 generation = ++_generation;
        // Text and kind are copied before the work starts, because the background part must not
        // touch the widgets or the members.
        const QString typed = _field->text();
        const QString kind = _kind;
        runInBackground(
            this,
            [kind, typed]() -> std::optional<Rows> {
                try {
                    return VoucherFormLogic::searchParties(kind, typed);
                } catch (const std::exception&) {
                    // A failure travels back as an empty optional, since an exception has to be
                    // caught where the work runs. An empty Rows, by contrast, means that nothing
                    // matched.
                    return std::nullopt;
                }
            },
            [this, generation](const std::optional<Rows>& rows) {
                // A failed search leaves the previous rows and the list as they were, so both
                // still belong together.
                if (generation != _generation || !rows)
                    return;
                // The rows and the list items are filled in the same order, which lets take() use
                // the list's row number as an index into _rows. Sorting or filtering only one of
                // them would pick the wrong party.
                _rows = *rows;
                _list->clear();
                for (const Row& row : _rows) {
                    QString name = VoucherFormLogic::partyNameOf(row);
                    if (name.isEmpty())
                        name = text::kNoName;
                    const QString extra = VoucherFormLogic::partyExtraOf(row);
                    // One item holds both lines: the name, a line break and the extra text.
                    // Without an extra text there is no break, so the row keeps a single line.
                    _list->addItem(extra.isEmpty() ? name : name + QLatin1Char('\n') + extra);
                }
                if (!_rows.isEmpty())
                    _list->setCurrentRow(0);
                _empty->setVisible(_rows.isEmpty());
            });
    }
    void take(int index) {
        // A list with no current item reports row -1, so a confirmation in an empty list ends here
        // and the dialog stays open.
        if (index < 0 || index >= _rows.size())
            return;
        // The row is stored before accept(), as the caller reads picked() once exec() has
        // returned.
        _picked = _rows.at(index);
        accept();
    }

    QString _kind;
    QLineEdit* _field;
    QListWidget* _list;
    QLabel* _empty;
    Rows _rows;
    quint64 _generation = 0;
    std::optional<Row> _picked;
};

class WidgetVoucherDialogs : public VoucherDialogs {
public:
    // Each dialog of this class blocks in exec() until it is closed and answers with an empty
    // optional when the user cancels, so callers need just one test before they go on.
    std::optional<Row> pickParty(QWidget* parent, const QString& kind,
                                 const QString& title) override {
        PartyPickerDialog dialog(parent, kind, title);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.picked();
    }

    std::optional<QString> askReason(QWidget* parent) override {
        QDialog dialog(parent);
        dialog.setWindowTitle(text::kReasonTitle);
        dialog.setLayoutDirection(Qt::RightToLeft);
        auto* column = new QVBoxLayout(&dialog);
        column->addWidget(new QLabel(text::kReasonLabel));
        auto* field = new QPlainTextEdit;
        field->setPlaceholderText(text::kReasonHint);
        field->setTabChangesFocus(true);
        // Room for four lines of the field's own font plus a fixed margin: with a line spacing of
        // 17 pixels the height is 17 * 4 + 12 = 80.
        field->setFixedHeight(field->fontMetrics().lineSpacing() * 4 + 12);
        column->addWidget(field);
        auto* buttons = new QDialogButtonBox;
        auto* confirm = buttons->addButton(text::kConfirm, QDialogButtonBox::AcceptRole);
        buttons->addButton(text::kCancel, QDialogButtonBox::RejectRole);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        // The box's accepted signal is not connected; the dialog is accepted through this click
        // alone, and a reason of nothing but blanks leaves it open. Capturing the locals by
        // reference works because exec() returns before they go out of scope.
        QObject::connect(confirm, &QPushButton::clicked, &dialog, [&] {
            if (!field->toPlainText().trimmed().isEmpty())
                dialog.accept();
        });
        column->addWidget(buttons);
        fitDialogToWindow(&dialog, 460);
        field->setFocus();
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // Trimmed in the same way as in the check above, so a returned reason is never empty.
        return field->toPlainText().trimmed();
    }

    // Fills the fields from start and, once accepted, reads them back as plain text. Apart from
    // the reason and the date nothing is checked here; amounts are handed over as typed.
    std::optional<VoucherEditForm> editVoucher(QWidget* parent, const QString& title,
                                               const VoucherEditForm& start) override {
        QDialog dialog(parent);
        dialog.setWindowTitle(title);
        dialog.setLayoutDirection(Qt::RightToLeft);
        auto* column = new QVBoxLayout(&dialog);
        auto* note = new QLabel(text::kEditNote);
        note->setWordWrap(true);
        column->addWidget(note);
        auto* inner = new QWidget;
        auto* form = new QFormLayout(inner);
        auto* type = new QComboBox;
        type->addItem(text::kReceiptShort, QStringLiteral("RECEIPT"));
        type->addItem(text::kPaymentShort, QStringLiteral("PAYMENT"));
        // For a type other than these two the box stays on its first entry, RECEIPT.
        selectCode(type, start.voucherType);
        auto* date = new QLineEdit(start.date);
        // Unlike amountField() this pattern lets commas through, so an amount with a thousands
        // separator such as 1,250.00 can be edited. The starting value itself is not filtered.
        const auto amount = [](const QString& value) {
            auto* field = new QLineEdit(value);
            field->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9.,]*")), field));
            field->setLayoutDirection(Qt::LeftToRight);
            return field;
        };
        auto* cash = amount(start.cash);
        auto* bank = amount(start.bank);
        auto* total = amount(start.total);
        auto* discount = amount(start.discount);
        // One method more than the new voucher form offers: an existing voucher can also be MIXED,
        // with both a cash and a bank amount beside it.
        auto* method = new QComboBox;
        method->addItem(text::kCashBox, QStringLiteral("CASH"));
        method->addItem(text::kBank, QStringLiteral("BANK"));
        method->addItem(text::kChequeShort, QStringLiteral("CHEQUE"));
        method->addItem(text::kMixed, QStringLiteral("MIXED"));
        selectCode(method, start.paymentMethod);
        auto* reference = new QLineEdit(start.reference);
        const auto twoLines = [](const QString& value) {
            auto* field = new QPlainTextEdit(value);
            field->setTabChangesFocus(true);
            field->setFixedHeight(field->fontMetrics().lineSpacing() * 2 + 14);
            return field;
        };
        auto* description = twoLines(start.description);
        // Starts empty whatever start holds, so each correction needs a reason typed for it.
        auto* reason = twoLines(QString());
        form->addRow(text::kVoucherType, type);
        form->addRow(text::kColumnDate, date);
        form->addRow(text::kCashShort, cash);
        form->addRow(text::kBank, bank);
        form->addRow(text::kTotal, total);
        form->addRow(text::kSettlementDiscount, discount);
        form->addRow(text::kPaymentMethod, method);
        form->addRow(text::kReference, reference);
        form->addRow(text::kDescription, description);
        form->addRow(text::kEditReason, reason);
        // Only the fields scroll. The refusal text and the buttons are added to the outer column,
        // so they stay in view when the window is too low for the whole form.
        auto* scroll = contentScroll(inner);
        column->addWidget(scroll, 1);
        auto* buttons = new QDialogButtonBox;
        auto* save = buttons->addButton(text::kSaveCorrected, QDialogButtonBox::AcceptRole);
        buttons->addButton(text::kCancel, QDialogButtonBox::RejectRole);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        // Kept hidden until a date is refused, and then shown between the fields and the buttons.
        auto* refusal = new QLabel;
        refusal->setWordWrap(true);
        refusal->setStyleSheet(QStringLiteral("color: %1;").arg(kRed.name()));
        refusal->hide();
        column->addWidget(refusal);
        QObject::connect(save, &QPushButton::clicked, &dialog, [&] {
            // The reason is tested before the date; while it is blank the click has no effect and
            // the dialog remains open.
            if (reason->toPlainText().trimmed().isEmpty())
                return;
            // Carries the date and leaves the other values at their defaults, so editDateRefusal()
            // can judge nothing but the date here. A check on other fields would need them filled
            // in first.
            VoucherEditForm typed;
            typed.date = date->text();
            if (const std::optional<QString> why = VoucherHistoryLogic::editDateRefusal(typed)) {
                refusal->setText(*why);
                refusal->show();
                // The dialog stays open with everything typed still in place, and the cursor goes
                // to the field that has to change.
                date->setFocus();
                return;
            }
            dialog.accept();
        });
        column->addWidget(buttons);
        fitDialogToWindow(&dialog, 720);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // The widgets belong to the dialog, which lives until this function returns, so they can
        // still be read after exec().
        VoucherEditForm values;
        // The code comes from the item data; the visible text is a label and would mean nothing to
        // the logic.
        values.voucherType = type->currentData().toString();
        values.date = date->text();
        values.cash = cash->text();
        values.bank = bank->text();
        values.total = total->text();
        values.discount = discount->text();
        values.paymentMethod = method->currentData().toString();
        values.reference = reference->text();
        values.description = description->toPlainText();
        values.reason = reason->toPlainText().trimmed();
        return values;
    }
};

// The replacement set by install(), or null while the real dialogs are in use.
VoucherDialogs* gDialogs = nullptr;

}  // namespace

// The real dialogs are created at the first call and kept for the rest of the program. The choice
// is made anew on each call, so a replacement takes effect with the next dialog; do not hold on to
// the returned reference.
VoucherDialogs& VoucherDialogs::current() {
    static WidgetVoucherDialogs real;
    return gDialogs ? *gDialogs : real;
}

// The pointer is kept without taking ownership: the object must outlive its use here, and passing
// null brings the real dialogs back.
void VoucherDialogs::install(VoucherDialogs* dialogs) {
    gDialogs = dialogs;
}

// --- the new voucher form

VoucherFormView::VoucherFormView(const AppUser& user, const VoucherPresets& presets,
                                 QWidget* parent)
    : QWidget(parent), _logic(user, presets, QDate::currentDate()) {
    // The order matters: build() creates the widgets, pushFields() writes the starting state into
    // them and refresh() sets what depends on that state. Both later steps use the widgets without
    // testing for null.
    build();
    pushFields();
    refresh();
    // After its first frame the form tells the screen its type.
    QMetaObject::invokeMethod(
        this, [this] { emit voucherTypeChanged(_logic.voucherType); }, Qt::QueuedConnection);
    // Hides the fields behind the spinner until the number and the preset party have been read.
    load();
    // Seen before the focused field, so F2 saves from inside any of them.
    qApp->installEventFilter(this);
}

// The event filter sees the keys of the whole application, so this decides whether F2 is meant for
// this form: it must be visible, in the active window, with no modal dialog open and the focus on
// it or on a widget inside it. With the confirmation open, F2 therefore does not start a second
// save.
bool VoucherFormView::pageKeysActive() const {
    if (!isVisible() || QApplication::activeModalWidget() != nullptr ||
        QApplication::activeWindow() != window())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == this || isAncestorOf(focus));
}

bool VoucherFormView::eventFilter(QObject* watched, QEvent* event) {
    // Qt delivers a key press to the window object as well as to the focused widget; only the
    // delivery to a widget is looked at.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held F2 repeats its key press and must save only once. F2 together with a modifier key
        // is left to whoever else handles it.
        if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier &&
            !key->isAutoRepeat() && pageKeysActive()) {
            save();
            // Returning true ends the event here, so the focused field never receives the F2 that
            // saved.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Creates the widgets and connects them to the logic. Some handlers call refresh(), which uses
// widgets made further down, so a connected field must not be given a text before this method is
// finished.
void VoucherFormView::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The spinner and _content share the outer layout, and refresh() shows one or the other
    // depending on whether the logic is loading.
    _spinner = new BusyIndicator(this, 28);
    outer->addWidget(_spinner, 0, Qt::AlignCenter);
    _content = new QWidget;
    auto* column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    outer->addWidget(_content, 1);

    auto* modeCard = new WexaCard;
    _header = new QLabel;
    QFont headerFont = _header->font();
    headerFont.setBold(true);
    scaleFont(headerFont, 1.15);
    _header->setFont(headerFont);
    _header->setWordWrap(true);
    modeCard->body()->addWidget(_header);
    _receiptMode = new QPushButton(text::kReceiptMode);
    _paymentMode = new QPushButton(text::kPaymentMode);
    for (QPushButton* button : {_receiptMode, _paymentMode}) {
        button->setMinimumHeight(48);
        QFont font = button->font();
        font.setBold(true);
        scaleFont(font, 1.2);
        button->setFont(font);
        clickOnEnter(button);
    }
    _receiptMode->setObjectName(QStringLiteral("receiptMode"));
    _paymentMode->setObjectName(QStringLiteral("paymentMode"));
    connect(_receiptMode, &QPushButton::clicked, this,
            [this] { setMode(QStringLiteral("RECEIPT")); });
    connect(_paymentMode, &QPushButton::clicked, this,
            [this] { setMode(QStringLiteral("PAYMENT")); });
    modeCard->body()->addWidget(new PyFormGrid({_receiptMode, _paymentMode}, 220));
    column->addWidget(modeCard);

    auto* card = new WexaCard;
    _date = new QLineEdit;
    _date->setLayoutDirection(Qt::LeftToRight);
    auto* calendar = new QPushButton;
    calendar->setIcon(MaterialIcon::icon(QStringLiteral("calendar_month"), Qt::white));
    calendar->setToolTip(text::kVoucherDate);
    connect(calendar, &QPushButton::clicked, this, &VoucherFormView::pickDate);
    auto* dateRow = new QWidget;
    auto* dateLine = new QHBoxLayout(dateRow);
    dateLine->setContentsMargins(0, 0, 0, 0);
    dateLine->addWidget(_date, 1);
    dateLine->addWidget(calendar);
    _weekday = new QLabel;
    auto* today = new QPushButton(text::kToday);
    // Writing the field is enough: its textChanged handler passes the date to the logic and
    // refreshes the weekday. If today is already there, no signal comes and nothing needs to
    // change.
    connect(today, &QPushButton::clicked, this, [this] {
        _date->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    });
    clickOnEnter(today);
    // Runs on each keystroke, so _logic.date also holds half-typed dates such as 2024-0 and
    // whatever reads it must cope with them.
    connect(_date, &QLineEdit::textChanged, this, [this](const QString& typed) {
        _logic.date = typed;
        refresh();
    });

    _kind = new QComboBox;
    _kind->setObjectName(QStringLiteral("entityKind"));
    fillCodes(_kind, {"CUSTOMER", "SUPPLIER", "EMPLOYEE", "OTHER"});
    // The activated signal reports the user's choices only. The selectCode() call inside
    // pushFields() therefore does not lead back here, and setEntityType() runs once for each
    // choice.
    connect(_kind, &QComboBox::activated, this, [this](int index) {
        _logic.setEntityType(_kind->itemData(index).toString());
        pushFields();
        refresh();
    });
    _party = new QPushButton;
    _party->setObjectName(QStringLiteral("party"));
    // The icon is drawn in the current text colour, so it has to be made again when the theme
    // changes or it could vanish against the background.
    onThemeChange(_party, [this] {
        _party->setIcon(
            MaterialIcon::icon(QStringLiteral("search"), palette().color(QPalette::Text)));
    });
    setButtonVariant(_party, QStringLiteral("outlined"));
    connect(_party, &QPushButton::clicked, this, &VoucherFormView::pickParty);
    clickOnEnter(_party);
    _partyBox = labelled(_logic.entityLabel(), _party);
    _otherName = new QLineEdit;
    _otherName->setObjectName(QStringLiteral("otherName"));
    connect(_otherName, &QLineEdit::textChanged, this,
            [this](const QString& typed) { _logic.otherName = typed; });
    _otherBox = labelled(text::kOtherPartyName, _otherName);
    _employeePay = new QComboBox;
    fillCodes(_employeePay, {"ADVANCE", "SALARY"});
    connect(_employeePay, &QComboBox::activated, this, [this](int index) {
        _logic.employeePayType = _employeePay->itemData(index).toString();
    });
    _employeePayBox = labelled(text::kEmployeePayType, _employeePay);
    _method = new QComboBox;
    fillCodes(_method, {"CASH", "BANK", "CHEQUE"});
    // Needs refresh() because the cheque fields are shown for a cheque only.
    connect(_method, &QComboBox::activated, this, [this](int index) {
        _logic.paymentMethod = _method->itemData(index).toString();
        refresh();
    });
    _chequeNo = new QLineEdit;
    _chequeBank = new QLineEdit;
    _chequeDue = new QLineEdit;
    _chequeDue->setLayoutDirection(Qt::LeftToRight);
    connect(_chequeNo, &QLineEdit::textChanged, this,
            [this](const QString& t) { _logic.chequeNo = t; });
    connect(_chequeBank, &QLineEdit::textChanged, this,
            [this](const QString& t) { _logic.chequeBank = t; });
    connect(_chequeDue, &QLineEdit::textChanged, this,
            [this](const QString& t) { _logic.chequeDue = t; });
    _chequeBox = new PyFormGrid({labelled(text::kChequeNumber, _chequeNo),
                                 labelled(text::kChequeBank, _chequeBank),
                                 labelled(text::kChequeDueDate, _chequeDue)});
    _paid = amountField();
    _paid->setObjectName(QStringLiteral("paidAmount"));
    _discount = amountField();
    // Both amounts go to the logic as text, and refresh() then rebuilds the balance line, so the
    // balance follows the typing.
    connect(_paid, &QLineEdit::textChanged, this, [this](const QString& t) {
        _logic.paid = t;
        refresh();
    });
    connect(_discount, &QLineEdit::textChanged, this, [this](const QString& t) {
        _logic.discount = t;
        refresh();
    });
    _balance = new QLabel;
    _notes = new QPlainTextEdit;
    _notes->setPlaceholderText(text::kNotesHint);
    _notes->setTabChangesFocus(true);
    _notes->setFixedHeight(_notes->fontMetrics().lineSpacing() * 4 + 14);
    // This signal carries no text, unlike that of a line edit, so the text is fetched from the
    // widget.
    connect(_notes, &QPlainTextEdit::textChanged, this,
            [this] { _logic.notes = _notes->toPlainText(); });
    _clear = new QPushButton(text::kClear);
    connect(_clear, &QPushButton::clicked, this, &VoucherFormView::askClear);
    clickOnEnter(_clear);
    _save = new QPushButton;
    _save->setObjectName(QStringLiteral("saveVoucher"));
    _save->setDefault(false);
    connect(_save, &QPushButton::clicked, this, &VoucherFormView::save);
    clickOnEnter(_save);

    auto* dateCell = new QWidget;
    auto* dateColumn = new QVBoxLayout(dateCell);
    dateColumn->setContentsMargins(0, 0, 0, 0);
    dateColumn->addWidget(labelled(text::kVoucherDate, dateRow));
    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(_weekday, 1);
    dayRow->addWidget(today);
    dateColumn->addLayout(dayRow);
    // Every cell is put into the grid once. refresh() later hides the cells that do not fit the
    // chosen kind, so changing the kind builds no widgets.
    card->body()->addWidget(
        new PyFormGrid({dateCell, labelled(text::kEntityKind, _kind), _partyBox, _otherBox,
                        _employeePayBox, labelled(text::kPaymentMethod, _method)}));
    card->body()->addWidget(_chequeBox);
    card->body()->addWidget(new PyFormGrid(
        {labelled(text::kPaidAmount, _paid), labelled(text::kSettlementDiscount, _discount)}));
    card->body()->addWidget(_balance);
    card->body()->addWidget(labelled(text::kNotesLabel, _notes));
    auto* actions = new PyActionWrap;
    actions->addWidget(_clear);
    actions->addWidget(_save);
    card->body()->addWidget(actions);
    column->addWidget(card);
    column->addStretch(1);
    setTabOrder(_receiptMode, _paymentMode);
}

// Writes the logic's state into the fields, as after a start or a clear.
void VoucherFormView::pushFields() {
    // The blockers last until the method ends. Without them the first setText() would run its
    // handler, and refresh() would draw a state that is only partly written. As nothing is
    // refreshed from here, callers follow up with refresh().
    const QSignalBlocker dateBlock(_date);
    _date->setText(_logic.date);
    const QSignalBlocker paidBlock(_paid);
    _paid->setText(_logic.paid);
    const QSignalBlocker discountBlock(_discount);
    _discount->setText(_logic.discount);
    const QSignalBlocker otherBlock(_otherName);
    _otherName->setText(_logic.otherName);
    for (QLineEdit* field : {_chequeNo, _chequeBank, _chequeDue}) {
        const QSignalBlocker block(field);
        field->clear();
    }
    _chequeNo->setText(_logic.chequeNo);
    const QSignalBlocker notesBlock(_notes);
    _notes->setPlainText(_logic.notes);
    // The combo boxes need no blocker, since their handlers listen to activated, which a change
    // made by code does not emit.
    selectCode(_kind, _logic.entityType);
    selectCode(_method, _logic.paymentMethod);
    selectCode(_employeePay, _logic.employeePayType);
}

// The one place that turns the logic's state into labels, colours, visibility and enabled buttons.
// It writes into none of the input fields, so the textChanged handlers can call it without moving
// the cursor or starting themselves again. It must follow each change of the logic that shows.
void VoucherFormView::refresh() {
    const bool receipt = _logic.voucherType == QLatin1String("RECEIPT");
    const QColor colour = receipt ? kGreen : kRed;
    _header->setText(_logic.headerLine());
    _header->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    const auto paintMode = [this](QPushButton* button, bool active, const QColor& tone) {
        // A filled button would hide a focus ring in its own colour, so the active one gets its
        // ring in the text colour; the outlined one thickens its border from 1 to 3 pixels in its
        // own tone.
        const QString ring = palette().color(QPalette::Text).name();
        button->setStyleSheet(
            active ? QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                    "border-radius: 9px; } QPushButton:focus { border: 3px "
                                    "solid %2; }")
                         .arg(tone.name(), ring)
                   : QStringLiteral("QPushButton { background: transparent; color: %1; "
                                    "border: 1px solid %1; border-radius: 9px; } "
                                    "QPushButton:focus { border: 3px solid %1; }")
                         .arg(tone.name()));
    };
    paintMode(_receiptMode, receipt, kGreen);
    paintMode(_paymentMode, !receipt, kRed);
    _weekday->setText(text::kWeekdayPrefix + weekdayOf(_logic.date));
    const bool other = _logic.entityType == QLatin1String("OTHER");
    // One of the two boxes is visible at a time: OTHER takes a typed name, the remaining kinds
    // open the picker.
    _partyBox->setVisible(!other);
    _otherBox->setVisible(other);
    if (auto* caption = _partyBox->findChild<QLabel*>())
        caption->setText(_logic.entityLabel());
    // The button doubles as the field. Without a party it shows the hint, in the muted colour
    // below, so the hint is not mistaken for a chosen name.
    _party->setText(_logic.partyName.isEmpty() ? text::kPickPartyHint : _logic.partyName);
    QPalette partyPalette = _party->palette();
    partyPalette.setColor(QPalette::ButtonText, _logic.partyName.isEmpty()
                                                    ? AppTheme::muted(this)
                                                    : palette().color(QPalette::Text));
    _party->setPalette(partyPalette);
    _employeePayBox->setVisible(_logic.employeeChoiceShown());
    _chequeBox->setVisible(_logic.isCheque());
    _balance->setText(_logic.balanceLine());
    _save->setText(_logic.saveLabel());
    _save->setEnabled(_logic.saveEnabled());
    // Clearing is held back during a save, as the logic still needs the values being stored.
    _clear->setEnabled(!_logic.saving);
    _spinner->setVisible(_logic.loading);
    _content->setVisible(!_logic.loading);
}

void VoucherFormView::load() {
    _logic.loading = true;
    refresh();
    // Copied here, because the background part works without the form's members.
    const QString kind = _logic.entityType;
    const qint64 preset = _logic.partyId;
    struct Loaded {
        // The defaults are what comes back when reading fails; ok tells a number 1 that was read
        // from this one.
        qint64 number = 1;
        std::optional<Row> party;
        bool ok = false;
    };
    runInBackground(
        this,
        [kind, preset]() {
            Loaded loaded;
            try {
                // Both reads share one try, so they count together: if number 57 is read and the
                // party then fails, ok stays false and 57 is not used either.
                loaded.number = VoucherFormLogic::readNextNumber();
                loaded.party = VoucherFormLogic::partyById(kind, preset);
                loaded.ok = true;
            } catch (const std::exception&) {
                // Not shown: the form keeps the number 1 and the preset party.
            }
            return loaded;
        },
        [this](const Loaded& loaded) {
            if (loaded.ok) {
                _logic.nextNumber = loaded.number;
                _logic.applyPresetParty(loaded.party);
            }
            // Cleared after a failure too; otherwise the form would stay behind the spinner and
            // could not be used.
            _logic.loading = false;
            refresh();
        });
}

// Reads the next number again after a change of mode, and after a save whose own read failed. The
// form stays usable meanwhile and shows the number it already has.
void VoucherFormView::readNumber() {
    const quint64 generation = ++_numberGeneration;
    runInBackground(
        this,
        []() -> std::optional<qint64> {
            try {
                return VoucherFormLogic::readNextNumber();
            } catch (const std::exception&) {
                return std::nullopt;
            }
        },
        [this, generation](const std::optional<qint64>& number) {
            // Two quick mode changes start two reads, and only the second may set the number. A
            // failed read keeps the number shown.
            if (generation != _numberGeneration || !number)
                return;
            _logic.nextNumber = *number;
            refresh();
        });
}

// When the logic answers false, nothing is redrawn, announced or read again.
void VoucherFormView::setMode(const QString& type) {
    if (!_logic.setMode(type))
        return;
    // The logic can change the employee pay type along with the mode, so the box is set to match
    // before the form is redrawn.
    selectCode(_employeePay, _logic.employeePayType);
    refresh();
    emit voucherTypeChanged(type);
    readNumber();
}

void VoucherFormView::pickParty() {
    const std::optional<Row> picked =
        VoucherDialogs::current().pickParty(this, _logic.entityType, _logic.pickTitle());
    // A cancelled picker leaves the party chosen before in place.
    if (!picked)
        return;
    _logic.choose(*picked);
    refresh();
}

void VoucherFormView::pickDate() {
    QDialog dialog(this);
    dialog.setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(&dialog);
    auto* calendar = new QCalendarWidget;
    // The range is set before the selection, because a selected date outside it is moved to the
    // nearest end: a typed 1999-05-01 opens the calendar at 2000-01-01.
    calendar->setDateRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    // A text that is not a date gives no value here, and the calendar then opens at today.
    const std::optional<QString> typed = parseTypedDate(_logic.date);
    calendar->setSelectedDate(typed ? QDate::fromString(*typed, QStringLiteral("yyyy-MM-dd"))
                                    : QDate::currentDate());
    column->addWidget(calendar);
    // The dialog has no buttons of its own. A double click or Enter on a day accepts it, a single
    // click only moves the selection, and closing it leaves the field unchanged.
    connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (dialog.exec() == QDialog::Accepted)
        _date->setText(calendar->selectedDate().toString(QStringLiteral("yyyy-MM-dd")));
}

void VoucherFormView::askClear() {
    if (!confirmDataMutation(this, text::kClearTitle, text::kClearMessage, text::kClearConfirm,
                             true))
        return;
    // pushFields() blocks the fields' signals, so the cleared state needs refresh() as well to
    // reach the weekday, the balance and the buttons.
    _logic.clear(QDate::currentDate());
    pushFields();
    refresh();
}

// Checks, asks, stores and then empties the form for the next voucher. Both the button and F2 lead
// here, and the storing itself runs in this call, not in the background.
void VoucherFormView::save() {
    if (_logic.saving)
        return;
    // Checked before the confirmation, so the user is not asked to confirm a voucher that would be
    // refused.
    if (const std::optional<QString> refusal = _logic.check()) {
        TransientNotice::show(this, *refusal, 4000);
        return;
    }
    if (!DialogPresenter::current().confirm(
            this, {text::kConfirmSaveTitle, _logic.confirmationText(), text::kSaveConfirm, false}))
        return;
    // Set after the confirmation, so cancelling leaves nothing to undo. From here on a further
    // call returns at once, and every way out that still has the form must reset it.
    _logic.saving = true;
    refresh();
    // Turns null if the form is destroyed while the voucher is being stored; after that no member
    // may be touched, not even to show a notice.
    QPointer<VoucherFormView> alive(this);
    qint64 stored = 0;
    try {
        stored = _logic.save(QTime::currentTime());
    } catch (const std::exception& error) {
        if (!alive)
            return;
        TransientNotice::show(this, text::kSaveFailedPrefix + userText(error));
        // The fields keep what was typed, so the user can correct it and save again.
        _logic.saving = false;
        refresh();
        return;
    }
    if (!alive)
        return;
    // The voucher is committed from here on: nothing after it may report the
    // save as failed. A next number that cannot be read now is read again
    // in the background, and the form shows the last one it knew meanwhile.
    TransientNotice::show(this, text::kSavedPrefix + voucherCodeLabel(_logic.voucherType) +
                                    text::kSavedNumberInfix + QString::number(stored));
    // Comes after the notice, which still needs the type of the voucher just stored.
    _logic.clear(QDate::currentDate());
    pushFields();
    try {
        _logic.nextNumber = VoucherFormLogic::readNextNumber();
    } catch (const std::exception& error) {
        qCWarning(lcScreens).noquote()
            << "next voucher number not read after a save:" << error.what();
        readNumber();
    }
    // Reset only now, so saving becomes possible again once the cleared form is complete, whether
    // or not the next number could be read.
    _logic.saving = false;
    refresh();
    // Emitted last, when the form has reached its final state, so a listener finds nothing half
    // done.
    emit voucherSaved();
}

// --- the vouchers history

VoucherHistoryView::VoucherHistoryView(const AppUser& user, QWidget* parent)
    : QWidget(parent), _logic(user), _model(new VoucherTableModel(this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new WexaCard;
    outer->addWidget(card, 1);
    auto* controls = new PyActionWrap;
    auto* title = new QLabel(text::kHistoryTitle);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    controls->addWidget(title);
    _search = new QLineEdit;
    _search->setPlaceholderText(text::kSearchHint);
    _search->setFixedWidth(260);
    // Searching and filtering work on the rows already loaded; only reload() reads them again.
    connect(_search, &QLineEdit::textChanged, this, [this](const QString& typed) {
        _logic.search = typed;
        showRows();
    });
    controls->addWidget(_search);
    _filter = new QComboBox;
    _filter->setFixedWidth(120);
    _filter->setToolTip(text::kTypeFilter);
    _filter->addItem(text::kAll, QStringLiteral("ALL"));
    _filter->addItem(text::kReceiptShort, QStringLiteral("RECEIPT"));
    _filter->addItem(text::kPaymentShort, QStringLiteral("PAYMENT"));
    connect(_filter, &QComboBox::activated, this, [this](int index) {
        _logic.filter = _filter->itemData(index).toString();
        showRows();
    });
    controls->addWidget(_filter);
    _refresh = new QPushButton(text::kRefresh);
    connect(_refresh, &QPushButton::clicked, this, &VoucherHistoryView::reload);
    clickOnEnter(_refresh);
    controls->addWidget(_refresh);
    const QColor iconColour = palette().text().color();
    // A user without the right gets no button at all, so refresh() has to test the pointer. The
    // same holds for writing off.
    if (_logic.canAdminEdit()) {
        _edit = new QPushButton(MaterialIcon::icon(QStringLiteral("edit"), iconColour),
                                text::kAdminEdit);
        connect(_edit, &QPushButton::clicked, this, &VoucherHistoryView::edit);
        clickOnEnter(_edit);
        controls->addWidget(_edit);
    }
    if (_logic.canAdminDelete()) {
        _writeOff = new QPushButton(MaterialIcon::icon(QStringLiteral("delete"), iconColour),
                                    text::kAdminWriteOff);
        connect(_writeOff, &QPushButton::clicked, this, &VoucherHistoryView::writeOff);
        clickOnEnter(_writeOff);
        controls->addWidget(_writeOff);
    }
    _chip = new QLabel;
    _chip->setStyleSheet(
        QStringLiteral("border: 1px solid palette(mid); border-radius: 10px; "
                       "padding: 2px 8px;"));
    controls->addWidget(_chip);
    card->body()->addWidget(controls);

    _spinner = new BusyIndicator(this, 28);
    card->body()->addWidget(_spinner, 0, Qt::AlignCenter);
    _table = new QTableView;
    _table->setModel(_model);
    setUpRowTable(_table);
    _table->verticalHeader()->setDefaultSectionSize(42);
    _table->horizontalHeader()->setMinimumHeight(42);
    _table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Two signals lead to selectAt(): moving with the keys changes the current row without a
    // click, and clicking the row that is already current changes nothing. A click on a new row
    // arrives twice, which just selects the same voucher again.
    connect(_table, &QTableView::clicked, this, &VoucherHistoryView::selectAt);
    // The selection model comes into being with setModel(), so this connection must follow it;
    // setting another model later would leave it behind.
    connect(_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) { selectAt(index); });
    _tableScroll = new PyTableScroll(_table, 1120);
    _tableScroll->setMinimumHeight(360);
    card->body()->addWidget(_tableScroll, 1);
    _empty = new QLabel(text::kNoVouchers);
    _empty->setAlignment(Qt::AlignCenter);
    card->body()->addWidget(_empty, 1);
    reload();
}

// Reads the list anew, except while an edit or a write-off is running.
void VoucherHistoryView::reload() {
    if (_logic.busy)
        return;
    // The number goes along with the read and comes back with its answer, so the logic can tell an
    // answer that a later reload has overtaken.
    const quint64 generation = _logic.beginLoad();
    refresh();
    runInBackground(
        this,
        []() -> std::optional<Rows> {
            try {
                return VoucherHistoryLogic::readRows();
            } catch (const std::exception&) {
                return std::nullopt;
            }
        },
        [this, generation](const std::optional<Rows>& rows) {
            // With rows, finishLoad() decides whether this answer is shown. Without them
            // failLoad() runs for its effect, and the comma makes the condition true, so the view
            // is redrawn and can leave the loading state.
            if (rows ? _logic.finishLoad(generation, *rows) : (_logic.failLoad(generation), true))
                showRows();
        });
}

// Fills the table with the rows that pass search and filter, then marks the selected voucher again
// by its id, because its row number may have changed. If it is filtered out, no row is marked, and
// nothing here clears the selection.
void VoucherHistoryView::showRows() {
    _model->setRows(_logic.visibleRows());
    const qint64 selected = _logic.selectedId();
    for (int row = 0; row < _model->rowCount(); ++row) {
        // Ids count from above 0, so a selected id of 0 marks no row.
        if (selected > 0 && _model->shownRows().at(row).value("id").toLongLong() == selected) {
            // Marking the row again is not a new choice and must not run selectAt(). With the
            // signals blocked the table does not hear of the change either, hence the explicit
            // repaint below.
            const QSignalBlocker block(_table->selectionModel());
            selectTableRow(_table, row);
            _table->viewport()->update();
        }
    }
    refresh();
}

// Exactly one of spinner, table and empty text is visible: the spinner while loading, afterwards
// the table or the text depending on the row count.
void VoucherHistoryView::refresh() {
    const bool loading = _logic.loading();
    _spinner->setVisible(loading);
    _tableScroll->setVisible(!loading && _model->rowCount() > 0);
    _empty->setVisible(!loading && _model->rowCount() == 0);
    _chip->setText(_logic.selectedChip());
    _chip->setVisible(_logic.selected().has_value());
    // The edit and write-off buttons are null for a user without the rights. While busy, all that
    // exist are disabled.
    for (QPushButton* button : {_refresh, _edit, _writeOff}) {
        if (button)
            button->setEnabled(!_logic.busy);
    }
}

void VoucherHistoryView::selectAt(const QModelIndex& index) {
    // An invalid index arrives when the table no longer has a current row; the logic's selection
    // is kept then.
    if (!index.isValid() || index.row() >= _model->rowCount())
        return;
    _logic.select(_model->shownRows().at(index.row()));
    refresh();
}

// Runs in a fixed order: refusal, reason, confirmation, then the write-off itself. Leaving at any
// of the first three changes nothing.
void VoucherHistoryView::writeOff() {
    if (const std::optional<QString> refusal = _logic.writeOffRefusal()) {
        TransientNotice::show(this, *refusal);
        return;
    }
    const std::optional<QString> reason = VoucherDialogs::current().askReason(this);
    if (!reason)
        return;
    if (!confirmDataMutation(this, text::kWriteOffTitle, _logic.writeOffMessage(),
                             text::kWriteOffConfirm, true))
        return;
    _logic.busy = true;
    refresh();
    try {
        const QString notice = _logic.writeOff(*reason);
        TransientNotice::show(this, notice);
        // Must be cleared before reload(), which returns at once while busy and would leave the
        // old rows on screen.
        _logic.busy = false;
        reload();
    } catch (const std::exception& error) {
        TransientNotice::show(this, text::kWriteOffFailedPrefix + userText(error));
        // After a failure the list is not read again; the buttons come back and the selection
        // stays, so the user can retry.
        _logic.busy = false;
        refresh();
    }
}

void VoucherHistoryView::edit() {
    if (const std::optional<QString> refusal = _logic.editRefusal()) {
        TransientNotice::show(this, *refusal);
        return;
    }
    // The form is filled from the selected voucher. Dereferencing it relies on editRefusal()
    // having turned down an empty selection, so that check has to stay in front.
    const std::optional<VoucherEditForm> values = VoucherDialogs::current().editVoucher(
        this, _logic.editTitle(), VoucherHistoryLogic::editFormOf(*_logic.selected()));
    if (!values)
        return;
    if (!confirmDataMutation(this, text::kEditConfirmTitle, text::kEditConfirmMessage,
                             text::kEditConfirm))
        return;
    _logic.busy = true;
    refresh();
    try {
        const QString notice = _logic.edit(*values);
        TransientNotice::show(this, notice);
        // As in writeOff(), the flag goes down first, or reload() would do nothing.
        _logic.busy = false;
        reload();
    } catch (const std::exception& error) {
        TransientNotice::show(this, text::kEditFailedPrefix + userText(error));
        _logic.busy = false;
        refresh();
    }
}

// --- the vouchers screen

VoucherModulePage::VoucherModulePage(const AppUser& user, const VoucherPresets& presets,
                                     QWidget* parent)
    : QWidget(parent), _user(user), _presets(presets) {
    // The widgets inside take over this direction, apart from those that set their own, such as
    // the date and amount fields.
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    outer->addWidget(contentScroll(inner), 1);
    _badge = new QLabel;
    _newButton = new QPushButton(text::kNewVoucher);
    _historyButton = new QPushButton(text::kHistory);
    for (QPushButton* button : {_newButton, _historyButton}) {
        clickOnEnter(button);
        // As wide in either look, so that a switch never moves the header's row.
        setButtonVariant(button, QStringLiteral("outlined"));
        // Both looks are applied in turn and measured. With hints of 96 and 90 pixels the button
        // is fixed at 96 + 4 = 100; styleSwitches() sets the final look later.
        const int outlined = button->sizeHint().width();
        setButtonVariant(button, QString());
        button->setFixedWidth(std::max(outlined, button->sizeHint().width()) + 4);
    }
    connect(_newButton, &QPushButton::clicked, this, &VoucherModulePage::showForm);
    connect(_historyButton, &QPushButton::clicked, this, &VoucherModulePage::showHistory);
    column->addWidget(new PageHeader(text::kPageTitle, text::kPageSubtitle,
                                     {_badge, _newButton, _historyButton},
                                     QStringLiteral("receipt_long")));
    _body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_body, 1);
    // Gives the badge a text before the form has announced its type, which happens only after the
    // page is built.
    setBadge(_badgeType);
    showForm();
}

void VoucherModulePage::setBadge(const QString& type) {
    _badgeType = type;
    // Every type but PAYMENT counts as a receipt, an empty one included, so the badge is never
    // blank.
    const bool receipt = type != QLatin1String("PAYMENT");
    _badge->setText(receipt ? text::kReceipt : text::kPayment);
    _badge->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 10px; "
                                         "padding: 4px 10px; font-weight: bold;")
                              .arg((receipt ? kGreen : kRed).name()));
}

void VoucherModulePage::styleSwitches() {
    // The button of the view on show gets the plain look and the other the outlined one. The view
    // pointers decide, so they must be up to date before this is called.
    setButtonVariant(_newButton, _form ? QString() : QStringLiteral("outlined"));
    setButtonVariant(_historyButton, _history ? QString() : QStringLiteral("outlined"));
}

void VoucherModulePage::showForm() {
    // A form already on show is kept, with everything typed into it.
    if (_form)
        return;
    if (_history) {
        // deleteLater() waits for the event loop, so the view is hidden at once to keep it from
        // showing beside the new one, and the pointer is cleared for styleSwitches().
        _history->deleteLater();
        _history->hide();
        _history = nullptr;
    }
    // Each new form starts from the page's presets; what was typed before a visit to the history
    // is not carried over.
    _form = new VoucherFormView(_user, _presets, _body);
    // The form is already constructed when this connection is made. Its first announcement still
    // arrives, because it is queued and waits for the event loop.
    connect(_form, &VoucherFormView::voucherTypeChanged, this, &VoucherModulePage::setBadge);
    connect(_form, &VoucherFormView::voucherSaved, this, [this] { ++_historyVersion; });
    _body->layout()->addWidget(_form);
    styleSwitches();
}

// Unlike showForm() this builds its view anew even when it is on show, so pressing the button
// again reads the list afresh and drops search, filter and selection.
void VoucherModulePage::showHistory() {
    ++_historyVersion;
    if (_form) {
        // Leaving the form discards its input without asking.
        _form->deleteLater();
        _form->hide();
        _form = nullptr;
    }
    if (_history) {
        _history->deleteLater();
        _history->hide();
    }
    _history = new VoucherHistoryView(_user, _body);
    _body->layout()->addWidget(_history);
    styleSwitches();
}

}  // namespace wexa
