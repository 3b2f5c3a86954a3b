#include "ui/table_rows.h"

#include "support/mixed_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolTip>

#include <algorithm>

namespace wexa {

MixedTextDelegate::MixedTextDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void MixedTextDelegate::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->features & QStyleOptionViewItem::HasDisplay)
        option->text = mixedText(option->text, option->direction);
}

bool MixedTextDelegate::isElided(const QStyleOptionViewItem& given,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem option = given;
    initStyleOption(&option, index);
    if (option.text.isEmpty())
        return false;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The style keeps a margin on each side of a cell's text, and beside its
    // icon when it has one.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    int room = option.rect.width() - 2 * margin;
    if (option.features & QStyleOptionViewItem::HasDecoration)
        room -= option.decorationSize.width() + 2 * margin;
    return option.fontMetrics.horizontalAdvance(option.text) > room;
}

bool MixedTextDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip && index.isValid() &&
        !index.data(Qt::ToolTipRole).isValid() && isElided(option, index)) {
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view,
                           option.rect);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

namespace {

// Set while the screen itself makes a row current (selectTableRow): that row
// is the screen's choice already, not a new one of the person's.
int screenSelecting = 0;

// Brings the current row into view in every scroll area around the view,
// the innermost first: a table taller than the page's room keeps its rows
// below the fold, where the view's own scrolling does not reach.
void revealCurrentRow(QAbstractItemView* view) {
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || !view->isVisible())
        return;
    const QRect cell = view->visualRect(current);
    if (!cell.isValid())
        return;
    const QPoint top = view->viewport()->mapTo(view, QPoint(0, cell.top()));
    constexpr int kMargin = 8;
    for (QWidget* up = view->parentWidget(); up != nullptr;
         up = up->isWindow() ? nullptr : up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(view))
            continue;
        QScrollBar* bar = area->verticalScrollBar();
        const int rowTop = view->mapTo(area->widget(), top).y();
        const int rowBottom = rowTop + cell.height();
        const int room = area->viewport()->height();
        int value = bar->value();
        if (rowTop - kMargin < value)
            value = rowTop - kMargin;
        else if (rowBottom + kMargin > value + room)
            value = rowBottom + kMargin - room;
        bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
    }
}

// Watches a view's current row through every selection model the view is
// given: the view makes a new one with each model, so the watch is taken up
// again on the new one (at the start and as the view takes the focus).
class CurrentRowWatcher : public QObject {
protected:
    explicit CurrentRowWatcher(QAbstractItemView* view) : QObject(view), _view(view) {
        view->installEventFilter(this);
        follow();
    }

    void follow() {
        QItemSelectionModel* selection = _view->selectionModel();
        if (selection == nullptr || selection == _followed)
            return;
        _followed = selection;
        connect(selection, &QItemSelectionModel::currentRowChanged, this,
                [this] { currentRowChanged(); });
    }

    virtual void currentRowChanged() = 0;

    QAbstractItemView* _view;

private:
    QPointer<QItemSelectionModel> _followed;
};

// Keeps the current row drawn selected: the view makes the first row current
// without selecting it when it takes the focus, and a screen that follows the
// current row (or a key that acts on it, as Space ticks a line) would then act
// on a row the person does not see chosen.
class CurrentRowKeeper : public CurrentRowWatcher {
public:
    explicit CurrentRowKeeper(QAbstractItemView* view) : CurrentRowWatcher(view) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            follow();
            QMetaObject::invokeMethod(
                this, [this] { selectCurrent(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void currentRowChanged() override {
        selectCurrent();
        // Moved by the person (the view has the keys): the row follows into
        // view once the view has scrolled itself.
        if (_view->hasFocus())
            QMetaObject::invokeMethod(
                this, [this] { revealCurrentRow(_view); }, Qt::QueuedConnection);
    }

    void selectCurrent() {
        QItemSelectionModel* selection = _view->selectionModel();
        if (selection == nullptr || _view->selectionMode() == QAbstractItemView::NoSelection)
            return;
        const QModelIndex current = selection->currentIndex();
        if (current.isValid() && !selection->isRowSelected(current.row(), current.parent()))
            selection->select(current,
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

}  // namespace

void setUpRowTable(QTableView* table, TableEditing editing) {
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    if (editing == TableEditing::ReadOnly)
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    table->setItemDelegate(new MixedTextDelegate(table));
    keepCurrentRowSelected(table);
}

void keepCurrentRowSelected(QAbstractItemView* view) {
    new CurrentRowKeeper(view);
}

namespace {
constexpr int kLeastColumn = 40;
// A column's wanted width is read from the rows in view and those next to
// them, this many in all (a page at the till's sizes is 20 to 30 rows): Qt's
// own default of 1,000 lays out each of their texts, about 45 ms a fit on a
// wide table. A longer text further down is cut, and keeps its tooltip.
constexpr int kMeasuredRows = 50;
}  // namespace

void fitColumns(QTableView* table, int room, int columns) {
    QHeaderView* header = table->horizontalHeader();
    const int count = columns < 0 ? header->count() : std::min(columns, header->count());
    if (count == 0 || room <= 0)
        return;
    // Public on the base: the table view hides it.
    const QAbstractItemView* view = table;
    // A short column ("#", a flag) may be narrower than the style's default
    // least width.
    header->setMinimumSectionSize(std::min(header->minimumSectionSize(), kLeastColumn));
    header->setResizeContentsPrecision(kMeasuredRows);
    // A column never gives way below its title: a title cut in half names
    // nothing, while a cell's text keeps its tooltip.
    QList<int> least;
    QList<int> wanted;
    int total = 0;
    int leastTotal = 0;
    for (int column = 0; column < count; ++column) {
        const int title = std::max(header->sectionSizeHint(column), kLeastColumn);
        least.append(title);
        wanted.append(std::max(title, view->sizeHintForColumn(column)));
        total += wanted.last();
        leastTotal += title;
    }
    QList<int> given = wanted;
    if (total <= room) {
        int left = room - total;
        for (int column = 0; column < count; ++column) {
            const int share = column + 1 == count ? left : (room - total) * wanted[column] / total;
            given[column] += share;
            left -= share;
        }
    } else if (leastTotal >= room) {
        // Even the titles ask more than the room: each column keeps its
        // title and the table scrolls sideways.
        given = least;
    } else {
        // The longest texts are cut to one width, the largest that fits,
        // each column kept at least as wide as its title.
        const auto used = [&](int cap) {
            int sum = 0;
            for (int column = 0; column < count; ++column)
                sum += std::max(least[column], std::min(wanted[column], cap));
            return sum;
        };
        int low = 0;
        int high = *std::max_element(wanted.begin(), wanted.end());
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (used(middle) <= room)
                low = middle;
            else
                high = middle - 1;
        }
        for (int column = 0; column < count; ++column)
            given[column] = std::max(least[column], std::min(wanted[column], low));
    }
    for (int column = 0; column < count; ++column) {
        if (header->sectionResizeMode(column) != QHeaderView::Interactive)
            header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, given[column]);
    }
}

namespace {

class ColumnFitter : public QObject {
public:
    ColumnFitter(QTableView* table, int leastRoom)
        : QObject(table), _table(table), _leastRoom(leastRoom) {
        table->horizontalHeader()->setStretchLastSection(false);
        table->viewport()->installEventFilter(this);
        watch();
        fitLater();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            fitLater();
        return false;
    }

private:
    void watch() {
        QAbstractItemModel* model = _table->model();
        if (model == nullptr || model == _watched)
            return;
        _watched = model;
        connect(model, &QAbstractItemModel::modelReset, this, [this] { fitLater(); });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { fitLater(); });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { fitLater(); });
        connect(model, &QAbstractItemModel::dataChanged, this, [this] { fitLater(); });
    }

    // Once per turn of the event loop, however many rows arrived.
    void fitLater() {
        if (_pending)
            return;
        _pending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                _pending = false;
                watch();
                fitColumns(_table, std::max(_leastRoom, _table->viewport()->width()));
            },
            Qt::QueuedConnection);
    }

