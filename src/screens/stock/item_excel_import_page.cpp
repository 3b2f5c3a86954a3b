/*
 * Takes a workbook from the pick through preview and review to the commit, with the import's state
 * kept in the logic object. The user's actions call the logic, and its changed signal runs
 * render(), which brings the controls in line with it. The preview's rows reach the list through
 * ImportRowsModel, and a click on the review button or Enter on a line goes through resolveRow()
 * to the review dialog. The page ends by emitting closed, with true only after a commit.
 */
#include "screens/stock/item_excel_import_page.h"

#include "screens/stock/import_file_picker.h"
#include "screens/stock/import_review_dialog.h"
#include "screens/stock/import_row_delegate.h"
#include "screens/stock/import_rows_model.h"
#include "screens/stock/import_widgets.h"
#include "screens/stock/stock_texts.h"
#include "support/mixed_text.h"
#include "ui/app_theme.h"
#include "ui/dialogs.h"
#include "ui/flow_layout.h"
#include "ui/icons.h"
#include "ui/keyboard_focus.h"
#include "ui/table_rows.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"
#include "ui/wexa_card.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace wexa {

using import_widgets::scaled;
using import_widgets::wrappedLabel;

ItemExcelImportPage::ItemExcelImportPage(const AppUser& user, QWidget* parent)
    : QWidget(parent), _logic(user) {
    setObjectName(QStringLiteral("ItemExcelImportPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);

    // The app bar keeps the application's direction; the body is right to left.
    auto* appBar = new QHBoxLayout;
    _back = new QToolButton;
    _back->setAutoRaise(true);
    _back->setAccessibleName(QStringLiteral("back"));
    onThemeChange(_back, [this] {
        // Back points to the right in a right-to-left window and to the left otherwise.
        _back->setIcon(MaterialIcon::icon(layoutDirection() == Qt::RightToLeft
                                              ? QStringLiteral("arrow_forward")
                                              : QStringLiteral("arrow_back"),
                                          AppTheme::text(_back)));
    });
    auto* title = new QLabel(stock_text::kImportTitle);
    QFont titleFont = scaled(title->font(), 1.3);
    titleFont.setBold(true);
    title->setFont(titleFont);
    appBar->addWidget(_back);
    appBar->addWidget(title, 1);
    layout->addLayout(appBar);

    auto* body = new QWidget;
    body->setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildIntro());
    // Index 0 is the hint shown without a preview, index 1 the preview; render() switches by these
    // numbers.
    _body = new QStackedWidget;
    auto* empty = new QLabel(stock_text::kEmptyPreview);
    empty->setAlignment(Qt::AlignCenter);
    empty->setWordWrap(true);
    _body->addWidget(empty);
    _body->addWidget(buildPreview());
    column->addWidget(_body, 1);
    _progress = new QProgressBar;
    _progress->setRange(0, 0);
    _progress->setTextVisible(false);
    _progress->setMaximumHeight(6);
    column->addWidget(_progress);
    layout->addWidget(body, 1);

    connect(_back, &QToolButton::clicked, this, [this] {
        // Leaving is refused while the logic is busy, as the stores screen deletes this page when
        // it closes.
        if (!_logic.busy())
            emit closed(false);
    });
    connect(&_logic, &ItemImportLogic::changed, this, &ItemExcelImportPage::render);
    connect(&_logic, &ItemImportLogic::notice, this,
            [this](const QString& text) { TransientNotice::show(this, text); });
    connect(&_logic, &ItemImportLogic::committed, this,
            [this](const ItemImportCommitResult& result) {
                QDialog done(this);
                done.setWindowTitle(stock_text::kSuccessTitle);
                done.setLayoutDirection(Qt::RightToLeft);
                auto* doneLayout = new QVBoxLayout(&done);
                doneLayout->addWidget(wrappedLabel(ItemImportLogic::successText(result)));
                auto* close = new QPushButton(ui_text::kResetDoneClose);
                close->setDefault(true);
                connect(close, &QPushButton::clicked, &done, &QDialog::accept);
                doneLayout->addWidget(close, 0, Qt::AlignLeft);
                fitDialogToWindow(&done, 520);
                // The closed signal waits until the user has dismissed the result, because it
                // takes this page off the screen.
                done.exec();
                // The result dialog is still on the stack here with this page as its parent. A
                // receiver must therefore not delete the page at once; the stores screen uses
                // deleteLater(), so the dialog goes first.
                emit closed(true);
            });
    // Comes after all widgets are built: a changed signal from this call would run render(), which
    // uses them without null checks.
    _logic.loadStores();
    render();
}

QWidget* ItemExcelImportPage::buildIntro() {
    auto* card = new WexaCard;
    auto* title = new QLabel(stock_text::kIntroTitle);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    card->body()->addWidget(title);
    card->body()->addWidget(wrappedLabel(stock_text::kIntroText));
    _pick = new QPushButton(stock_text::kPickButton);
    onThemeChange(_pick, [this] {
        _pick->setIcon(MaterialIcon::icon(QStringLiteral("upload_file"), AppTheme::text(_pick)));
    });
    // The import's first action: the keys come back to it after the picker
    // and while the workbook is read.
    markWorkingField(_pick);
    connect(_pick, &QPushButton::clicked, this, &ItemExcelImportPage::pickFile);
    auto* pickRow = new QHBoxLayout;
    pickRow->addWidget(_pick);
    pickRow->addStretch();
    card->body()->addLayout(pickRow);
    auto* storeRow = new QHBoxLayout;
    storeRow->addWidget(new QLabel(stock_text::kStoreLabel));
    _storeBox = new QComboBox;
    _storeBox->setMinimumWidth(180);
    storeRow->addWidget(_storeBox);
    storeRow->addStretch();
    card->body()->addLayout(storeRow);
    // activated fires only for a choice made by the user, not for the clear() and
    // setCurrentIndex() in render(), so refilling the box does not choose a store.
    connect(_storeBox, &QComboBox::activated, this, [this](int index) {
        const QVariant id = _storeBox->itemData(index);
        _logic.chooseStore(id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt);
    });
    _message = wrappedLabel({});
    card->body()->addWidget(_message);
    return card;
}

QWidget* ItemExcelImportPage::buildPreview() {
    auto* preview = new QWidget;
    auto* column = new QVBoxLayout(preview);
    column->setContentsMargins(0, 8, 0, 0);

    auto* summary = new QWidget;
    auto* summaryFlow = new FlowLayout(summary, 8, 8);
    // The order must match the values in render(), which fills the cards by position: the third
    // card gets matchedCount().
    const QStringList labels{stock_text::kSummaryRows,      ui_text::kNew,
                             stock_text::kSummaryMatched,   stock_text::kReviewButton,
                             stock_text::kSummaryDuplicate, stock_text::kSummarySheet};
    for (const QString& label : labels) {
        auto* card = new WexaCard(nullptr, {10, 6, 10, 6}, 10);
        card->setMinimumWidth(120);
        auto* caption = new QLabel(label);
        caption->setFont(scaled(caption->font(), 0.85));
        auto* value = new QLabel;
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        card->body()->addWidget(caption);
        card->body()->addWidget(value);
        summaryFlow->addWidget(card);
        _summaryValues.append(value);
    }
    column->addWidget(summary);

    auto* chips = new QWidget;
    auto* chipFlow = new FlowLayout(chips, 6, 6);
    _chipGroup = new QButtonGroup(this);
    _chipGroup->setExclusive(true);
    // render() reaches the chips by position without a bounds check, so the logic may offer at
    // most six. The button id is that same position.
    for (int i = 0; i < 6; ++i) {
        auto* chip = new QPushButton;
        chip->setCheckable(true);
        chip->setAutoDefault(false);
        chip->setProperty("chip", true);
        chipFlow->addWidget(chip);
        _chipGroup->addButton(chip, i);
        _chips.append(chip);
    }
    connect(_chipGroup, &QButtonGroup::idClicked, this, [this](int id) {
        const QList<ImportFilterChip> shown = _logic.chips();
        if (id >= 0 && id < shown.size())
            _logic.setFilterKey(shown.at(id).key);
    });
    column->addWidget(chips);

    _model = new ImportRowsModel(this);
    _delegate = new ImportRowDelegate(this);
    _rows = new QListView;
    _rows->setModel(_model);
    _rows->setItemDelegate(_delegate);
    _rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _rows->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Lines differ in height: lay them out in batches, so a large catalogue
    // shows its first lines before every line has been measured.
    _rows->setLayoutMode(QListView::Batched);
    _rows->setBatchSize(200);
    _rows->setSelectionMode(QAbstractItemView::SingleSelection);
    _rows->setAccessibleName(stock_text::kSummaryRows);
    column->addWidget(_rows, 1);
    // The signal carries a view row, and previewIndex() turns it into an index of the preview,
    // which differs once the filter hides rows. An unknown row gives -1, which resolveRow() turns
    // away.
    connect(_delegate, &ImportRowDelegate::reviewRequested, this,
            [this](int row) { resolveRow(_model->previewIndex(row)); });
    // Enter on a line to review opens its review, as the button does.
    connect(_rows, &QListView::activated, this,
            [this](const QModelIndex& index) { resolveRow(_model->previewIndex(index.row())); });

    auto* bottom = new QHBoxLayout;
    _status = wrappedLabel({});
    _commit = new QPushButton(stock_text::kCommitButton);
    onThemeChange(_commit, [this] {
        _commit->setIcon(MaterialIcon::icon(QStringLiteral("check"), AppTheme::text(_commit)));
    });
    connect(_commit, &QPushButton::clicked, this, &ItemExcelImportPage::commit);
    bottom->addWidget(_status, 1);
    bottom->addWidget(_commit);
    column->addLayout(bottom);
    return preview;
}

QString ItemExcelImportPage::summaryText() const {
    QStringList values;
    for (const QLabel* value : _summaryValues)
        values.append(value->text());
    return values.join(QLatin1Char('|'));
}

// May run any number of times: it reads the logic afresh, and only _analysing and the two _shown
// fields carry over from one call to the next.
void ItemExcelImportPage::render() {
    const bool busy = _logic.busy();
    _pick->setEnabled(!busy);
    _storeBox->setEnabled(!busy);
    _message->setText(mixedText(_logic.message()));
    _progress->setVisible(busy);
    // Set before renderRows(), whose repaint makes it visible; setBusy() itself repaints nothing.
    _delegate->setBusy(busy);

    _storeBox->clear();
    for (const ItemImportStore& store : _logic.stores())
        _storeBox->addItem(store.name, store.id);
    // With no store chosen, or one that findData() does not find, the index is -1 and the box
    // shows no selection.
    _storeBox->setCurrentIndex(_logic.chosenStoreId() ? _storeBox->findData(*_logic.chosenStoreId())
                                                      : -1);

    const auto& preview = _logic.preview();
    _body->setCurrentIndex(preview ? 1 : 0);
    if (preview) {
        const QStringList values{
            QString::number(preview->rows.size()),      QString::number(preview->newCount()),
            QString::number(preview->matchedCount()),   QString::number(preview->reviewCount()),
            QString::number(preview->duplicateCount()), preview->sheetName};
        for (int i = 0; i < values.size(); ++i)
            _summaryValues[i]->setText(values[i]);
        const QList<ImportFilterChip> chips = _logic.chips();
        for (int i = 0; i < chips.size(); ++i) {
            _chips[i]->setText(mixedText(chips[i].label));
            _chips[i]->setChecked(chips[i].key == _logic.filterKey());
        }
        _status->setText(mixedText(_logic.statusText()));
    }
    _commit->setEnabled(_logic.commitEnabled());
    renderRows();
    // Waits for the first render that finds the logic idle after a pick. Clearing the flag makes
    // the focus move happen once, so later renders, such as after a review, leave the focus where
    // it is.
    if (_analysing && !busy) {
        _analysing = false;
        // After the layouts have taken the preview in.
        QTimer::singleShot(0, this, [this] { focusFirstResult(); });
    }
}

void ItemExcelImportPage::focusFirstResult() {
    // The page may be hidden or a dialog may have come up before the timer fires; the focus move
    // is then dropped, not put off.
    if (!isVisible() || QApplication::activeModalWidget() != nullptr)
        return;
    const auto& preview = _logic.preview();
    // The first line to review, where Enter opens its review; else the
    // commit, when the workbook may be committed; else a new pick. Never
    // the back arrow, where Enter would leave and drop the preview.
    if (preview && preview->reviewCount() > 0 && _model->rowCount() > 0) {
        // Reached only if the filter shows a line at all. A current line is kept; without one, row
        // 0 is selected.
        _rows->setFocus(Qt::OtherFocusReason);
        if (!_rows->currentIndex().isValid())
            selectTableRow(_rows, 0);
        return;
    }
    if (preview && _commit->isEnabled()) {
        _commit->setFocus(Qt::OtherFocusReason);
        return;
    }
    _pick->setFocus(Qt::OtherFocusReason);
}

// When neither the preview nor the filter has changed, the same rows stay shown and the model is
// not reset, as a reset would drop the current line.
void ItemExcelImportPage::renderRows() {
    const auto& preview = _logic.preview();
    if (_shownSerial == _logic.previewSerial() && _shownFilter == _logic.filterKey()) {
        _model->refreshLines();
        // The button's busy look is not model data, so the whole viewport is repainted.
        _rows->viewport()->update();
        return;
    }
    _shownSerial = _logic.previewSerial();
    _shownFilter = _logic.filterKey();
    // The model keeps a bare pointer into the preview, so each replacement of the preview must
    // come with a new serial. With an unchanged serial the check above would leave the model
    // reading through the old pointer.
    _model->setRows(preview ? &*preview : nullptr, _logic.filteredRows());
}

void ItemExcelImportPage::pickFile() {
    if (!_logic.beginPick())
        return;
    // Set only once the pick has begun, so a refused pick leaves no focus move waiting.
    _analysing = true;
    const std::optional<PickedFile> file = ImportFilePicker::current().pick(this);
    if (!file) {
        // A pick that has begun ends in either pickCancelled() or analysePicked(), so the logic
        // learns of both outcomes.
        _logic.pickCancelled();
        return;
    }
    _logic.analysePicked(file->bytes, file->path, file->name);
}

void ItemExcelImportPage::resolveRow(int previewIndex) {
    const auto& preview = _logic.preview();
    if (_logic.busy() || !preview || previewIndex < 0 || previewIndex >= preview->rows.size())
        return;
    // A copy, because the dialog runs its own event loop and a reference into the preview would
    // dangle if the preview were replaced meanwhile.
    const ItemImportPreviewRow row = preview->rows.at(previewIndex);
    // Enter reaches this method from any line, so the lines that need no review are turned away
    // here.
    if (row.status != ItemImportStatus::needsReview)
        return;
    ImportReviewDialog dialog(row, _logic, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.resolution())
        return;
    _logic.applyResolution(previewIndex, *dialog.resolution());
}

void ItemExcelImportPage::commit() {
    if (!_logic.preview() || _logic.busy())
        return;
    // Checked before the question, so the user is not asked to confirm a commit that the check
    // refuses.
    const CommitCheck check = _logic.checkCommit();
    if (!check.mayCommit()) {
        TransientNotice::show(this, check.notice);
        return;
    }
    if (!DialogPresenter::current().confirm(
            this, {check.confirmTitle, check.confirmText, stock_text::kCommitButton, false}))
        return;
    // Success comes back through the committed signal, which the constructor connects to the
    // result dialog.
    _logic.startCommit();
}

}  // namespace wexa
