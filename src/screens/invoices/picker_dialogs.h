#pragma once

#include "screens/invoices/picker_logic.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QTimer;
class QVBoxLayout;

namespace wexa {

class BusyIndicator;

namespace pickers {

// Runs on a worker; throws on failure.
using SearchFunction = std::function<Rows(const QString&)>;

// Restarts a single-shot timer at every change of the text; when it fires,
// runs the search on a worker and applies the newest answer only.
class DebouncedSearch : public QObject {
    Q_OBJECT
public:
    DebouncedSearch(QObject* parent, int delayMs, SearchFunction search, Rows initial);
    void textChanged(const QString& text);
    const PickerRows& state() const { return _state; }

signals:
    void started();
    void changed();

private:
    void fire();

    QTimer* _timer;
    SearchFunction _search;
    PickerRows _state;
    QString _text;
};

// A text button "إلغاء" at the end of a row of its own, under the dialog's
// content, that closes the dialog without a choice.
void addCancelRow(QDialog* dialog, QVBoxLayout* layout);

// A picker over a table of rows: a click or Enter takes the current row, and
// the arrows move it while the search field has the focus.
class TablePickerDialog : public QDialog {
    Q_OBJECT
public:
    std::optional<Row> picked() const { return _picked; }

protected:
    explicit TablePickerDialog(QWidget* parent);
    // The rows in the table's order.
    virtual const Rows& shownRows() const = 0;
    // Watches the field and the table; call once both are made.
    void watchKeys();
    void choose(int row);

    QLineEdit* _field = nullptr;
    QTableWidget* _table = nullptr;

private:
    std::optional<Row> _picked;
};

// The party picker: a table of the given columns over the rows the search
// returns, searched 220 ms after the last keystroke.
class EntityPickerDialog : public TablePickerDialog {
    Q_OBJECT
public:
    EntityPickerDialog(QWidget* parent, const QString& title, const Rows& rows,
                       const QStringList& columnKeys, const QStringList& columnLabels,
                       const QString& hintText, SearchFunction search);

protected:
    const Rows& shownRows() const override;

private:
    void refill();

    QStringList _keys;
    DebouncedSearch* _search;
    BusyIndicator* _busy;
    QLabel* _failure;
};

// The simple item picker of the counter: filters the given items locally.
class ItemPickerDialog : public TablePickerDialog {
    Q_OBJECT
public:
    ItemPickerDialog(QWidget* parent, const QString& title, const Rows& items,
                     const QString& priceKey);

protected:
    const Rows& shownRows() const override { return _shown; }

private:
    void refill();

    Rows _items;
    Rows _shown;
    QString _priceKey;
};

// The ranked item search: best matches first, arrows and Enter, and a button
// that creates a new item and returns it at once.
class ItemSearchDialog : public QDialog {
    Q_OBJECT
public:
    using AddNew = std::function<std::optional<Row>()>;
    ItemSearchDialog(QWidget* parent, const Rows& rows, const QString& initialQuery,
                     AddNew onAddNew, SearchFunction search);
    std::optional<Row> picked() const { return _picked; }
    int selectedIndex() const { return _selected; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void redraw();
    void chooseFirstOrSelected();

    AddNew _onAddNew;
    DebouncedSearch* _search;
    QLineEdit* _field;
    BusyIndicator* _busy;
    QLabel* _failure;
    QLabel* _empty;
    QListWidget* _list;
    Rows _shown;
    int _selected = 0;
    std::optional<Row> _picked;
};

}  // namespace pickers
}  // namespace wexa
