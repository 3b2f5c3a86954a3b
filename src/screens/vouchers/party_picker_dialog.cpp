/*
 * Runs a search for each change of the typed text and lets the user take one of the rows found.
 * The constructor builds the widgets and starts the first search, search() fills the list, and
 * take() stores the chosen row and closes the dialog as accepted. The rows and the list items are
 * kept in the same order, so one index serves both. After a cancel picked() stays empty.
 */
#include "screens/vouchers/party_picker_dialog.h"

#include "screens/vouchers/voucher_form_logic.h"
#include "screens/vouchers/voucher_texts.h"
#include "ui/table_rows.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa {

PartyPickerDialog::PartyPickerDialog(QWidget* parent, const QString& kind, const QString& title)
    : QDialog(parent), _kind(kind) {
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    resize(520, 480);
    auto* column = new QVBoxLayout(this);
    _field = new QLineEdit;
    _field->setPlaceholderText(voucher_text::kPickSearchHint);
    column->addWidget(_field);
    _list = new QListWidget;
    _list->setWordWrap(true);
    column->addWidget(_list, 1);
    _empty = new QLabel(voucher_text::kNoResults);
    _empty->setAlignment(Qt::AlignCenter);
    _empty->hide();
    column->addWidget(_empty);
    auto* cancel = new QPushButton(voucher_text::kCancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    column->addWidget(cancel, 0, Qt::AlignLeading);
    // Connected before the first search below, which is started by hand because setting up an
    // empty field emits no textChanged.
    connect(_field, &QLineEdit::textChanged, this, [this] { search(); });
    steerPicker(_field, _list, [this](int row) { take(row); });
    connect(_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { take(_list->row(item)); });
    _field->setFocus();
    search();
}

// The text and the kind are copied first, so the search itself touches neither the widgets nor the
// dialog. A failed search changes nothing: the rows and items of the last success stay together.
void PartyPickerDialog::search() {
    const QString typed = _field->text();
    const QString kind = _kind;
    _search.run([kind, typed] { return VoucherFormLogic::searchParties(kind, typed); },
                [this](const Rows& rows) {
                    _rows = rows;
                    _list->clear();
                    for (const Row& row : _rows) {
                        QString name = VoucherFormLogic::partyNameOf(row);
                        if (name.isEmpty())
                            name = voucher_text::kNoName;
                        const QString extra = VoucherFormLogic::partyExtraOf(row);
                        _list->addItem(extra.isEmpty() ? name : name + QLatin1Char('\n') + extra);
                    }
                    // With the first row current, a choice can be made without moving through the
                    // list first.
                    if (!_rows.isEmpty())
                        _list->setCurrentRow(0);
                    _empty->setVisible(_rows.isEmpty());
                },
                [](const QString&) {});
}

void PartyPickerDialog::take(int index) {
    // A list without a current row reports -1, and an empty result has no row 0; both are ignored
    // and the dialog stays open.
    if (index < 0 || index >= _rows.size())
        return;
    _picked = _rows.at(index);
    accept();
}

}  // namespace wexa