    QTableView* _table;
    int _leastRoom;
    QPointer<QAbstractItemModel> _watched;
    bool _pending = false;
};

}  // namespace

void keepColumnsFitted(QTableView* table, int leastRoom) {
    new ColumnFitter(table, leastRoom);
}

void selectTableRow(QAbstractItemView* view, int row) {
    QItemSelectionModel* selection = view->selectionModel();
    const QAbstractItemModel* model = view->model();
    if (selection == nullptr || model == nullptr)
        return;
    if (row < 0 || row >= model->rowCount(view->rootIndex())) {
        selection->clear();
        return;
    }
    const QModelIndex current = view->currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    const QModelIndex index = model->index(row, column, view->rootIndex());
    ++screenSelecting;
    selection->setCurrentIndex(index,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    --screenSelecting;
    view->scrollTo(index);
}

int currentTableRow(const QAbstractItemView* view) {
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void moveTableRow(QAbstractItemView* view, int step) {
    const int rows = view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
    if (rows == 0 || step == 0)
        return;
    const int current = currentTableRow(view);
    const int next = current < 0 ? (step > 0 ? 0 : rows - 1) : current + step;
    selectTableRow(view, std::clamp(next, 0, rows - 1));
}

namespace {

class PickerKeys : public QObject {
public:
    PickerKeys(QWidget* field, QAbstractItemView* table, std::function<void(int)> take)
        : QObject(field), _field(field), _table(table), _take(std::move(take)) {
        field->installEventFilter(this);
        table->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || _table.isNull())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
            return false;
        switch (key->key()) {
            case Qt::Key_Down:
            case Qt::Key_Up:
                moveTableRow(_table, key->key() == Qt::Key_Down ? 1 : -1);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter: {
                const int row = currentTableRow(_table);
                if (row >= 0 && _take)
                    _take(row);
                return true;
            }
            default:
                return false;
        }
    }

private:
    QWidget* _field;
    QPointer<QAbstractItemView> _table;
    std::function<void(int)> _take;
};

}  // namespace

void steerPicker(QWidget* field, QAbstractItemView* table, std::function<void(int row)> take) {
    new PickerKeys(field, table, std::move(take));
}

namespace {

class RowChooser : public CurrentRowWatcher {
public:
    RowChooser(QAbstractItemView* view, std::function<void(int)> choose)
        : CurrentRowWatcher(view), _choose(std::move(choose)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            follow();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeypadModifier;
        const bool chooses = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                             key->key() == Qt::Key_Space;
        if (chooses && others == Qt::NoModifier && !key->isAutoRepeat()) {
            follow();
            chooseCurrent();
        }
        // The view goes on with the key: Enter still activates the row for
        // a screen that acts on it.
        return false;
    }

private:
    void currentRowChanged() override {
        if (screenSelecting == 0)
            chooseCurrent();
    }

    void chooseCurrent() {
        const int row = currentTableRow(_view);
        if (row >= 0 && _choose)
            _choose(row);
    }

    std::function<void(int)> _choose;
};

}  // namespace

void chooseCurrentRow(QAbstractItemView* view, std::function<void(int row)> choose) {
    new RowChooser(view, std::move(choose));
}

}  // namespace wexa
