/*
 * Lets the user pick one row, either from a table of parties or items or from a ranked item list;
 * the chosen row is copied to _picked and the dialog accepted. The party picker and the ranked
 * list send typed text through DebouncedSearch, which waits for a pause, runs the search on its
 * PickerRows state and emits changed(), upon which the dialog redraws from that state. The item
 * picker filters the rows it was given and needs no wait. Positions in the table or list serve as
 * indexes into the rows shown, so the two must stay in the same order.
 */
#include "screens/invoices/picker_dialogs.h"

#include "screens/invoices/picker_texts.h"
#include "support/values.h"
#include "ui/busy_indicator.h"
#include "ui/dialogs.h"
#include "ui/table_rows.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace wexa::pickers {
namespace {

QLabel* title(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setPixelSize(18);
    font.setWeight(QFont::Black);
    label->setFont(font);
    return label;
}

// Width within [least, most], height at most 86% of the screen.
void sizeDialog(QDialog* dialog, int least, int most, int preferredHeight) {
    dialog->setMinimumWidth(least);
    dialog->setMaximumWidth(most);
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    // The share is taken from the screen's available area, with a floor of 240. With 600 pixels
    // available the limit is 516, so a preferred height of 560 opens at 516; with 800 the limit is
    // 688 and 560 stands. Without a screen the preferred height itself is the limit.
    const int tallest =
        screen ? static_cast<int>(screen->availableGeometry().height() * 0.86) : preferredHeight;
    dialog->setMaximumHeight(std::max(tallest, 240));
    dialog->resize(most, std::min(preferredHeight, dialog->maximumHeight()));
    // Narrower than `most` inside a narrower window.
    fitDialogToWindow(dialog, most);
}

QTableWidget* table(const QStringList& labels) {
    auto* table = new QTableWidget(0, static_cast<int>(labels.size()));
    table->setHorizontalHeaderLabels(labels);
    setUpRowTable(table);
    // The last column takes the width left over, so no gap remains at the table's edge.
    table->horizontalHeader()->setStretchLastSection(true);
    table->setMinimumWidth(300);
    return table;
}

QWidget* fieldWithBusy(QLineEdit* field, BusyIndicator* busy) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(busy);
    // Starts hidden, and a hidden widget takes no room in the layout, so the field has the full
    // width until a search runs.
    busy->hide();
    return box;
}

QLabel* failureLabel() {
    auto* label = new QLabel;
    label->setWordWrap(true);
    label->setProperty("tone", QStringLiteral("error"));
    // Shown by the dialogs' redraw only while the search state holds a failure text.
    label->hide();
    return label;
}

