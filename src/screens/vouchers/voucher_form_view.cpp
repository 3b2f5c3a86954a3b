/*
 * Builds the voucher entry form and ties its widgets to a VoucherFormLogic that holds the state.
 * Signal handlers write edits into the logic and call refresh() where labels, colours or visible
 * parts depend on the value. Changes made in the logic go the other way through pushFields(),
 * which rewrites input fields, followed by refresh(). The constructor depends on its order:
 * build() creates the widgets, the two updates use them, and load() then starts the reads that
 * report back through onChanged. A save runs check, confirmation, commit and reset for the next
 * voucher in turn.
 */
#include "screens/vouchers/voucher_form_view.h"

#include "screens/vouchers/voucher_dialogs.h"
#include "screens/vouchers/voucher_texts.h"
#include "screens/vouchers/voucher_widgets.h"
#include "support/errors.h"
#include "support/logging.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "ui/app_theme.h"
#include "ui/busy_indicator.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/keyboard_focus.h"
#include "ui/number_text_validator.h"
#include "ui/page_keys.h"
#include "ui/paragraph_direction.h"
#include "ui/py_action_wrap.h"
#include "ui/py_form_grid.h"
#include "ui/table_rows.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa {

using voucher_widgets::kGreen;
using voucher_widgets::kRed;
using voucher_widgets::selectCode;

namespace {

// A field with its label above it, one cell of a form grid.
QWidget* labelled(const QString& label, QWidget* field) {
    // The box has no parent until a layout takes it, so the caller must place it. refresh() later
    // finds the caption as the one QLabel inside the party box; a second label in there would make
    // that lookup ambiguous.
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* caption = new QLabel(label);
    caption->setBuddy(field);
    column->addWidget(caption);
    column->addWidget(field);
    return box;
}

// Fonts of the theme are sized in pixels, others in points.
void scaleFont(QFont& font, double factor) {
    // A font set in points reports a pixel size of -1, and one set in pixels a point size of -1,
    // so one branch applies. At factor 1.2 a 15 pixel font becomes 18 pixels.
    if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * factor));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
}

// The validator is a child of the field and goes with it. The pattern also accepts an empty field,
// so an amount can be wiped before a new one is typed. The fixed direction keeps digits and point
// in reading order inside a right-to-left form.
QLineEdit* amountField() {
    auto* field = new QLineEdit;
    field->setValidator(
        new NumberTextValidator(QRegularExpression(QStringLiteral("[0-9.]*")), field));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setLayoutDirection(Qt::LeftToRight);
    return field;
}

// The label is what the person sees and the code is kept as item data. The handlers read the data
// back, so a changed label does not alter what the logic stores.
void fillCodes(QComboBox* box, const QStringList& codes) {
    for (const QString& code : codes)
        box->addItem(voucherCodeLabel(code), code);
}

}  // namespace

// --- the new voucher form

VoucherFormView::VoucherFormView(const AppUser& user, const VoucherPresets& presets,
                                 QWidget* parent)
    : QWidget(parent), _logic(user, presets, [] { return QDateTime::currentDateTime(); }) {
    // Set before load(), because the results of its reads reach the widgets through this callback.
    // It calls refresh() and not pushFields(), so a read that ends late leaves the text being
    // typed alone.
    _logic.onChanged = [this] { refresh(); };
    build();
    pushFields();
    refresh();
    // After its first frame the form tells the screen its type.
    QMetaObject::invokeMethod(
        this, [this] { emit voucherTypeChanged(_logic.voucherType); }, Qt::QueuedConnection);
    // Comes after build() and the first refresh(), since a change reported from here runs
    // refresh(), which uses widgets from all the builders.
    _logic.load();
    // Seen before the focused field, so F2 saves from inside any of them;
    // with Shift or Alt held it is no key of the form's.
    PageKeys keys;
    keys.ignoredModifiers = Qt::NoModifier;
    keys.keys << PageKey{Qt::Key_F2, false, [this] {
                             save();
                             return true;
                         }};
    declarePageKeys(this, std::move(keys));
}

