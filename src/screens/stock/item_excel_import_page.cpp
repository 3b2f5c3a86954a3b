#include "screens/stock/item_excel_import_page.h"

#include "screens/stock/stock_texts.h"
#include "support/errors.h"
#include "support/mixed_text.h"
#include "ui/app_theme.h"
#include "ui/dialogs.h"
#include "ui/feedback.h"
#include "ui/flow_layout.h"
#include "ui/icons.h"
#include "ui/shared_views.h"
#include "ui/ui_texts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace wexa {

namespace {

ImportFilePicker* installedPicker = nullptr;

class PlatformFilePicker : public ImportFilePicker {
public:
    std::optional<PickedFile> pick(QWidget* parent) override {
        const QString path = QFileDialog::getOpenFileName(parent, stock_text::kImportTitle, {},
                                                          QStringLiteral("Excel (*.xlsx)"));
        if (path.isEmpty())
            return std::nullopt;
        // The bytes are read on the worker, not here.
        return PickedFile{path, QFileInfo(path).fileName(), {}};
    }
};

QColor toneColour(ImportTone tone) {
    switch (tone) {
        case ImportTone::blue:
            return QColor(0x1E88E5);
        case ImportTone::green:
            return QColor(0x43A047);
        case ImportTone::orange:
            return QColor(0xFB8C00);
        case ImportTone::grey:
            return QColor(0x9E9E9E);
        case ImportTone::red:
            return AppTheme::error();
    }
    return {};
}

constexpr int kPadding = 10;
constexpr int kBadge = 32;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 30;

// The font at `factor` times its size, whether it is sized in points or pixels.
QFont scaled(QFont font, double factor) {
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * factor + 0.5)));
    else
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

QLabel* wrappedLabel(const QString& text, QWidget* parent = nullptr) {
    auto* label = new QLabel(mixedText(text), parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

ImportFilePicker& ImportFilePicker::current() {
    static PlatformFilePicker platform;
    return installedPicker != nullptr ? *installedPicker : platform;
}

void ImportFilePicker::install(ImportFilePicker* picker) {
    installedPicker = picker;
}

// ---- the rows --------------------------------------------------------------

ImportRowsModel::ImportRowsModel(QObject* parent) : QAbstractListModel(parent) {}

void ImportRowsModel::setRows(const ItemImportPreview* preview, QList<int> shown) {
    beginResetModel();
    _preview = preview;
    _shown = std::move(shown);
    endResetModel();
}

void ImportRowsModel::refreshLines() {
    if (!_shown.isEmpty())
        emit dataChanged(index(0), index(static_cast<int>(_shown.size()) - 1));
}

int ImportRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || _preview == nullptr ? 0 : static_cast<int>(_shown.size());
}

QVariant ImportRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || _preview == nullptr || index.row() >= _shown.size())
        return {};
    const ItemImportPreviewRow& row = _preview->rows.at(_shown.at(index.row()));
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return row.rawName;
        case LineRole:
            return QVariant::fromValue(ItemImportLogic::rowLine(row));
        case PreviewIndexRole:
            return _shown.at(index.row());
        case DetailCountRole:
            return ItemImportLogic::detailCount(row);
        default:
            return {};
    }
}

ImportRowDelegate::ImportRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QRect ImportRowDelegate::buttonRect(const QStyleOptionViewItem& option) const {
    const QRect r = option.rect;
    const QRect logical(r.left() + kPadding, r.top() + (r.height() - kButtonHeight) / 2,
                        kButtonWidth, kButtonHeight);
    // The button sits at the end of the line: the left in right-to-left.
    return option.direction == Qt::RightToLeft ? logical
                                               : QRect(r.right() - kPadding - kButtonWidth,
                                                       logical.top(), kButtonWidth, kButtonHeight);
}

