#pragma once

#include "access/app_user.h"
#include "screens/invoices/returns/archive_dialogs.h"
#include "screens/invoices/returns/archive_logic.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace wexa {

class RowsTableModel;
class WexaSummaryStrip;

// The archive tab of the sales or purchase module: thin widgets over
// archive::ArchiveLogic, loading on a worker.
class InvoiceArchivePage : public QWidget {
    Q_OBJECT
public:
    using RowCallback = std::function<void(const Row&)>;
    // Callbacks empty: the user may not edit. `dialogs` null: the real ones.
    InvoiceArchivePage(const AppUser& user, bool isSales, RowCallback onCancel = {},
                       RowCallback onCorrection = {}, ArchiveDialogs* dialogs = nullptr,
                       QWidget* parent = nullptr);
    ~InvoiceArchivePage() override;

    archive::ArchiveLogic& state() { return _state; }
    // Loads the page shown, or the first one.
    void load(bool resetPage);
    void selectRow(int index);
    void requestDelete();
    void requestCancel();
    void requestCorrection();
    void copySelected();

    QLineEdit* searchField() const { return _search; }
    QPushButton* deleteButton() const { return _delete; }
    QPushButton* cancelButton() const { return _cancel; }
    QPushButton* correctButton() const { return _correct; }
    QTableView* table() const { return _table; }
    QString summaryText(int index) const;
    // The detail amounts shown, caption and value (the value as written).
    QList<std::pair<QString, QString>> detailAmounts() const;
    QTableView* linesTable() const { return _linesTable; }
    QString lastNotice() const { return _lastNotice; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildToolbar();
    QWidget* buildDocuments();
    QWidget* buildBusyState();
    QWidget* buildErrorState();
    QWidget* buildEmptyState();
    QWidget* buildDocumentList();
    QTableView* buildDocumentTable();
    QWidget* buildDetails();
    QHBoxLayout* buildDetailHead();
    QWidget* buildDetailActions();
    QWidget* buildDetailAmounts();
    QTableView* buildDetailLines();
    void showState();
    void showDetails();
    void loadDetails(int index);
    // Whether the details shown are those of the table's current row (its
    // lines read), so an action acts on the row the person sees chosen.
    bool chosenShown() const;
    void notify(const QString& notice);
    // The filter fields into the state's filters, and back: the buttons that
    // change several filters at once do it in the state.
    void takeFields();
    void applyFilters();
    void showAndApplyFilters();

    archive::ArchiveLogic _state;
    RowCallback _onCancel;
    RowCallback _onCorrection;
    std::unique_ptr<ArchiveDialogs> _ownDialogs;
    ArchiveDialogs* _dialogs;
    QString _lastNotice;

    QLineEdit* _search;
    QLineEdit* _from;
    QLineEdit* _to;
    QPushButton* _due;
    QPushButton* _refresh;
    QLabel* _context;
    WexaSummaryStrip* _summary;
    QBoxLayout* _content;
    QStackedWidget* _documents;
    QLabel* _errorText;
    QLabel* _pageLabel;
    QPushButton* _previous;
    QPushButton* _next;
    QTableView* _table;
    RowsTableModel* _model;
    QLabel* _detailHead;
    QLabel* _detailParty;
    QWidget* _actions;
    QPushButton* _correct;
    QPushButton* _cancel;
    QPushButton* _delete;
    QPushButton* _copy;
    // The detail amounts, each caption beside its value, so a narrow panel
    // wraps whole pairs and never splits a figure.
    struct AmountPair {
        QWidget* box;
        QLabel* caption;
        QLabel* value;
    };
    QList<AmountPair> _amounts;
    QLabel* _linesHeading;
    QLabel* _noLines;
    QTableView* _linesTable;
    RowsTableModel* _linesModel;
    QWidget* _detailBody;
    QLabel* _nothingSelected;
};

}  // namespace wexa