// The builders for party, payment and notes fill member pointers that the grids below then place,
// so they must run first. The widgets are created without a parent and get their owner when a
// layout takes them. No handler may fire before the last builder is done, because refresh()
// touches widgets from each of them.
void VoucherFormView::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The spinner and the content share the outer layout; refresh() shows one and hides the other
    // according to the logic's loading flag.
    _spinner = new BusyIndicator(this, 28);
    outer->addWidget(_spinner, 0, Qt::AlignCenter);
    _content = new QWidget;
    auto* column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    outer->addWidget(_content, 1);

    column->addWidget(buildModeCard());

    auto* card = new WexaCard;
    QWidget* dateCell = buildDateCell();
    buildPartyFields();
    buildPaymentFields();
    buildNotesAndActions();
    card->body()->addWidget(
        new PyFormGrid({dateCell, labelled(shared_text::kPartyType, _kind), _partyBox, _otherBox,
                        _employeePayBox, labelled(voucher_text::kPaymentMethod, _method)}));
    card->body()->addWidget(_chequeBox);
    card->body()->addWidget(
        new PyFormGrid({labelled(voucher_text::kPaidAmount, _paid),
                        labelled(voucher_text::kSettlementDiscount, _discount)}));
    card->body()->addWidget(_balance);
    card->body()->addWidget(labelled(voucher_text::kNotesLabel, _notes));
    auto* actions = new PyActionWrap;
    actions->addWidget(_clear);
    actions->addWidget(_save);
    card->body()->addWidget(actions);
    column->addWidget(card);
    column->addStretch(1);
    setTabOrder(_receiptMode, _paymentMode);
}

// The voucher's kind, receipt or payment, under the form's heading.
QWidget* VoucherFormView::buildModeCard() {
    auto* modeCard = new WexaCard;
    _header = new QLabel;
    QFont headerFont = _header->font();
    headerFont.setBold(true);
    scaleFont(headerFont, 1.15);
    _header->setFont(headerFont);
    _header->setWordWrap(true);
    modeCard->body()->addWidget(_header);
    _receiptMode = new QPushButton(voucher_text::kReceiptMode);
    _paymentMode = new QPushButton(voucher_text::kPaymentMode);
    for (QPushButton* button : {_receiptMode, _paymentMode}) {
        button->setMinimumHeight(48);
        QFont font = button->font();
        font.setBold(true);
        scaleFont(font, 1.2);
        button->setFont(font);
    }
    _receiptMode->setObjectName(QStringLiteral("receiptMode"));
    _paymentMode->setObjectName(QStringLiteral("paymentMode"));
    // Both buttons go through setMode(), which ignores a click on the type already active.
    connect(_receiptMode, &QPushButton::clicked, this,
            [this] { setMode(QStringLiteral("RECEIPT")); });
    connect(_paymentMode, &QPushButton::clicked, this,
            [this] { setMode(QStringLiteral("PAYMENT")); });
    modeCard->body()->addWidget(new PyFormGrid({_receiptMode, _paymentMode}, 220));
    return modeCard;
}

// The date with its calendar, its weekday and the button for today.
QWidget* VoucherFormView::buildDateCell() {
    _date = new QLineEdit;
    _date->setObjectName(QStringLiteral("voucherDate"));
    _date->setLayoutDirection(Qt::LeftToRight);
    // The form's first field: the keys come back here after a save.
    markWorkingField(_date);
    auto* calendar = new QPushButton;
    calendar->setIcon(MaterialIcon::icon(QStringLiteral("calendar_month"), Qt::white));
    calendar->setToolTip(voucher_text::kVoucherDate);
    connect(calendar, &QPushButton::clicked, this, &VoucherFormView::pickDate);
    auto* dateRow = new QWidget;
    auto* dateLine = new QHBoxLayout(dateRow);
    dateLine->setContentsMargins(0, 0, 0, 0);
    dateLine->addWidget(_date, 1);
    dateLine->addWidget(calendar);
    _weekday = new QLabel;
    auto* today = new QPushButton(voucher_text::kToday);
    // The clock is read at the click, so a form left open past midnight gives the new day. Setting
    // the text fires textChanged, and the handler below carries the date into the logic.
    connect(today, &QPushButton::clicked, this,
            [this] { _date->setText(_logic.today().toString(QStringLiteral("yyyy-MM-dd"))); });
    // Typing, the today button and the calendar all end here, which makes this the one place where
    // an edit of the date reaches the logic. The refresh keeps the weekday in step with each
    // keystroke.
    connect(_date, &QLineEdit::textChanged, this, [this](const QString& typed) {
        _logic.date = typed;
        refresh();
    });
    auto* dateCell = new QWidget;
    auto* dateColumn = new QVBoxLayout(dateCell);
    dateColumn->setContentsMargins(0, 0, 0, 0);
    dateColumn->addWidget(labelled(voucher_text::kVoucherDate, dateRow));
    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(_weekday, 1);
    dayRow->addWidget(today);
    dateColumn->addLayout(dayRow);
    return dateCell;
}

