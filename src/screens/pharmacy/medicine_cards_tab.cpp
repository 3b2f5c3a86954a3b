/*
 * Shows the cards in a searchable table and opens the dialogs that add or change one. The
 * constructor builds the search field, buttons, model and table, then loads the first list.
 * reload() sends the search text to the logic and puts the resulting lines in the model. addCard()
 * goes from the item picker to the editor, and editRow() opens the editor on a table row; both
 * check the user's permission first and reload after an accepted save.
 */
#include "screens/pharmacy/medicine_cards_tab.h"

#include "screens/pharmacy/card_item_picker_dialog.h"
#include "screens/pharmacy/medicine_card_dialog.h"
#include "screens/pharmacy/pharmacy_texts.h"
#include "screens/pharmacy/pharmacy_widgets.h"
#include "ui/icons.h"
#include "ui/transient_notice.h"
#include "ui/wexa_command_bar.h"

#include <QColor>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace wexa {

using namespace pharmacy_text;
using namespace pharmacy_widgets;

namespace {

// The Rx column's icon: a filled check for a prescription medicine.
class CardsViewModel : public CardsTableModel {
public:
    using CardsTableModel::CardsTableModel;
    // Adds icons on top of the base model, which answers no decoration role. The Rx state is
    // fetched through kPrescriptionRole because that column has no text.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DecorationRole && index.column() == Rx) {
            const bool rx = CardsTableModel::data(index, kPrescriptionRole).toBool();
            return MaterialIcon::icon(rx ? "check_circle" : "radio_button_unchecked",
                                      rx ? QColor("#0F766E") : QColor("#94A3B8"), 18);
        }
        if (role == Qt::DecorationRole && index.column() == Edit) {
            return MaterialIcon::icon("edit", QColor("#2563EB"), 18);
        }
        return CardsTableModel::data(index, role);
    }
};

}  // namespace

MedicineCardsTab::MedicineCardsTab(const AppUser& user, QWidget* parent)
    : PharmacyTableTab(user, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QLineEdit* search = makeSearch(kCardsSearchHint, 360);
    _refresh = actionButton("refresh", kRefresh);
    _add = actionButton("add", kAddCard);
    column->addWidget(new WexaCommandBar({search}, {_refresh, _add}));
    _model = new CardsViewModel(this);
    // The model must exist before this call. The callback hands the row number to editRow(), which
    // checks it again.
    placeTable(column, _model, 132, CardsTableModel::Edit, [this](int row) { editRow(row); });
    // The list is searched on Enter, not on each typed letter.
    connect(search, &QLineEdit::returnPressed, this, &MedicineCardsTab::reload);
    connect(_refresh, &QPushButton::clicked, this, &MedicineCardsTab::reload);
    connect(_add, &QPushButton::clicked, this, &MedicineCardsTab::addCard);
    // Comes last because it reads the search field, and its result goes into _model.
    reload();
}

void MedicineCardsTab::reload() {
    // The text is captured when the reload starts, so later typing does not change a request
    // already under way.
    load([this, search = searchField()->text()](
             auto show, auto fail) { _logic.reload(search, std::move(show), std::move(fail)); },
         [this](const std::vector<CardLine>& lines) { _model->setLines(lines); });
}

void MedicineCardsTab::addCard() {
    if (const QString refusal = MedicineCardsLogic::addRefusal(_user); !refusal.isEmpty()) {
        TransientNotice::show(this, refusal);
        return;
    }
    CardItemPickerDialog picker(this);
    // Both tests are needed before *picker.chosen() below, since dereferencing an empty optional
    // is undefined.
    if (picker.exec() != QDialog::Accepted || !picker.chosen())
        return;
    const CardEditorState start =
        CardEditorState::fromRow(MedicineCardsLogic::newCardRow(*picker.chosen()), true);
    MedicineCardDialog editor(start, this);
    if (editor.exec() == QDialog::Accepted)
        reload();
}

void MedicineCardsTab::editRow(int row) {
    // lineAt() throws on a row outside the list, so the number is checked first.
    if (row < 0 || row >= _model->rowCount())
        return;
    if (const QString refusal = MedicineCardsLogic::editRefusal(_user, false); !refusal.isEmpty()) {
        TransientNotice::show(this, refusal);
        return;
    }
    // The dialog works on its own copy of the row's values, so a list that reloads while it is
    // open does not change what is being edited.
    MedicineCardDialog editor(CardEditorState::fromRow(_model->lineAt(row).row, false), this);
    if (editor.exec() == QDialog::Accepted)
        reload();
}

}  // namespace wexa
