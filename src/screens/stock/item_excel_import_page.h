#pragma once

#include "screens/stock/item_import_logic.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace wexa {

class FlowLayout;

// A workbook the user picked: its path and name, and its bytes when the
// picker read them (else they are read from the path on the worker).
struct PickedFile {
    QString path;
    QString name;
    QByteArray bytes;
};

// How the import screen asks for a workbook, so a test can answer in place of
// the platform's file dialog.
class ImportFilePicker {
public:
    virtual ~ImportFilePicker() = default;
    // Nothing when the user cancelled.
    virtual std::optional<PickedFile> pick(QWidget* parent) = 0;
    static ImportFilePicker& current();
    // nullptr puts the platform's dialog back; the caller keeps the picker.
    static void install(ImportFilePicker* picker);
};

// The rows the filter shows, as a list model: one line per preview row,
// drawn by the delegate, so a catalogue of 50k rows scrolls like a short one.
class ImportRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { LineRole = Qt::UserRole + 1, PreviewIndexRole, DetailCountRole };
    explicit ImportRowsModel(QObject* parent = nullptr);
    void setRows(const ItemImportPreview* preview, QList<int> shown);
    // Tells the views that the lines changed without changing which are shown.
    void refreshLines();
    int previewIndex(int row) const { return _shown.value(row, -1); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const ItemImportPreview* _preview = nullptr;
    QList<int> _shown;
};

// Draws a preview line: the row's number in a round badge, the name, the
// status in its colour, the details, and the review button or the decision.
class ImportRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ImportRowDelegate(QObject* parent = nullptr);
    void setBusy(bool busy) { _busy = busy; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Where the review button of a line lies.
    QRect buttonRect(const QStyleOptionViewItem& option) const;

signals:
    void reviewRequested(int row);

private:
    bool _busy = false;
    mutable QFont _measuredFont;
    mutable int _lineSpacing = 0;
};

// The existing-item picker: a search over the items found near the row's name.
class ExistingItemPickerDialog : public QDialog {
    Q_OBJECT
public:
    ExistingItemPickerDialog(QList<ItemImportExistingItem> items, QWidget* parent = nullptr);
    const std::optional<ItemImportExistingItem>& picked() const { return _picked; }
    QLineEdit* searchField() const { return _search; }
    QListView* list() const { return _list; }
    QList<ItemImportExistingItem> shownItems() const { return _shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filter();
    void pick(int row);

    QList<ItemImportExistingItem> _items;
    QList<ItemImportExistingItem> _shown;
    QLineEdit* _search;
    QListView* _list;
    QLabel* _empty;
    std::optional<ItemImportExistingItem> _picked;
};

// The review of one row to review: skip, create, pick an item or link the
// suggestion. The answer is the resolution, nothing when closed.
class ImportReviewDialog : public QDialog {
    Q_OBJECT
public:
    ImportReviewDialog(const ItemImportPreviewRow& row, const ItemImportLogic& logic,
                       QWidget* parent = nullptr);
    const std::optional<ImportResolution>& resolution() const { return _resolution; }
    QList<QPushButton*> actionButtons() const { return _buttons; }
    // The item picker while it is open.
    ExistingItemPickerDialog* picker() const { return _picker; }

private:
    void act(ReviewAction action);

    ItemImportPreviewRow _row;
    const ItemImportLogic& _logic;
    QList<QPushButton*> _buttons;
    QPointer<ExistingItemPickerDialog> _picker;
    std::optional<ImportResolution> _resolution;
};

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
    QString _shownFilter;
};

}  // namespace wexa