// Who the voucher is for: the kind of party, the party or a typed name, and
// an employee's pay type.
void VoucherFormView::buildPartyFields() {
    _kind = new QComboBox;
    _kind->setObjectName(QStringLiteral("entityKind"));
    fillCodes(_kind, {"CUSTOMER", "SUPPLIER", "EMPLOYEE", "OTHER"});
    // QComboBox emits activated for a choice by the person and not for a selection made in code,
    // so pushFields() can set the box without coming back here. The fields are pushed before the
    // refresh because setEntityType() may change more of the state than the kind.
    connect(_kind, &QComboBox::activated, this, [this](int index) {
        _logic.setEntityType(_kind->itemData(index).toString());
        pushFields();
        refresh();
    });
    _party = new QPushButton;
    _party->setObjectName(QStringLiteral("party"));
    onThemeChange(this, [this] {
        _party->setIcon(
            MaterialIcon::icon(QStringLiteral("search"), palette().color(QPalette::Text)));
    });
    setButtonVariant(_party, QStringLiteral("outlined"));
    connect(_party, &QPushButton::clicked, this, &VoucherFormView::pickParty);
    _partyBox = labelled(_logic.entityLabel(), _party);
    _otherName = new QLineEdit;
    _otherName->setObjectName(QStringLiteral("otherName"));
    connect(_otherName, &QLineEdit::textChanged, this,
            [this](const QString& typed) { _logic.otherName = typed; });
    _otherBox = labelled(voucher_text::kOtherPartyName, _otherName);
    _employeePay = new QComboBox;
    fillCodes(_employeePay, {"ADVANCE", "SALARY"});
    connect(_employeePay, &QComboBox::activated, this, [this](int index) {
        _logic.employeePayType = _employeePay->itemData(index).toString();
    });
    _employeePayBox = labelled(voucher_text::kEmployeePayType, _employeePay);
}

// How it is paid: the method, a cheque's details, the amounts and the balance.
void VoucherFormView::buildPaymentFields() {
    _method = new QComboBox;
    fillCodes(_method, {"CASH", "BANK", "CHEQUE"});
    // The refresh shows or hides the cheque fields for the new method.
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
    // One grid holds the three cheque fields so that refresh() can hide them together. Hiding does
    // not empty them: going from CHEQUE to CASH and back shows the text typed before.
    _chequeBox = new PyFormGrid({labelled(voucher_text::kChequeNumber, _chequeNo),
                                 labelled(voucher_text::kChequeBank, _chequeBank),
                                 labelled(voucher_text::kChequeDueDate, _chequeDue)});
    _paid = amountField();
    _paid->setObjectName(QStringLiteral("paidAmount"));
    _discount = amountField();
    // Refreshed on each keystroke because the balance line is asked from the logic again there.
    connect(_paid, &QLineEdit::textChanged, this, [this](const QString& t) {
        _logic.paid = t;
        refresh();
    });
    connect(_discount, &QLineEdit::textChanged, this, [this](const QString& t) {
        _logic.discount = t;
        refresh();
    });
    _balance = new QLabel;
}

void VoucherFormView::buildNotesAndActions() {
    _notes = new QPlainTextEdit;
    _notes->setPlaceholderText(voucher_text::kNotesHint);
    // Tab would otherwise insert a tab character and hold the keyboard in the notes.
    _notes->setTabChangesFocus(true);
    followFormDirection(_notes);
    // Four lines of the current font plus 14 pixels, so a line spacing of 18 gives 86. The height
    // is computed once, here.
    _notes->setFixedHeight(_notes->fontMetrics().lineSpacing() * 4 + 14);
    connect(_notes, &QPlainTextEdit::textChanged, this,
            [this] { _logic.notes = _notes->toPlainText(); });
    _clear = new QPushButton(ui_text::kClearTip);
    connect(_clear, &QPushButton::clicked, this, &VoucherFormView::askClear);
    _save = new QPushButton;
    _save->setObjectName(QStringLiteral("saveVoucher"));
    _save->setDefault(false);
    connect(_save, &QPushButton::clicked, this, &VoucherFormView::save);
}

// Writes the logic's state into the fields, as after a start or a clear.
void VoucherFormView::pushFields() {
    // Without the blockers setText() would fire the field's handler, which for the date and the
    // amounts calls refresh() while later fields still show old values. Each blocker lasts until
    // the function returns.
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
    // The combo boxes need no blocker, as their handlers listen to activated, which a selection
    // made in code does not emit.
    selectCode(_kind, _logic.entityType);
    selectCode(_method, _logic.paymentMethod);
    selectCode(_employeePay, _logic.employeePayType);
}

