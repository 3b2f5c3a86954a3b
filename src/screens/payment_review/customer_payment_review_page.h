#pragma once

#include "access/app_user.h"
#include "screens/payment_review/payment_review_logic.h"
#include "screens/payment_review/payment_review_table_model.h"

#include <QWidget>

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableView;

namespace wexa {

class WexaCard;

// The accountant's review of the payment notices customers send: counters,
// the notices table, the selected notice's details and its decisions.
class CustomerPaymentReviewPage : public QWidget {
    Q_OBJECT
public:
    explicit CustomerPaymentReviewPage(const AppUser& user, QWidget* parent = nullptr);

    PaymentReviewLogic& logic() { return _logic; }
    QTableView* table() const { return _table; }
    QPushButton* approveButton() const { return _approve; }
    QPushButton* rejectButton() const { return _reject; }
    QPushButton* pictureButton() const { return _pictureButton; }
    // The details' values, in the order of their captions.
    QList<QLabel*> detailValues() const { return _values; }
    QString messageText() const;
    // Reads the notices again (the refresh button does the same).
    void reload();
    // Becomes true once a load has been applied since the last reload.
    bool loaded() const { return _loaded; }
    // Selects the notice as a click on its row does.
    void selectNotice(qint64 noticeId);
    // Opens the picture dialog of the selected notice.
    void openPicture();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* counterCard(const QString& label, QLabel*& number, const QColor& color);
    QWidget* buildDetails();
    void applyState();
    void showDetails();
    void relayoutWork();
    void selectFromTable();
    void approveSelected();
    void rejectSelected();

    AppUser _user;
    PaymentReviewLogic _logic;
    PaymentReviewTableModel* _model;
    QTableView* _table;
    QLabel* _pending;
    QLabel* _approved;
    QLabel* _total;
    QLabel* _message;
    QScrollArea* _workScroll;
    QWidget* _work;
    QBoxLayout* _workLayout;
    QWidget* _tableCard;
    WexaCard* _detailsCard;
    QStackedWidget* _details;
    QWidget* _detailsContent;
    QList<QLabel*> _values;
    QPushButton* _pictureButton;
    QLabel* _noPicture;
    QWidget* _decisionRow;
    QPushButton* _approve;
    QPushButton* _reject;
    bool _loaded = false;
};

}  // namespace wexa
