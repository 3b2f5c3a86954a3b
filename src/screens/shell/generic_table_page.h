#pragma once

#include "screens/shell/generic_table_logic.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QStyledItemDelegate>
#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace wexa {

// The listed rows as a table model: one column per shown column and, when a
// row may be edited or deleted, a last "إجراءات" column drawn by the delegate.
// Nothing is built per row, so a long list scrolls as fast as a short one.
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordTableModel(QObject* parent = nullptr);
    void setRows(const TableDefinition& definition, const QStringList& columns, const Rows& rows,
                 bool actions);
    const Row& rowAt(int row) const { return _rows.at(row); }
    bool hasActions() const { return _actions; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList _columns;
    QStringList _labels;
    Rows _rows;
    bool _actions = false;
};

// Draws the edit and delete icons of the actions column and answers their clicks.
class RecordActionsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    RecordActionsDelegate(bool edit, bool remove, QObject* parent = nullptr);
    void setActions(bool edit, bool remove);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // Where the two buttons of a cell lie, in reading order (edit first).
    QRect editRect(const QStyleOptionViewItem& option) const;
    QRect deleteRect(const QStyleOptionViewItem& option) const;

signals:
    void editRequested(int row);
    void deleteRequested(int row);

private:
    bool _edit;
    bool _remove;
};

// The add and edit form of one table.
class EditRecordDialog : public QDialog {
    Q_OBJECT
public:
    EditRecordDialog(const TableDefinition& definition, const Row* row, QWidget* parent = nullptr);
    // The values once saved.
    const std::optional<Row>& values() const { return _values; }
    QWidget* field(const QString& column) const;
    QString fieldText(const QString& column) const;
    QPushButton* saveButton() const { return _save; }
    QPushButton* cancelButton() const { return _cancel; }

private:
    void save();

    TableDefinition _definition;
    QList<QWidget*> _fields;
    QPushButton* _save;
    QPushButton* _cancel;
    std::optional<Row> _values;
};

// How the table screen asks for a record, so a test can answer in place of
// the form.
class RecordFormPresenter {
public:
    virtual ~RecordFormPresenter() = default;
    virtual std::optional<Row> ask(QWidget* parent, const TableDefinition& definition,
                                   const Row* row) = 0;
    static RecordFormPresenter& current();
    // nullptr puts the real form back; the caller keeps the presenter.
    static void install(RecordFormPresenter* presenter);
};

// Lists, searches, adds, edits and deletes the rows of registered tables.
class GenericTablePage : public QWidget {
    Q_OBJECT
public:
    GenericTablePage(const QString& title, const QList<TableDefinition>& tables,
                     bool readOnly = false, std::optional<AppUser> user = std::nullopt,
                     const QString& permissionPrefix = {}, QWidget* parent = nullptr);

    GenericTableLogic& state() { return _state; }
    QTableView* table() const { return _table; }
    RecordTableModel* model() const { return _model; }
    RecordActionsDelegate* actionsDelegate() const { return _delegate; }
    QLineEdit* searchField() const { return _search; }
    QPushButton* addButton() const { return _add; }
    QToolButton* refreshButton() const { return _refresh; }
    // Shows the busy indicator (0), the empty notice (1) or the table (2).
    int shownPart() const;

    void load();
    void setTables(const QList<TableDefinition>& tables);
    void add();
    void edit(int row);
    void remove(int row);

    // The rows shown without going through the repository (the benchmark).
    void showRows(const Rows& rows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildHeader();
    void showState();

    GenericTableLogic _state;
    QWidget* _headerHolder;
    QLineEdit* _search = nullptr;
    QComboBox* _chooser = nullptr;
    QToolButton* _refresh = nullptr;
    QPushButton* _add = nullptr;
    QStackedWidget* _body;
    QTableView* _table;
    RecordTableModel* _model;
    RecordActionsDelegate* _delegate;
};

}  // namespace wexa
