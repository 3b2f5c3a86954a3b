/*
 * Builds the modal dialogs of the vouchers screens and hands out the set in force through
 * VoucherDialogs::current(). Each call makes its dialog on the stack, runs it and returns once it
 * is closed, so callbacks may refer to the call's local variables. The two saving dialogs check
 * the input on the button's click, and the caller's write function, given to saveWith(), receives
 * the values. An installed replacement takes precedence over the real dialogs.
 */
#include "screens/vouchers/voucher_dialogs.h"

#include "screens/vouchers/party_picker_dialog.h"
#include "screens/vouchers/voucher_texts.h"
#include "screens/vouchers/voucher_widgets.h"
#include "support/shared_texts.h"
#include "ui/content_scroll.h"
#include "ui/dialogs.h"
#include "ui/number_text_validator.h"
#include "ui/saving_dialog.h"
#include "ui/ui_texts.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa {

using voucher_widgets::kRed;
using voucher_widgets::selectCode;

namespace {

// The pattern admits digits, dots and commas but no minus sign. It limits the characters only, and
// the text is passed on as typed. The validator is a child of the field and is deleted with it,
// and the left-to-right direction keeps figures in order inside a right-to-left dialog.
QLineEdit* amountField(const QString& value) {
    auto* field = new QLineEdit(value);
    field->setValidator(
        new NumberTextValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), field));
    field->setLayoutDirection(Qt::LeftToRight);
    return field;
}

// Tab moves to the next field instead of being typed into the text. The height follows the font: a
// line spacing of 16 pixels gives 16 * 2 + 14 = 46.
QPlainTextEdit* twoLineField(const QString& value) {
    auto* field = new QPlainTextEdit(value);
    field->setTabChangesFocus(true);
    field->setFixedHeight(field->fontMetrics().lineSpacing() * 2 + 14);
    return field;
}

// The fields of the voucher edit dialog.
struct VoucherEditFields {
    // The pointers are null until build() has run, so values() must not be called before it. The
    // struct owns none of the widgets; their Qt parents delete them.
    QComboBox* type = nullptr;
    QLineEdit* date = nullptr;
    QLineEdit* cash = nullptr;
    QLineEdit* bank = nullptr;
    QLineEdit* total = nullptr;
    QLineEdit* discount = nullptr;
    QComboBox* method = nullptr;
    QLineEdit* reference = nullptr;
    QPlainTextEdit* description = nullptr;
    QPlainTextEdit* reason = nullptr;

    // The fields filled from the voucher, in a form scrolling inside the dialog's column.
    void build(QVBoxLayout* column, const VoucherEditForm& start) {
        auto* inner = new QWidget;
        auto* form = new QFormLayout(inner);
        type = new QComboBox;
        // Each item pairs the label the user sees with a code. values() reads the code, so labels
        // may be reworded freely but the codes may not.
        type->addItem(voucher_text::kReceiptShort, QStringLiteral("RECEIPT"));
        type->addItem(shared_text::kPayOut, QStringLiteral("PAYMENT"));
        selectCode(type, start.voucherType);
        date = new QLineEdit(start.date);
        cash = amountField(start.cash);
        bank = amountField(start.bank);
        total = amountField(start.total);
        discount = amountField(start.discount);
        method = new QComboBox;
        method->addItem(voucher_text::kCashBox, QStringLiteral("CASH"));
        method->addItem(shared_text::kBankShort, QStringLiteral("BANK"));
        method->addItem(voucher_text::kChequeShort, QStringLiteral("CHEQUE"));
        method->addItem(ui_text::kStatusMixed, QStringLiteral("MIXED"));
        selectCode(method, start.paymentMethod);
        reference = new QLineEdit(start.reference);
        description = twoLineField(start.description);
        // The reason starts empty on every opening, since it belongs to this edit and not to the
        // voucher's stored values.
        reason = twoLineField(QString());
        form->addRow(voucher_text::kVoucherType, type);
        form->addRow(shared_text::kDate, date);
        form->addRow(shared_text::kCashMethod, cash);
        form->addRow(shared_text::kBankShort, bank);
        form->addRow(voucher_text::kTotal, total);
        form->addRow(voucher_text::kSettlementDiscount, discount);
        form->addRow(voucher_text::kPaymentMethod, method);
        form->addRow(voucher_text::kReference, reference);
        form->addRow(voucher_text::kDescription, description);
        form->addRow(voucher_text::kEditReason, reason);
        auto* scroll = contentScroll(inner);
        column->addWidget(scroll, 1);
    }

