/*
 * Lets the user search a list of existing items and pick one. Each change of the search text runs
 * filter(), which rebuilds _shown and the visible lines together, so that a row number in the list
 * is also an index into _shown. pick() turns that row into the chosen item and closes the dialog
 * with accept; Cancel closes it without a pick.
 */
#include "screens/stock/existing_item_picker_dialog.h"

#include "screens/stock/stock_texts.h"
#include "ui/app_theme.h"
#include "ui/icons.h"
#include "ui/ui_texts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace wexa {

ExistingItemPickerDialog::ExistingItemPickerDialog(QList<ItemImportExistingItem> items,
                                                   QWidget* parent)
    : QDialog(parent), _items(std::move(items)) {
    setWindowTitle(stock_text::kPickExisting);
    setLayoutDirection(Qt::RightToLeft);
    resize(650, 460);
    auto* layout = new QVBoxLayout(this);
    _search = new QLineEdit;
    _search->setPlaceholderText(stock_text::kSearchExisting);
    _search->setAccessibleName(stock_text::kSearchExisting);
    _search->addAction(MaterialIcon::icon(QStringLiteral("search"), AppTheme::muted(this)),
                       QLineEdit::LeadingPosition);
    layout->addWidget(_search);
    _list = new QListView;
    // A view does not own its model, so the list is made the model's parent to delete it along
    // with itself.
    _list->setModel(new QStringListModel(_list));
    _list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _list->setUniformItemSizes(false);
    layout->addWidget(_list, 1);
    _empty = new QLabel(stock_text::kNoExistingResults);
    _empty->setAlignment(Qt::AlignCenter);
    // Same stretch as the list, as the two take turns in the same space; filter() shows one and
    // hides the other.
    layout->addWidget(_empty, 1);
    auto* cancel = new QPushButton(ui_text::kCancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_search, &QLineEdit::textChanged, this, &ExistingItemPickerDialog::filter);
    // Activation brings Enter on a line here, and the click below brings a single press of the
    // mouse.
    connect(_list, &QListView::activated, this,
            [this](const QModelIndex& index) { pick(index.row()); });
    connect(_list, &QListView::clicked, this,
            [this](const QModelIndex& index) { pick(index.row()); });
    // Focus events go to the list itself, so the dialog has to watch it to see them.
    _list->installEventFilter(this);
    // Fills the list once before any typing and hides either the list or the empty text.
    filter();
}

bool ExistingItemPickerDialog::eventFilter(QObject* watched, QEvent* event) {
    // Tabbing into the list lands on its first line, so Enter picks at once.
    if (watched == _list && event->type() == QEvent::FocusIn && !_list->currentIndex().isValid() &&
        _list->model()->rowCount() > 0) {
        _list->setCurrentIndex(_list->model()->index(0, 0));
    }
    // The event is passed on, so the list still handles its own focus.
    return QDialog::eventFilter(watched, event);
}

void ExistingItemPickerDialog::filter() {
    _shown = ItemImportLogic::filterExisting(_items, _search->text());
    QStringList lines;
    for (const ItemImportExistingItem& item : _shown)
        lines.append(ItemImportLogic::existingItemLine(item));
    // The cast relies on the model set in the constructor. New strings reset the model and the
    // current line with it, which is why eventFilter() may have to choose the first line again.
    static_cast<QStringListModel*>(_list->model())->setStringList(lines);
    _list->setVisible(!_shown.isEmpty());
    _empty->setVisible(_shown.isEmpty());
}

void ExistingItemPickerDialog::pick(int row) {
    // An invalid index has row -1, and it ends here without closing the dialog.
    if (row < 0 || row >= _shown.size())
        return;
    // Stored before accept(), so code that runs on the dialog's acceptance already finds the item.
    _picked = _shown.at(row);
    accept();
}

}  // namespace wexa
