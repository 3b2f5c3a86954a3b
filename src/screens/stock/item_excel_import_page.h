#pragma once

#include "screens/stock/item_import_logic.h"

#include <QList>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace wexa {

class ImportRowDelegate;
class ImportRowsModel;

// The item import screen: pick a workbook, look at its analysis, settle the
// rows to review, choose the store and commit. `closed` tells the screen that
// pushed it whether a commit took place.
class ItemExcelImportPage : public QWidget {
    Q_OBJECT
public:
    explicit ItemExcelImportPage(const AppUser& user, QWidget* parent = nullptr);

    ItemImportLogic& logic() { return _logic; }
    QToolButton* backButton() const { return _back; }
    QPushButton* pickButton() const { return _pick; }
    QComboBox* storeBox() const { return _storeBox; }
    QLabel* messageLine() const { return _message; }
    QListView* rowsView() const { return _rows; }
    ImportRowsModel* rowsModel() const { return _model; }
    QList<QPushButton*> chipButtons() const { return _chips; }
    QLabel* statusLine() const { return _status; }
    QPushButton* commitButton() const { return _commit; }
    QProgressBar* progress() const { return _progress; }
    QString summaryText() const;

    void pickFile();
    void resolveRow(int previewIndex);
    void commit();

signals:
    void closed(bool committed);

private:
    QWidget* buildIntro();
    QWidget* buildPreview();
    void render();
    void renderRows();
    // Once a workbook has been read: the keys go to the first thing to do
    // with the result.
    void focusFirstResult();

    ItemImportLogic _logic;
    QToolButton* _back;
    QPushButton* _pick;
    QComboBox* _storeBox;
    QLabel* _message;
    QStackedWidget* _body;
    QList<QLabel*> _summaryValues;
    QList<QPushButton*> _chips;
    QButtonGroup* _chipGroup;
    QListView* _rows;
    ImportRowsModel* _model;
    ImportRowDelegate* _delegate;
    QLabel* _status;
    QPushButton* _commit;
    QProgressBar* _progress;
    int _shownSerial = -1;
    // A workbook is being picked and read.
    bool _analysing = false;
    QString _shownFilter;
};

}  // namespace wexa
