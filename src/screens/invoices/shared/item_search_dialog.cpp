/*
 * Searches items while the user types and gives back the picked row or one just created. Text goes
 * from the field to the debounced search; redraw ranks the rows that search holds against the
 * current text, keeps them in _shown and paints the list from them. _selected is an index into
 * _shown, moved by the arrows and by hovering and put back to 0 when a search starts. Each way of
 * choosing sets _picked before accept, so picked() stays empty after a cancel.
 */
#include "screens/invoices/shared/item_search_dialog.h"

#include "screens/invoices/shared/dialog_parts.h"
#include "screens/invoices/shared/picker_parts.h"
#include "screens/invoices/shared/picker_texts.h"
#include "support/values.h"
#include "ui/busy_indicator.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa::pickers {
namespace {

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

ItemSearchDialog::ItemSearchDialog(QWidget* parent, const Rows& rows, const QString& initialQuery,
                                   AddNew onAddNew, SearchFunction search)
    : QDialog(parent),
      _onAddNew(std::move(onAddNew)),
      _search(new DebouncedSearch(this, 180, std::move(search), rows)) {
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setWindowTitle(picker_text::kItemSearchTitle);
    resize(560, 600);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sales::dialogTitle(picker_text::kItemSearchTitle));
    // Filled before textChanged is connected, so the opening query ranks the rows in the first
    // redraw but does not reach the search through that signal.
    _field = new QLineEdit(initialQuery);
    _field->setPlaceholderText(picker_text::kItemSearchHint);
    _busy = new BusyIndicator(nullptr, 16);
    layout->addWidget(fieldWithBusy(_field, _busy));
    _failure = failureLabel();
    layout->addWidget(_failure);
    _list = new QListWidget;
    // itemEntered depends on tracking; without it, hovering would move the selection only while a
    // mouse button is held.
    _list->setMouseTracking(true);
    _list->setMinimumSize(520, 420);
    QFont bold = _list->font();
    bold.setBold(true);
    _list->setFont(bold);
    layout->addWidget(_list, 1);
    _empty = new QLabel(picker_text::kNoItems);
    _empty->setAlignment(Qt::AlignCenter);
    layout->addWidget(_empty, 1);
    auto* add = new QPushButton(picker_text::kAddNewItem);
    add->setMinimumHeight(40);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    layout->addLayout(buttons);
    addCancelRow(this, layout);

    connect(add, &QPushButton::clicked, this, [this] {
        if (!_onAddNew)
            return;
        // No row back leaves the dialog open with its search as it was.
        const std::optional<Row> row = _onAddNew();
        if (row) {
            _picked = *row;
            accept();
        }
    });
    connect(_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        _search->textChanged(text);
        // Ranks the rows already held against the new text at once, without waiting for the search
        // to answer.
        redraw();
    });
    connect(_search, &DebouncedSearch::started, this, [this] {
        // The old index pointed into the previous results, so a new search starts again from the
        // best match.
        _selected = 0;
        redraw();
    });
    connect(_search, &DebouncedSearch::changed, this, &ItemSearchDialog::redraw);
    connect(_list, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) {
        _selected = _list->row(item);
        redraw();
    });
    connect(_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = _list->row(item);
        // List rows and _shown share their order because redraw fills one from the other.
        if (row >= 0 && row < _shown.size()) {
            _picked = _shown[row];
            accept();
        }
    });
    // The filter sees keys before the widget does, so Enter picks the selected item even when the
    // add button has the focus. The cancel button is left out and keeps its own keys.
    _field->installEventFilter(this);
    _list->installEventFilter(this);
    add->installEventFilter(this);
    redraw();
    _field->setFocus();
}

void ItemSearchDialog::redraw() {
    const PickerRows& state = _search->state();
    _busy->setVisible(state.searching());
    _failure->setVisible(!state.failure().isEmpty());
    _failure->setText(picker_text::kSearchFailed.arg(state.failure()));
    _shown = rankItems(state.rows(), _field->text());
    // The list may have become shorter since the index was set.
    _selected = clampSelection(_selected, static_cast<int>(_shown.size()));
    _list->clear();
    for (const Row& row : _shown)
        _list->addItem(itemDisplay(row));
    // The list and the "no items" label take turns in the same space: exactly one is shown.
    _list->setVisible(!_shown.isEmpty());
    _empty->setVisible(_shown.isEmpty());
    if (!_shown.isEmpty())
        _list->setCurrentRow(_selected);
}

// Ranks again instead of relying on the last redraw, so the choice fits the present rows and text.
// With no match nothing is picked and the dialog stays open.
void ItemSearchDialog::chooseFirstOrSelected() {
    _shown = rankItems(_search->state().rows(), _field->text());
    if (_shown.isEmpty())
        return;
    _picked = _shown[clampSelection(_selected, static_cast<int>(_shown.size()))];
    accept();
}

bool ItemSearchDialog::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (isEnter(key)) {
            chooseFirstOrSelected();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        // The arrows work from the field too, so the user can keep typing while moving. The key is
        // consumed even when nothing is listed; passed on, it would also make the list move its
        // own current row.
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            if (!_shown.isEmpty()) {
                _selected = clampSelection(_selected + (key == Qt::Key_Down ? 1 : -1),
                                           static_cast<int>(_shown.size()));
                _list->setCurrentRow(_selected);
            }
            return true;
        }
    }
    return QDialog::eventFilter(object, event);
}

}  // namespace wexa::pickers
