#pragma once

#include "access/app_user.h"
#include "screens/invoices/returns/return_logic.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace wexa {

class ReturnLinesModel;
class WexaSummaryStrip;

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
    QString lastNotice() const { return _lastNotice; }
    bool loading() const { return _state.loading(); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void declareKeys();
    QWidget* buildTitleRow();
    QWidget* buildBand();
    QWidget* buildInvoiceRow();
    QWidget* buildLinesTable();
    void addFooter(QVBoxLayout* column);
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