    // Amounts and the date leave as the text typed, without conversion; only the reason is
    // trimmed. The form is read afresh on every call, so a second attempt to save carries whatever
    // was changed after the first.
    VoucherEditForm values() const {
        VoucherEditForm values;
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

class WidgetVoucherDialogs : public VoucherDialogs {
public:
    // The picked row is copied into the result before the dialog goes out of scope.
    std::optional<Row> pickParty(QWidget* parent, const QString& kind,
                                 const QString& title) override {
        PartyPickerDialog dialog(parent, kind, title);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.picked();
    }

    // Reuses the reason form with a write function that merely records the text and reports
    // success, so the first valid reason closes it. The base class builds writeOffWithReason() on
    // askReason(), the other way round; were the override below removed, the two would call each
    // other without end.
    std::optional<QString> askReason(QWidget* parent) override {
        std::optional<QString> reason;
        writeOffWithReason(parent, [&reason](const QString& typed) {
            reason = typed;
            return true;
        });
        return reason;
    }

    bool writeOffWithReason(QWidget* parent, const WriteOff& writeOff) override {
        SavingDialog dialog(parent);
        dialog.setWindowTitle(voucher_text::kReasonTitle);
        dialog.setLayoutDirection(Qt::RightToLeft);
        auto* column = new QVBoxLayout(&dialog);
        column->addWidget(new QLabel(voucher_text::kReasonLabel));
        auto* field = new QPlainTextEdit;
        field->setPlaceholderText(voucher_text::kReasonHint);
        field->setTabChangesFocus(true);
        field->setFixedHeight(field->fontMetrics().lineSpacing() * 4 + 12);
        column->addWidget(field);
        auto* buttons = new QDialogButtonBox;
        auto* confirm = buttons->addButton(voucher_text::kConfirm, QDialogButtonBox::AcceptRole);
        buttons->addButton(voucher_text::kCancel, QDialogButtonBox::RejectRole);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        // The click is handled here instead of through the button box's accepted signal, because a
        // reason of blanks only must leave the dialog open.
        QObject::connect(confirm, &QPushButton::clicked, &dialog, [&] {
            if (!field->toPlainText().trimmed().isEmpty())
                dialog.accept();
        });
        // The reason is read when the write is tried, not when this line runs. The references stay
        // valid because exec() below returns before the field and the caller's function go away.
        dialog.saveWith([&field, &writeOff] { return writeOff(field->toPlainText().trimmed()); });
        column->addWidget(buttons);
        fitDialogToWindow(&dialog, 460);
        field->setFocus();
        return dialog.exec() == QDialog::Accepted;
    }

    // Works like writeOffWithReason(), with a whole form in place of one field and a check of the
    // date before the values are handed to `write`.
    bool editVoucher(QWidget* parent, const QString& title, const VoucherEditForm& start,
                     const EditSave& write) override {
        SavingDialog dialog(parent);
        dialog.setWindowTitle(title);
        dialog.setLayoutDirection(Qt::RightToLeft);
        auto* column = new QVBoxLayout(&dialog);
        auto* note = new QLabel(voucher_text::kEditNote);
        note->setWordWrap(true);
        column->addWidget(note);
        // Lives in this function's frame and is captured by reference below, which holds because
        // the dialog is run and finished here.
        VoucherEditFields fields;
        fields.build(column, start);
        auto* buttons = new QDialogButtonBox;
        auto* save = buttons->addButton(voucher_text::kSaveCorrected, QDialogButtonBox::AcceptRole);
        buttons->addButton(voucher_text::kCancel, QDialogButtonBox::RejectRole);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        // Placed under the scrolling form and not inside it, so the message is in view wherever
        // the form is scrolled to.
        auto* refusal = new QLabel;
        refusal->setWordWrap(true);
        refusal->setStyleSheet(QStringLiteral("color: %1;").arg(kRed.name()));
        refusal->hide();
        column->addWidget(refusal);
        QObject::connect(save, &QPushButton::clicked, &dialog, [&] {
            // A blank reason ends the click before the date is looked at, so no refusal is shown
            // for the date until a reason is typed.
            if (fields.reason->toPlainText().trimmed().isEmpty())
                return;
            // Only the date is filled in, as this check is about the date alone; the full set of
            // values is gathered by fields.values() at the save.
            VoucherEditForm typed;
            typed.date = fields.date->text();
            if (const std::optional<QString> why = VoucherHistoryLogic::editDateRefusal(typed)) {
                refusal->setText(*why);
                refusal->show();
                fields.date->setFocus();
                return;
            }
            dialog.accept();
        });
        dialog.saveWith([&fields, &write] { return write(fields.values()); });
        column->addWidget(buttons);
        fitDialogToWindow(&dialog, 720);
        return dialog.exec() == QDialog::Accepted;
    }
};

// Null means the real dialogs. The pointer does not own what it points to.
VoucherDialogs* gDialogs = nullptr;

}  // namespace

VoucherDialogs& VoucherDialogs::current() {
    // Built on the first call and kept until the program ends, so the reference returned for the
    // real dialogs stays valid between calls.
    static WidgetVoucherDialogs real;
    return gDialogs ? *gDialogs : real;
}

// An installed object has to outlive its use: install nullptr or another object before destroying
// it, or current() would return a reference to a dead one.
void VoucherDialogs::install(VoucherDialogs* dialogs) {
    gDialogs = dialogs;
}

}  // namespace wexa
