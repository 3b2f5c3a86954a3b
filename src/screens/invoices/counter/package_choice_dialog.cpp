/*
 * Lets the user pick one package from a modal list. Each package becomes a list item carrying a
 * widget with its name, code, notes and price, and the item's row number is the only link back to
 * the package. A click or activation copies that package into _picked and accepts; otherwise
 * _picked stays empty, which is how a caller tells a cancel from a choice.
 */
#include "screens/invoices/counter/package_choice_dialog.h"

#include "screens/invoices/shared/picker_parts.h"

#include "screens/invoices/counter/counter_sales_logic.h"
#include "screens/invoices/counter/package_texts.h"
#include "screens/invoices/shared/dialog_parts.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "support/values.h"
#include "ui/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace wexa::sales {

PackageChoiceDialog::PackageChoiceDialog(QWidget* parent, const Rows& packages) : QDialog(parent) {
    namespace t = package_text;
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setWindowTitle(t::kChooseTitle);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dialogTitle(t::kChooseTitle));
    auto* list = new QListWidget;
    list->setMinimumSize(620, 420);
    list->setIconSize(QSize(24, 24));
    const QIcon box =
        MaterialIcon::icon(QStringLiteral("inventory_2"), palette().text().color(), 24);
    // Every package gets an item, even with blank fields, and in the given order. Skipping or
    // sorting here would make the row number point at the wrong package.
    for (const Row& row : packages) {
        const QString code = toText(row.value(QStringLiteral("code"))).trimmed();
        const QString notes = toText(row.value(QStringLiteral("notes")));
        // The item's own text stays empty because the cell widget shows it all; text here would be
        // drawn behind the widget.
        auto* item = new QListWidgetItem(box, QString());
        auto* cell = new QWidget;
        auto* line = new QHBoxLayout(cell);
        line->setContentsMargins(6, 4, 6, 4);
        auto* texts = new QVBoxLayout;
        auto* name = new QLabel(toText(row.value(QStringLiteral("name"))));
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        // Latin names would otherwise sit at the left of a right-to-left row.
        const Qt::Alignment start = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
        // AlignAbsolute matters: Qt mirrors a plain AlignRight to the left under a right-to-left
        // direction.
        name->setAlignment(start);
        texts->addWidget(name);
        // The code was trimmed above, so one made only of spaces also counts as missing and shows
        // the dash.
        auto* detail = new QLabel(t::kDetail.arg(code.isEmpty() ? t::kNoCode : code, notes));
        detail->setAlignment(start);
        texts->addWidget(detail);
        line->addLayout(texts, 1);
        auto* price = new QLabel(money(num(row.value(QStringLiteral("sale_price")))));
        price->setFont(bold);
        line->addWidget(price);
        // The view sizes rows by the item's hint, not by the widget set on it, so the height is
        // given here.
        item->setSizeHint(QSize(0, 56));
        list->addItem(item);
        // The item must already be in the list, or the widget could not be attached to it.
        list->setItemWidget(item, cell);
    }
    // A selected first row, with the focus set below, lets the keyboard work at once; an empty
    // list has no row to select.
    if (list->count() > 0)
        list->setCurrentRow(0);
    layout->addWidget(list, 1);
    pickers::addCancelRow(this, layout);
    // The rows are captured by value, since the handler runs after the constructor's reference
    // parameter has gone out of scope.
    const auto take = [this, packages, list](QListWidgetItem* item) {
        const int row = list->row(item);
        if (row >= 0 && row < packages.size()) {
            _picked = packages[row];
            accept();
        }
    };
    connect(list, &QListWidget::itemClicked, this, take);
    connect(list, &QListWidget::itemActivated, this, take);
    list->setFocus();
}

}  // namespace wexa::sales
