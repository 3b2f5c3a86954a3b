/*
 * Builds a search list of invoices and hands the one taken back through picked(). A change of the
 * text starts search, whose first function queries on a worker and whose second fills the model
 * when the answer is in. A click or a key ends in choose, which copies a row out of _rows and
 * accepts the dialog. Only a row number passes from the table to choose, so the model and _rows
 * have to hold the same list in the same order.
 */
#include "screens/invoices/returns/invoice_picker_dialog.h"

#include "screens/invoices/returns/archive_logic.h"
#include "screens/invoices/returns/archive_texts.h"
#include "screens/invoices/returns/return_logic.h"
#include "screens/invoices/shared/dialog_parts.h"
#include "screens/invoices/shared/rows_table_model.h"
#include "support/logging.h"
#include "support/shared_texts.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/table_rows.h"
#include "ui/ui_texts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace wexa {

using archive::money;
using archive::str;

namespace {

using sales::noDefaultButton;

// Turns a reader of one row into a cell that answers the display role only; other roles get an
// empty value and the view uses its defaults. The readers capture nothing, which is what lets a
// lambda convert to this function pointer.
RowsTableModel::Cell textCell(QString (*read)(const Row&)) {
    return [read](const Row& row, int role) -> QVariant {
        return role == Qt::DisplayRole ? QVariant(read(row)) : QVariant();
    };
}

}  // namespace

InvoicePickerDialog::InvoicePickerDialog(QWidget* parent, bool isSales)
    : QDialog(parent), _isSales(isSales) {
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(isSales ? archive_text::kPickerTitleSales : archive_text::kPickerTitlePurchases);
    auto* column = new QVBoxLayout(this);
    _field = new QLineEdit;
    _field->setPlaceholderText(archive_text::kPickerHint);
    _field->addAction(MaterialIcon::icon(QStringLiteral("search"), QColor(Qt::gray)),
                      QLineEdit::LeadingPosition);
    column->addWidget(_field);
    _model = new RowsTableModel(
        {archive_text::kColumnNumber, shared_text::kDate, shared_text::kParty, shared_text::kTotal,
         ui_text::kSumPaid},
        {textCell([](const Row& r) { return str(r.value(QStringLiteral("invoice_number"))); }),
         textCell([](const Row& r) { return archive::datePart(r.value(QStringLiteral("date"))); }),
         textCell([](const Row& r) { return str(r.value(QStringLiteral("entity_name"))); }),
         textCell([](const Row& r) { return money(r.value(QStringLiteral("total"))); }),
         textCell([](const Row& r) { return money(r.value(QStringLiteral("paid"))); })},
        this);
    _table = new QTableView;
    _table->setModel(_model);
    setUpRowTable(_table);
    // Column 2 is the party's name, the text of least predictable length, so it gets the spare
    // width.
    _table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    _table->setColumnWidth(0, 90);
    _table->setColumnWidth(1, 100);
    column->addWidget(_table, 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    auto* cancel = noDefaultButton(archive_text::kCancel);
    actions->addWidget(cancel);
    column->addLayout(actions);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_field, &QLineEdit::textChanged, this, &InvoicePickerDialog::search);
    connect(_table, &QTableView::clicked, this,
            [this](const QModelIndex& index) { choose(index.row()); });
    steerPicker(_field, _table, [this](int row) { choose(row); });
    fitDialogToWindow(this, 760);
    resize(width(), 520);
    // An empty query becomes the pattern %% and excludes nothing by text, so the list is filled
    // before the user types.
    search(QString());
}

void InvoicePickerDialog::search(const QString& query) {
    _rows.search(
        [isSales = _isSales, query] {
            try {
                return returns::searchInvoices(isSales, query);
            } catch (const std::exception& error) {
                // A failed load shows an empty list.
                qCWarning(lcScreens).noquote()
                    << archive_text::kPickerFailedLog.arg(QString::fromUtf8(error.what()));
                return Rows();
            }
        },
        [this] {
            _model->setRows(_rows.rows());
            if (!_rows.rows().isEmpty())
                selectTableRow(_table, 0);
        });
}

void InvoicePickerDialog::choose(int row) {
    // An index without a row gives -1, as can happen on an empty list, and at() must not be
    // reached with it.
    if (row < 0 || row >= _rows.rows().size())
        return;
    // Stored before accept, so picked() is filled when exec returns; after a cancel it stays
    // empty.
    _picked = _rows.rows().at(row);
    accept();
}

}  // namespace wexa
