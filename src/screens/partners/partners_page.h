/*
 * Declares the page widget that shows what PartnersLogic holds and passes the user's actions back
 * to it. The public methods open dialogs or copy the statement, and the private ones build, fill
 * and resize the widgets.
 */
#pragma once

#include "screens/partners/partner_statement_model.h"
#include "screens/partners/partners_logic.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

namespace wexa {

class ElidedLabel;
class PyPageFrame;
class WexaCard;

// The business's partners: shares, equity, and the selected partner's
// statement with its movements.
class PartnersPage : public QWidget {
    Q_OBJECT
public:
    explicit PartnersPage(const AppUser& user, QWidget* parent = nullptr);
    PartnersLogic& logic() { return *_logic; }
    // The dialog the page has open, if any (for tests and the tour).
    QDialog* openDialog() const { return _dialog; }
    QListView* partnerList() const { return _list; }
    QTableView* statementTable() const { return _table; }
    // Index 0 is the active shares, 1 the net equity, 2 the count; any other gives an empty
    // string.
    QString summaryText(int index) const;

    // Null adds a new partner.
    void edit(const Row* row);
    void movement(qint64 partnerId);
    void copyStatement();
    void pickDay(bool fromEnd);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildStatementPanel();
    void refresh();
    void refreshStatement();
    void relayoutBody();
    void showMenu(const QPoint& position);
    void notify(const QString& text);

    PartnersLogic* _logic;
    // Clears itself when the dialog is deleted, so a non-null value means one still exists.
    QPointer<QDialog> _dialog;
    PyPageFrame* _frame;
    QPushButton* _refresh;
    QLabel* _summaryValues[3];
    QWidget* _body;
    QBoxLayout* _bodyLayout;
    QStackedWidget* _listStack;
    QListView* _list;
    QStandardItemModel* _listModel;
    WexaCard* _statementCard;
    QStackedWidget* _statementStack;
    QStackedWidget* _stateStack;
    ElidedLabel* _statementTitle;
    QPushButton* _fromButton;
    QPushButton* _toButton;
    QPushButton* _copyButton;
    // Stays null when the user may not edit.
    QPushButton* _movementButton = nullptr;
    QLabel* _minis[4];
    QStackedWidget* _linesStack;
    QTableView* _table;
    PartnerStatementModel* _model;
};

}  // namespace wexa