bool isEnter(int key) {
    // Key_Return is the main key, Key_Enter the one on the number pad.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// `initial` becomes the first state, so a dialog has rows to show before any search has run.
DebouncedSearch::DebouncedSearch(QObject* parent, int delayMs, SearchFunction search, Rows initial)
    : QObject(parent),
      _timer(new QTimer(this)),
      _search(std::move(search)),
      _state(std::move(initial)) {
    _timer->setSingleShot(true);
    _timer->setInterval(delayMs);
    connect(_timer, &QTimer::timeout, this, &DebouncedSearch::fire);
}

void DebouncedSearch::textChanged(const QString& text) {
    _text = text;
    // Starting a running timer restarts it, so only a pause lets it fire. With a delay of 220 ms,
    // keys at 0, 100 and 200 ms lead to one search at about 420 ms, with the last text.
    _timer->start();
}

void DebouncedSearch::fire() {
    // Without a search function the state keeps its initial rows, and neither signal is emitted.
    if (!_search)
        return;
    // The function and the trimmed text are captured by value, so typing on while the search runs
    // does not change what it looks for.
    _state.search([search = _search, text = _text.trimmed()] { return search(text); },
                  [this] { emit changed(); });
    emit started();
}

// ---------------------------------------------------------------------------

void addCancelRow(QDialog* dialog, QVBoxLayout* layout) {
    auto* cancel = new QPushButton(picker_text::kCancel);
    cancel->setProperty("variant", QStringLiteral("text"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

TablePickerDialog::TablePickerDialog(QWidget* parent) : QDialog(parent) {}

// Called by the derived constructors once _field and _table exist; the base constructor would be
// too early. A click and the keys steered by steerPicker() both end in choose().
void TablePickerDialog::watchKeys() {
    connect(_table, &QTableWidget::cellClicked, this, [this](int row, int) { choose(row); });
    steerPicker(_field, _table, [this](int row) { choose(row); });
}

void TablePickerDialog::choose(int row) {
    const Rows& rows = shownRows();
    // Covers an empty table, and a row number that no longer fits the rows shown.
    if (row < 0 || row >= rows.size())
        return;
    _picked = rows[row];
    accept();
}

EntityPickerDialog::EntityPickerDialog(QWidget* parent, const QString& titleText, const Rows& rows,
                                       const QStringList& columnKeys,
                                       const QStringList& columnLabels, const QString& hintText,
                                       SearchFunction search)
    : TablePickerDialog(parent),
      _keys(columnKeys),
      _search(new DebouncedSearch(this, 220, std::move(search), rows)) {
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setWindowTitle(titleText);
    sizeDialog(this, 320, 800, 560);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title(titleText));
    _field = new QLineEdit;
    _field->setPlaceholderText(hintText);
    _busy = new BusyIndicator(nullptr, 16);
    layout->addWidget(fieldWithBusy(_field, _busy));
    _failure = failureLabel();
    layout->addWidget(_failure);
    _table = table(columnLabels);
    layout->addWidget(_table, 1);
    addCancelRow(this, layout);

    connect(_field, &QLineEdit::textChanged, _search, &DebouncedSearch::textChanged);
    connect(_search, &DebouncedSearch::started, _busy, &QWidget::show);
    connect(_search, &DebouncedSearch::changed, this, &EntityPickerDialog::refill);
    watchKeys();
    // Fills the table from the rows passed in, so the dialog opens with content and no search.
    refill();
    _field->setFocus();
}

void EntityPickerDialog::refill() {
    const PickerRows& state = _search->state();
    _busy->setVisible(state.searching());
    _failure->setVisible(!state.failure().isEmpty());
    _failure->setText(picker_text::kSearchFailed + state.failure());
    const Rows& rows = state.rows();
    // Drops surplus rows of a longer earlier result; in the rows that remain, setItem() deletes
    // the old item and takes ownership of the new one.
    _table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < _keys.size(); ++c)
            _table->setItem(r, c, new QTableWidgetItem(partyCell(rows[r], _keys[c])));
    // Selects the first row again after each refill, because the earlier selection belonged to
    // other rows.
    if (!rows.isEmpty())
        selectTableRow(_table, 0);
}

const Rows& EntityPickerDialog::shownRows() const {
    return _search->state().rows();
}

// ---------------------------------------------------------------------------

ItemPickerDialog::ItemPickerDialog(QWidget* parent, const QString& titleText, const Rows& items,
                                   const QString& priceKey)
    : TablePickerDialog(parent), _items(items), _priceKey(priceKey) {
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setWindowTitle(titleText);
    sizeDialog(this, 320, 860, 560);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title(titleText));
    _field = new QLineEdit;
    _field->setPlaceholderText(picker_text::kItemHint);
    layout->addWidget(_field);
    _table = table({picker_text::kColumnId, picker_text::kColumnItem, picker_text::kColumnPrice,
                    picker_text::kColumnStock, picker_text::kColumnBarcode});
    _table->horizontalHeader()->resizeSection(1, 280);
    layout->addWidget(_table, 1);
    addCancelRow(this, layout);

    // Connected straight to refill(), with no delay, as the filter works on the rows in hand.
    connect(_field, &QLineEdit::textChanged, this, &ItemPickerDialog::refill);
    watchKeys();
    refill();
    _field->setFocus();
}

void ItemPickerDialog::refill() {
    // Kept as a member because the table's row numbers refer to this filtered list and not to
    // _items.
    _shown = filterItems(_items, _field->text());
    _table->setRowCount(static_cast<int>(_shown.size()));
    const QFontMetrics metrics(_table->font());
    for (int r = 0; r < _shown.size(); ++r) {
        const Row& item = _shown[r];
        const QString name = toText(item.value(QStringLiteral("name")));
        // The name is cut at 270 pixels, 10 less than the 280 its column starts with; the tooltip
        // carries it in full.
        auto* nameCell = new QTableWidgetItem(metrics.elidedText(name, Qt::ElideRight, 270));
        nameCell->setToolTip(name);
        _table->setItem(r, 0, new QTableWidgetItem(toText(item.value(QStringLiteral("id")))));
        _table->setItem(r, 1, nameCell);
        // The caller's price key decides which of the item's prices this column shows.
        _table->setItem(r, 2, new QTableWidgetItem(amountCell(item.value(_priceKey))));
        _table->setItem(r, 3,
                        new QTableWidgetItem(amountCell(item.value(QStringLiteral("quantity")))));
        _table->setItem(r, 4, new QTableWidgetItem(toText(item.value(QStringLiteral("barcode")))));
    }
    if (!_shown.isEmpty())
        selectTableRow(_table, 0);
}

// ---------------------------------------------------------------------------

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
    layout->addWidget(title(picker_text::kItemSearchTitle));
    // The query is set before textChanged is connected, so it ranks the rows at hand in the first
    // redraw() but starts no search.
    _field = new QLineEdit(initialQuery);
    _field->setPlaceholderText(picker_text::kItemSearchHint);
    _busy = new BusyIndicator(nullptr, 16);
    layout->addWidget(fieldWithBusy(_field, _busy));
    _failure = failureLabel();
    layout->addWidget(_failure);
    _list = new QListWidget;
    // Without mouse tracking, itemEntered would come only while a button is held down, and the
    // selection would not follow the pointer.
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
        // No row returned means nothing was added, and the dialog stays open; a returned row
        // counts as the pick, without passing through the list.
        const std::optional<Row> row = _onAddNew();
        if (row) {
            _picked = *row;
            accept();
        }
    });
    // The rows already held are ranked against the new text at once, while the search itself waits
    // for the pause.
    connect(_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        _search->textChanged(text);
        redraw();
    });
    connect(_search, &DebouncedSearch::started, this, [this] {
        // A new search starts again from the best-ranked row, wherever the arrows or the mouse had
        // left the selection.
        _selected = 0;
        redraw();
    });
    connect(_search, &DebouncedSearch::changed, this, &ItemSearchDialog::redraw);
    connect(_list, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) {
        // The row has to be read before redraw(), which clears the list and deletes the item.
        _selected = _list->row(item);
        redraw();
    });
    connect(_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = _list->row(item);
        if (row >= 0 && row < _shown.size()) {
            _picked = _shown[row];
            accept();
        }
    });
    // The filter sits on the field, the list and the add button, so Enter, Escape and the arrows
    // act alike whichever of them has the focus. On the add button, too, Enter picks an item.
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
    _failure->setText(picker_text::kSearchFailed + state.failure());
    // Ranked anew on each redraw, since either the rows or the text may have changed.
    _shown = rankItems(state.rows(), _field->text());
    // A narrower text can leave fewer rows than before, so the old selection is fitted to the new
    // count.
    _selected = clampSelection(_selected, static_cast<int>(_shown.size()));
    _list->clear();
    for (const Row& row : _shown)
        _list->addItem(itemDisplay(row));
    // The list and the empty notice share one place in the layout; exactly one of them is visible.
    _list->setVisible(!_shown.isEmpty());
    _empty->setVisible(_shown.isEmpty());
    // clear() has dropped the list's current row, so it is set again from _selected, which holds
    // the selection between redraws.
    if (!_shown.isEmpty())
        _list->setCurrentRow(_selected);
}

void ItemSearchDialog::chooseFirstOrSelected() {
    // Ranks once more, so that Enter picks by the text and rows of this moment and not by the last
    // drawing. With no match the dialog stays open.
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
            // Consumed here, because an Enter passed on to the dialog could press one of its
            // auto-default buttons.
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            if (!_shown.isEmpty()) {
                // A step beyond either end is left to clampSelection() to bring back into the
                // list.
                _selected = clampSelection(_selected + (key == Qt::Key_Down ? 1 : -1),
                                           static_cast<int>(_shown.size()));
                _list->setCurrentRow(_selected);
            }
            // Consumed even when the list is empty. If the key went on to a focused list, the list
            // would move its own current row as well and part from _selected.
            return true;
        }
    }
    return QDialog::eventFilter(object, event);
}

}  // namespace wexa::pickers