QSize ImportRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // Measured for every line of the list: counts only, no texts built, and
    // the font's line height taken once per font.
    // (The first call always measures: the font may be the default one the
    // cached font starts as.)
    if (_lineSpacing == 0 || option.font != _measuredFont) {
        _measuredFont = option.font;
        _lineSpacing = QFontMetrics(option.font).lineSpacing();
    }
    const int lines = 2 + index.data(ImportRowsModel::DetailCountRole).toInt();
    return {option.rect.width(), 2 * kPadding + lines * _lineSpacing + 4};
}

void ImportRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    base.text.clear();
    const QWidget* view = option.widget;
    QStyle* style = view != nullptr ? view->style() : nullptr;
    if (style != nullptr)
        style->drawControl(QStyle::CE_ItemViewItem, &base, painter, view);

    const auto line = index.data(ImportRowsModel::LineRole).value<ImportRowLine>();
    const bool rtl = option.direction == Qt::RightToLeft;
    const QRect r = option.rect;
    const QColor text = option.palette.color(QPalette::Text);
    const QColor muted = AppTheme::muted(view);
    const QColor primary = option.palette.color(QPalette::Highlight);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // The badge at the start of the line.
    const int badgeX = rtl ? r.right() - kPadding - kBadge : r.left() + kPadding;
    const QRect badge(badgeX, r.top() + kPadding, kBadge, kBadge);
    QColor badgeFill = primary;
    badgeFill.setAlphaF(0.18);
    painter->setPen(Qt::NoPen);
    painter->setBrush(badgeFill);
    painter->drawEllipse(badge);
    const QFont small = scaled(option.font, 0.85);
    painter->setFont(small);
    painter->setPen(text);
    painter->drawText(badge, Qt::AlignCenter, QString::number(line.sourceRow));

    // The end: the review button or the decision.
    const QRect button = buttonRect(option);
    if (line.reviewable) {
        QColor fill = primary;
        fill.setAlphaF(_busy ? 0.08 : 0.22);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(button, 15, 15);
        painter->setPen(_busy ? muted : text);
        painter->setFont(option.font);
        painter->drawText(button, Qt::AlignCenter, line.decisionLabel);
    } else {
        painter->setPen(muted);
        painter->setFont(option.font);
        painter->drawText(button, Qt::AlignCenter, line.decisionLabel);
    }

    // The texts between them, aligned to the start.
    const int textStart = kPadding + kBadge + kPadding;
    const int textEnd = kPadding + kButtonWidth + kPadding;
    QRect textRect(r.left() + (rtl ? textEnd : textStart), r.top() + kPadding,
                   r.width() - textStart - textEnd, r.height() - 2 * kPadding);
    const int flags = Qt::AlignTop | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    const QFontMetrics metrics(option.font);
    const int step = metrics.lineSpacing();
    QFont bold = option.font;
    bold.setBold(true);
    const auto drawLine = [&](const QFont& font, const QColor& colour, const QString& value) {
        painter->setFont(font);
        painter->setPen(colour);
        const QString elided =
            QFontMetrics(font).elidedText(value, Qt::ElideRight, textRect.width());
        painter->drawText(textRect, flags, elided);
        textRect.setTop(textRect.top() + step);
    };
    drawLine(bold, text, line.title);
    drawLine(bold, toneColour(line.tone), line.statusLabel);
    for (const QString& detail : line.details)
        drawLine(option.font, muted, detail);

    // A thin divider under the line.
    painter->setPen(AppTheme::border(view));
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