// Derives labels, colours, visibility and enabled states from the logic. It does not write the
// line edits or the notes, so it can run on each keystroke without moving the cursor; putting text
// into those is the task of pushFields().
void VoucherFormView::refresh() {
    // Any type other than RECEIPT is drawn as a payment, in red.
    const bool receipt = _logic.voucherType == QLatin1String("RECEIPT");
    const QColor colour = receipt ? kGreen : kRed;
    _header->setText(_logic.headerLine());
    _header->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    // The active button is filled with its tone, so its focus ring takes the text colour, as a
    // ring in the same tone would not stand out from the fill. The inactive button is an outline,
    // and its border grows from 1 to 3 pixels on focus.
    const auto paintMode = [this](QPushButton* button, bool active, const QColor& tone) {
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
    _weekday->setText(voucher_text::kWeekday.arg(weekdayOf(_logic.date)));
    // For OTHER a typed name takes the place of the picked party, so exactly one of the two boxes
    // is visible.
    const bool other = _logic.entityType == QLatin1String("OTHER");
    _partyBox->setVisible(!other);
    _otherBox->setVisible(other);
    // The caption was set once when the box was built and has to follow the kind chosen since.
    if (auto* caption = _partyBox->findChild<QLabel*>())
        caption->setText(_logic.entityLabel());
    _party->setText(_logic.partyName.isEmpty() ? voucher_text::kPickPartyHint : _logic.partyName);
    // The palette is copied, changed and set back because palette() gives read-only access. The
    // muted colour tells the hint apart from a chosen party's name.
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
    // Clearing is barred during a save, since it would empty the state being stored.
    _clear->setEnabled(!_logic.saving);
    _spinner->setVisible(_logic.loading);
    _content->setVisible(!_logic.loading);
}

// The logic answers false when the type is unchanged, so a click on the active button emits no
// signal and starts no read.
void VoucherFormView::setMode(const QString& type) {
    if (!_logic.setMode(type))
        return;
    // The pay type is pushed again because the logic may change it along with the mode; the other
    // input fields are left as typed.
    selectCode(_employeePay, _logic.employeePayType);
    refresh();
    emit voucherTypeChanged(type);
    // The number is read on a worker, so it is not there yet on return; onChanged runs refresh()
    // once it has arrived.
    _logic.readNumber();
}

// The dialog gets the current kind and a matching title. An empty result means that nothing was
// picked and leaves the earlier party in place.
void VoucherFormView::pickParty() {
    const std::optional<Row> picked =
        VoucherDialogs::current().pickParty(this, _logic.entityType, _logic.pickTitle());
    if (!picked)
        return;
    _logic.choose(*picked);
    refresh();
}

// The dialog lives on the stack and owns the calendar through its layout, so the chosen date has
// to be read before this function returns.
void VoucherFormView::pickDate() {
    QDialog dialog(this);
    dialog.setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(&dialog);
    auto* calendar = new QCalendarWidget;
    // Set before the selection, because the calendar keeps its selected date within this range.
    calendar->setDateRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    // Text that does not parse as a date opens the calendar on today, without touching the field.
    const std::optional<QString> typed = parseTypedDate(_logic.date);
    calendar->setSelectedDate(typed ? QDate::fromString(*typed, QStringLiteral("yyyy-MM-dd"))
                                    : _logic.today());
    column->addWidget(calendar);
    // Activated means a double click or Enter on a day; a single click just moves the selection.
    // It is what accepts the dialog, so closing it otherwise leaves the typed date as it was.
    connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (dialog.exec() == QDialog::Accepted)
        _date->setText(calendar->selectedDate().toString(QStringLiteral("yyyy-MM-dd")));
}

// Declining the question changes nothing. clear() empties the logic alone, so the fields must be
// pushed before the refresh, or they would go on showing the old text.
void VoucherFormView::askClear() {
    if (!confirmDataMutation(this, voucher_text::kClearTitle, voucher_text::kClearMessage,
                             voucher_text::kClearConfirm, true))
        return;
    _logic.clear(_logic.today());
    pushFields();
    refresh();
}

// Runs for the button and for F2. The test of saving is needed here because the key does not pass
// through the button, whose disabled state would stop a click.
void VoucherFormView::save() {
    if (_logic.saving)
        return;
    if (const std::optional<QString> refusal = _logic.check()) {
        TransientNotice::show(this, *refusal, 4000);
        return;
    }
    // Asked after the check, so the confirmation text is made from entries that passed it.
    if (!DialogPresenter::current().confirm(
            this, {voucher_text::kConfirmSaveTitle, _logic.confirmationText(),
                   voucher_text::kSaveConfirm, false}))
        return;
    // The view may be destroyed by the time commitSave() returns. The outcome is a local copy, but
    // everything after the test uses the view.
    QPointer<VoucherFormView> alive(this);
    const VoucherFormLogic::SaveOutcome outcome = _logic.commitSave();
    if (!alive)
        return;
    TransientNotice::show(this, outcome.notice);
    // A refused or failed save keeps the entries, so the person can correct them and try again.
    if (!outcome.saved) {
        refresh();
        return;
    }
    // Empties the logic for the day the save reported; the two calls after it bring the widgets in
    // line.
    _logic.startNextVoucher(outcome.day);
    pushFields();
    refresh();
    // The next voucher starts from the form's first field.
    focusWorkingField(this);
    // Emitted last, when the form already stands ready for the next voucher, so a listener reading
    // logic() finds the new state and not the stored one.
    emit voucherSaved();
}

}  // namespace wexa
