#pragma once

#include "access/app_user.h"
#include "screens/invoices/picker_logic.h"
#include "screens/invoices/return_logic.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace wexa {

class RowsTableModel;
class WexaSummaryStrip;

// The original invoices of the mode, searched on a worker at every change of
// the text; the newest answer fills the list, so 50,000 invoices never hold
// the keyboard. The first row is highlighted after each answer; the arrows
// move the highlight, Enter takes the highlighted row, a click the row clicked.
class InvoicePickerDialog : public QDialog {
    Q_OBJECT
public:
    InvoicePickerDialog(QWidget* parent, bool isSales);
    std::optional<Row> picked() const { return _picked; }
    QLineEdit* searchField() const { return _field; }
    QTableView* table() const { return _table; }
    const pickers::PickerRows& state() const { return _rows; }

private:
    void search(const QString& text);
    void choose(int row);

    bool _isSales;
    pickers::PickerRows _rows;
    QLineEdit* _field;
    QTableView* _table;
    RowsTableModel* _model;
    std::optional<Row> _picked;
};

// The lines of the return: the quantity column is the one edited.
class ReturnLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kQtyColumn = 6;
    ReturnLinesModel(returns::ReturnLogic& state, QObject* parent = nullptr);
    void reset();
    // Applies a typed text; true when it was clamped.
    bool applyText(int row, const QString& text);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void quantitiesChanged();

private:
    returns::ReturnLogic& _state;
};

// The quantity editor: digits, "." and ","; clamped at every key.
class ReturnQuantityDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

// The return tab of the sales or purchase module: thin widgets over
// returns::ReturnLogic.
class ReturnInvoicePage : public QWidget {
    Q_OBJECT
public:
    ReturnInvoicePage(const AppUser& user, bool isSales, std::optional<Row> prefill = std::nullopt,
                      bool correctionMode = false, std::function<void()> onCorrectionDone = {},
                      QWidget* parent = nullptr);

    returns::ReturnLogic& state() { return _state; }
    // After the module has taken a correction over: a plain return page that
    // calls nobody back when it saves.
    void leaveCorrection();
    void loadInvoice(const Row& invoice);
    void pickInvoice();
    void saveReturn();
    // As if typed into the quantity cell of that line.
    void setQuantity(int line, const QString& typed);
    QLineEdit* invoiceField() const { return _invoice; }
    QTableView* linesTable() const { return _table; }
    QLineEdit* notesField() const { return _notes; }
    QPushButton* saveButton() const { return _save; }
    QString summaryText(int index) const;
    QString figuresText() const;
    QString lastNotice() const { return _lastNotice; }
    bool loading() const { return _state.loading(); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void refreshFigures();
    void notify(const QString& notice);

    returns::ReturnLogic _state;
    std::function<void()> _onCorrectionDone;
    bool _prefillStarted = false;
    QString _lastNotice;
    QLabel* _title;
    QLabel* _band = nullptr;
    QLineEdit* _invoice;
    QLabel* _figures;
    QTableView* _table;
    ReturnLinesModel* _model;
    WexaSummaryStrip* _summary;
    QLineEdit* _notes;
    QPushButton* _save;
    QPushButton* _fill;
};

}  // namespace wexa