bool ImportRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease && !_busy) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto line = index.data(ImportRowsModel::LineRole).value<ImportRowLine>();
        if (line.reviewable && buttonRect(option).contains(mouse->position().toPoint())) {
            emit reviewRequested(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// ---- the existing-item picker -----------------------------------------------

ExistingItemPickerDialog::ExistingItemPickerDialog(QList<ItemImportExistingItem> items,
                                                   QWidget* parent)
    : QDialog(parent), _items(std::move(items)) {
    setWindowTitle(stock_text::kPickExisting);
    setLayoutDirection(Qt::RightToLeft);
    resize(650, 460);
    auto* layout = new QVBoxLayout(this);
    _search = new QLineEdit;
    _search->setPlaceholderText(stock_text::kSearchExisting);
    _search->setAccessibleName(stock_text::kSearchExisting);
    _search->addAction(MaterialIcon::icon(QStringLiteral("search"), AppTheme::muted(this)),
                       QLineEdit::LeadingPosition);
    layout->addWidget(_search);
    _list = new QListView;
    _list->setModel(new QStringListModel(_list));
    _list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _list->setUniformItemSizes(false);
    layout->addWidget(_list, 1);
    _empty = new QLabel(stock_text::kNoExistingResults);
    _empty->setAlignment(Qt::AlignCenter);
    layout->addWidget(_empty, 1);
    auto* cancel = new QPushButton(ui_text::kCancel);
    clickOnEnter(cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_search, &QLineEdit::textChanged, this, &ExistingItemPickerDialog::filter);
    connect(_list, &QListView::activated, this,
            [this](const QModelIndex& index) { pick(index.row()); });
    connect(_list, &QListView::clicked, this,
            [this](const QModelIndex& index) { pick(index.row()); });
    _list->installEventFilter(this);
    filter();
}

bool ExistingItemPickerDialog::eventFilter(QObject* watched, QEvent* event) {
    // Tabbing into the list lands on its first line, so Enter picks at once.
    if (watched == _list && event->type() == QEvent::FocusIn && !_list->currentIndex().isValid() &&
        _list->model()->rowCount() > 0) {
        _list->setCurrentIndex(_list->model()->index(0, 0));
    }
    return QDialog::eventFilter(watched, event);
}

void ExistingItemPickerDialog::filter() {
    _shown = ItemImportLogic::filterExisting(_items, _search->text());
    QStringList lines;
    for (const ItemImportExistingItem& item : _shown)
        lines.append(ItemImportLogic::existingItemLine(item));
    static_cast<QStringListModel*>(_list->model())->setStringList(lines);
    _list->setVisible(!_shown.isEmpty());
    _empty->setVisible(_shown.isEmpty());
}

void ExistingItemPickerDialog::pick(int row) {
    if (row < 0 || row >= _shown.size())
        return;
    _picked = _shown.at(row);
    accept();
}

// ---- the review dialog ----------------------------------------------------

ImportReviewDialog::ImportReviewDialog(const ItemImportPreviewRow& row,
                                       const ItemImportLogic& logic, QWidget* parent)
    : QDialog(parent), _row(row), _logic(logic) {
    setWindowTitle(stock_text::kReviewTitle);
    setLayoutDirection(Qt::RightToLeft);
    fitDialogToWindow(this, 620);
    auto* layout = new QVBoxLayout(this);
    auto* name = wrappedLabel(row.rawName);
    name->setFont(scaled(name->font(), 1.25));
    layout->addWidget(name);
    layout->addWidget(new QLabel(stock_text::kRowPrefix + QString::number(row.sourceRow)));
    if (!row.suggestedItemName.isEmpty()) {
        auto* suggested = wrappedLabel(stock_text::kSuggestedPrefix + row.suggestedItemName);
        QFont bold = suggested->font();
        bold.setBold(true);
        suggested->setFont(bold);
        layout->addWidget(suggested);
        layout->addWidget(new QLabel(stock_text::kScorePrefix +
                                     QString::number(row.score * 100, 'f', 0) + QLatin1Char('%')));
    }
    layout->addWidget(wrappedLabel(stock_text::kReviewHint));
    auto* actions = new PyActionWrap;
    for (const ReviewAction action : ItemImportLogic::reviewActions(row)) {
        auto* button = new QPushButton(ItemImportLogic::reviewActionLabel(action));
        button->setAutoDefault(false);
        clickOnEnter(button);
        connect(button, &QPushButton::clicked, this, [this, action] { act(action); });
        actions->addWidget(button);
        _buttons.append(button);
    }
    layout->addWidget(actions);
}

void ImportReviewDialog::act(ReviewAction action) {
    switch (action) {
        case ReviewAction::skip:
            _resolution = ImportResolution{ItemImportDecision::skip, {}, {}};
            break;
        case ReviewAction::create:
            _resolution = ImportResolution{ItemImportDecision::create, {}, {}};
            break;
        case ReviewAction::linkSuggested:
            _resolution = ImportResolution{ItemImportDecision::link, _row.suggestedItemId,
                                           _row.suggestedItemName};
            break;
        case ReviewAction::pickExisting: {
            QList<ItemImportExistingItem> items;
            try {
                items = _logic.searchExisting(_row.rawName);
            } catch (const std::exception& error) {
                TransientNotice::show(this, userText(error));
                return;
            }
            ExistingItemPickerDialog picker(std::move(items), this);
            _picker = &picker;
            std::optional<ItemImportExistingItem> item;
            if (picker.exec() == QDialog::Accepted)
                item = picker.picked();
            // No pick leaves the review open.
            if (!item)
                return;
            _resolution = ImportResolution{ItemImportDecision::link, item->id, item->name};
            break;
        }
    }
    accept();
}

// ---- the page ---------------------------------------------------------------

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
                auto* close = new QPushButton(stock_text::kSuccessClose);
                close->setDefault(true);
                connect(close, &QPushButton::clicked, &done, &QDialog::accept);
                doneLayout->addWidget(close, 0, Qt::AlignLeft);
                fitDialogToWindow(&done, 520);
                done.exec();
                emit closed(true);
            });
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
    clickOnEnter(_pick);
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
    const QStringList labels{stock_text::kSummaryRows,      stock_text::kSummaryNew,
                             stock_text::kSummaryMatched,   stock_text::kSummaryReview,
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
    clickOnEnter(_commit);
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

void ItemExcelImportPage::render() {
    const bool busy = _logic.busy();
    _pick->setEnabled(!busy);
    _storeBox->setEnabled(!busy);
    _message->setText(mixedText(_logic.message()));
    _progress->setVisible(busy);
    _delegate->setBusy(busy);

    _storeBox->clear();
    for (const ItemImportStore& store : _logic.stores())
        _storeBox->addItem(store.name, store.id);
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
}

void ItemExcelImportPage::renderRows() {
    const auto& preview = _logic.preview();
    if (_shownSerial == _logic.previewSerial() && _shownFilter == _logic.filterKey()) {
        _model->refreshLines();
        _rows->viewport()->update();
        return;
    }
    _shownSerial = _logic.previewSerial();
    _shownFilter = _logic.filterKey();
    _model->setRows(preview ? &*preview : nullptr, _logic.filteredRows());
}

void ItemExcelImportPage::pickFile() {
    if (!_logic.beginPick())
        return;
    const std::optional<PickedFile> file = ImportFilePicker::current().pick(this);
    if (!file) {
        _logic.pickCancelled();
        return;
    }
    _logic.analysePicked(file->bytes, file->path, file->name);
}

void ItemExcelImportPage::resolveRow(int previewIndex) {
    const auto& preview = _logic.preview();
    if (_logic.busy() || !preview || previewIndex < 0 || previewIndex >= preview->rows.size())
        return;
    const ItemImportPreviewRow row = preview->rows.at(previewIndex);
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
    const CommitCheck check = _logic.checkCommit();
    if (!check.mayCommit()) {
        TransientNotice::show(this, check.notice);
        return;
    }
    if (!DialogPresenter::current().confirm(
            this, {check.confirmTitle, check.confirmText, stock_text::kCommitButton, false}))
        return;
    _logic.startCommit();
}

}  // namespace wexa
