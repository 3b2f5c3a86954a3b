/*
 * Draws the customer portal and passes what the user does to CustomerPortalLogic, which holds the
 * data. The constructor builds the sections once, empty; render() fills them whenever the logic
 * emits changed(), replacing notification tiles and table rows outright. Typing goes the other
 * way, from the fields into the logic's public texts, and render() writes back only where the two
 * differ. The first show starts the load, so building the page reads nothing. Some parts are tied
 * by position: metric labels to the values in render(), and table headers to the cells in
 * renderTables().
 */
#include "screens/portal/customer_portal_page.h"

#include "screens/portal/portal_texts.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/app_theme.h"
#include "ui/busy_indicator.h"
#include "ui/content_scroll.h"
#include "ui/dialogs.h"
#include "ui/flow_layout.h"
#include "ui/icons.h"
#include "ui/latin_island.h"
#include "ui/main_list.h"
#include "ui/number_text_validator.h"
#include "ui/page_header.h"
#include "ui/py_form_grid.h"
#include "ui/py_muted.h"
#include "ui/py_table_scroll.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"

#include <QDoubleValidator>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace wexa {

namespace {

QColor portalColor(PortalTone tone, const QWidget* where) {
    switch (tone) {
        case PortalTone::green:
            return QColor(0x2E, 0x9E, 0x5B);
        case PortalTone::orange:
            return QColor(0xE0, 0x8A, 0x1E);
        case PortalTone::red:
            return AppTheme::error();
        case PortalTone::primary:
            return AppTheme::primary(where);
        case PortalTone::muted:
            return AppTheme::muted(where);
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new tone lacks a case.
    return AppTheme::muted(where);
}

QLabel* iconLabel(const QString& icon, const QColor& colour, int size) {
    auto* label = new QLabel;
    label->setPixmap(MaterialIcon::pixmap(icon, colour, size));
    label->setFixedSize(size, size);
    return label;
}

QTableView* portalTable(QStandardItemModel* model) {
    auto* table = new QTableView;
    table->setModel(model);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    // Stretch shares the width evenly among the columns and rules out resizing them by hand.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setMinimumHeight(180);
    return table;
}

// The title is a widget rather than a text, so a section can put a button or a spinner beside its
// heading.
QWidget* titledCard(QWidget* title, QWidget* content) {
    auto* card = new WexaCard;
    card->body()->setSpacing(8);
    card->body()->addWidget(title);
    card->body()->addWidget(content);
    return card;
}

}  // namespace

CustomerPortalPage::CustomerPortalPage(const AppUser& user, std::function<void()> onLogout,
                                       QWidget* parent)
    : QWidget(parent), _logic(user), _onLogout(std::move(onLogout)) {
    setObjectName(QStringLiteral("CustomerPortalPage"));
    // A cancelled dialog gives an empty string, which setPickedPath ignores, so the earlier
    // picture stays.
    _picker = [](QWidget* over) {
        return QFileDialog::getOpenFileName(over, portal_text::kPickPicture, {},
                                            QStringLiteral("Images (*.png *.jpg *.jpeg *.webp)"));
    };
    // submit() waits for this answer and goes on only when it is true.
    _logic.setConfirmation([this](const QString& title, const QString& message) {
        return confirmDataMutation(this, title, message, portal_text::kSubmit);
    });
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(8);
    outer->addWidget(buildTitleBar(user.displayName()));
    // Page 0 of the stack is the message for an account without a customer, page 1 the portal
    // itself. render() picks by these numbers, so the two addWidget calls must keep their order.
    _body = new QStackedWidget;
    _body->addWidget(buildUnlinked());
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(buildMetrics());
    column->addWidget(buildNotifications());
    column->addWidget(buildForm());
    column->addWidget(buildInvoices());
    column->addWidget(buildNotices());
    column->addStretch();
    _body->addWidget(contentScroll(content));
    outer->addWidget(_body, 1);
    connect(&_logic, &CustomerPortalLogic::changed, this, &CustomerPortalPage::render);
    connect(&_logic, &CustomerPortalLogic::notice, this,
            [this](const QString& message) { TransientNotice::show(this, message, 6000); });
    // Nothing has emitted changed() yet, so this first call sets the button texts, chooses the
    // stack page and hides the empty message box. It has to come after the sections are built, as
    // render() touches widgets from all of them.
    render();
}

void CustomerPortalPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show event comes again whenever the page is shown after being hidden, so the flag keeps
    // the load to the first time. For an unlinked account load() returns at once.
    if (!_loadedOnce) {
        _loadedOnce = true;
        _logic.load();
    }
}

QWidget* CustomerPortalPage::buildTitleBar(const QString& name) {
    auto* logout = new QPushButton(portal_text::kLogout);
    connect(logout, &QPushButton::clicked, this, [this] {
        // The callback may be empty, and calling an empty std::function would throw.
        if (_onLogout)
            _onLogout();
    });
    return new PageHeader(portal_text::kTitle.arg(name), {}, {logout}, QStringLiteral("person"));
}

QWidget* CustomerPortalPage::buildUnlinked() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addStretch();
    column->addWidget(iconLabel(QStringLiteral("person_off"), AppTheme::muted(this), 48), 0,
                      Qt::AlignCenter);
    _emptyState = boldLabel(portal_text::kUnknownCustomer);
    _emptyState->setAlignment(Qt::AlignCenter);
    _emptyState->setWordWrap(true);
    column->addWidget(_emptyState);
    column->addStretch();
    return page;
}

QWidget* CustomerPortalPage::buildMetrics() {
    auto* grid = new QWidget;
    auto* flow = new FlowLayout(grid, 12, 12);
    // The spacing of 12 given to the layout is the same gap metricCardWidth subtracts; changing
    // one alone would make the cards wrap too early or leave room unused.
    flow->setCellWidthRule(
        [](int width) { return double(CustomerPortalLogic::metricCardWidth(width)); });
    // The labels stand in the order of the values in render(), which finds each value label by its
    // index in _metricValues.
    for (const QString& label : {portal_text::kBalance, portal_text::kInvoiceCount,
                                 portal_text::kPendingCount, portal_text::kUnreadCount}) {
        auto* card = new WexaCard;
        card->body()->addWidget(new PyMuted(label));
        auto* value = boldLabel();
        QFont font = value->font();
        font.setPixelSize(22);
        value->setFont(font);
        card->body()->addWidget(value);
        _metricValues.append(value);
        flow->addWidget(card);
    }
    return grid;
}

QWidget* CustomerPortalPage::buildNotifications() {
    _notificationsTitle = boldLabel();
    _markRead =
        new QPushButton(MaterialIcon::icon(QStringLiteral("done_all"), AppTheme::primary(this), 18),
                        portal_text::kMarkAllRead);
    connect(_markRead, &QPushButton::clicked, &_logic, &CustomerPortalLogic::markAllRead);
    auto* head = new QWidget;
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_notificationsTitle, 1);
    row->addWidget(_markRead);
    _notificationList = new QWidget;
    _notificationColumn = new QVBoxLayout(_notificationList);
    _notificationColumn->setContentsMargins(0, 0, 0, 0);
    _notificationColumn->setSpacing(6);
    // A first estimate of four text lines to a row, used until renderNotifications() has a real
    // tile to measure.
    markMainList(_notificationList, fontMetrics().lineSpacing() * 4);
    return titledCard(head, _notificationList);
}

QWidget* CustomerPortalPage::buildForm() {
    auto* title = new QWidget;
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(boldLabel(portal_text::kFormTitle));
    _submitSpinner = new BusyIndicator(title, 16, AppTheme::primary(this));
    _submitSpinner->hide();
    titleRow->addWidget(_submitSpinner);
    titleRow->addStretch();

    const auto field = [](const QString& label, QLineEdit* edit) {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        column->addWidget(new PyMuted(label));
        column->addWidget(edit);
        return box;
    };
    _amount = new QLineEdit;
    _amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    acceptArabicDigits(_amount);
    // Keeps the digits and the decimal point in left-to-right order when the page runs right to
    // left.
    _amount->setLayoutDirection(Qt::LeftToRight);
    _reference = new QLineEdit;
    _notes = new QLineEdit;
    // textEdited fires for typing but not for setText, so render() can write into the fields
    // without the value coming back here. The logic thus already holds the current text when
    // submit() reads it.
    connect(_amount, &QLineEdit::textEdited, this,
            [this](const QString& v) { _logic.amountText = v; });
    connect(_reference, &QLineEdit::textEdited, this,
            [this](const QString& v) { _logic.reference = v; });
    connect(_notes, &QLineEdit::textEdited, this, [this](const QString& v) { _logic.notes = v; });
    _pictureButton = new QPushButton;
    _pictureButton->setMinimumHeight(48);
    _submitButton = new QPushButton;
    _submitButton->setMinimumHeight(48);
    connect(_pictureButton, &QPushButton::clicked, this, &CustomerPortalPage::pickPicture);
    // The returned bool is dropped, since the outcome shows through changed(). Enter in the amount
    // field takes the same way and does not depend on the button being enabled, so it is the check
    // at the top of submit() that stops a second run.
    connect(_submitButton, &QPushButton::clicked, &_logic, [this] { _logic.submit(); });
    connect(_amount, &QLineEdit::returnPressed, &_logic, [this] { _logic.submit(); });
    auto* grid = new PyFormGrid(
        {field(ui_text::kAmountLabel, _amount), field(portal_text::kReference, _reference),
         field(portal_text::kNotes, _notes), _pictureButton, _submitButton},
        230, 8, 8);

    _messageBox = new QWidget;
    auto* messageRow = new QHBoxLayout(_messageBox);
    messageRow->setContentsMargins(8, 6, 8, 6);
    _messageIcon = new QLabel;
    _messageIcon->setFixedSize(20, 20);
    _formMessage = boldLabel();
    _formMessage->setWordWrap(true);
    // The text can wrap over several lines, and the icon stays beside the first.
    messageRow->addWidget(_messageIcon, 0, Qt::AlignTop);
    messageRow->addWidget(_formMessage, 1);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(grid);
    column->addWidget(_messageBox);
    return titledCard(title, content);
}

QWidget* CustomerPortalPage::buildInvoices() {
    // Six columns, in the order renderTables() appends the cells of an invoice. The page is the
    // model's parent, since a view does not own its model.
    _invoiceModel = new QStandardItemModel(0, 6, this);
    _invoiceModel->setHorizontalHeaderLabels({portal_text::kInvoiceNumber, portal_text::kDate,
                                              portal_text::kTotal, shared_text::kCashMethod,
                                              portal_text::kBank, portal_text::kOnAccount});
    auto* scroll = new PyTableScroll(portalTable(_invoiceModel), 760);
    QWidget* card = titledCard(boldLabel(portal_text::kInvoicesTitle), scroll);
    card->setObjectName(QStringLiteral("portalInvoices"));
    return card;
}

QWidget* CustomerPortalPage::buildNotices() {
    // The headers match the cells of a notice: three plain values, two badges, then the picture.
    _noticeModel = new QStandardItemModel(0, 6, this);
    _noticeModel->setHorizontalHeaderLabels({shared_text::kAmount, ui_text::kColumnTransferDate,
                                             shared_text::kReference, portal_text::kReviewState,
                                             ui_text::kColumnSync, portal_text::kPicture});
    _noticesTable = portalTable(_noticeModel);
    auto* scroll = new PyTableScroll(_noticesTable, 860);
    QWidget* card = titledCard(boldLabel(portal_text::kNoticesTitle), scroll);
    card->setObjectName(QStringLiteral("portalNotices"));
    return card;
}

void CustomerPortalPage::pickPicture() {
    // A picture chosen while a notice is being recorded would be lost when success resets the
    // path.
    if (_logic.submitting() || !_picker)
        return;
    _logic.setPickedPath(_picker(this));
}

void CustomerPortalPage::render() {
    _body->setCurrentIndex(_logic.linked() ? 1 : 0);
    const QStringList metrics{
        moneyText(_logic.balance()), QString::number(_logic.invoices().size()),
        QString::number(_logic.pendingCount()), QString::number(_logic.unreadCount())};
    // One index serves both lists, so a value added to metrics needs its label in buildMetrics()
    // at the same place.
    for (int i = 0; i < metrics.size(); ++i)
        _metricValues[i]->setText(latinIsland(metrics[i]));

    const bool busy = _logic.submitting();
    _submitSpinner->setVisible(busy);
    _pictureButton->setEnabled(!busy);
    _submitButton->setEnabled(!busy);
    if (_logic.pickedPath()) {
        // Only the file name is shown, cut in the middle to 180 pixels so that its start and its
        // extension stay readable.
        const QString name = QFileInfo(*_logic.pickedPath()).fileName();
        _pictureButton->setText(
            portal_text::kPickedFile.arg(fontMetrics().elidedText(name, Qt::ElideMiddle, 180)));
    } else {
        _pictureButton->setText(portal_text::kPickPicture);
    }
    _submitButton->setText(busy ? portal_text::kSubmitting : portal_text::kSubmit);
    // setText moves the cursor to the end and drops the undo history, so a field is written only
    // when the logic holds something else, as after a recorded notice has cleared the form. An
    // unguarded write would disturb somebody typing while a load finishes.
    if (_amount->text() != _logic.amountText)
        _amount->setText(_logic.amountText);
    if (_reference->text() != _logic.reference)
        _reference->setText(_logic.reference);
    if (_notes->text() != _logic.notes)
        _notes->setText(_logic.notes);
    _messageBox->setVisible(!_logic.formMessage().isEmpty());
    _formMessage->setText(_logic.formMessage());
    // The busy text and the errors share the orange info look; green is kept for a recorded
    // notice.
    const PortalTone tone = _logic.formSuccess() ? PortalTone::green : PortalTone::orange;
    _messageIcon->setPixmap(MaterialIcon::pixmap(
        _logic.formSuccess() ? QStringLiteral("check_circle") : QStringLiteral("info"),
        portalColor(tone, this), 20));

    renderNotifications();
    renderTables();
}

void CustomerPortalPage::renderNotifications() {
    _notificationsTitle->setText(_logic.notificationsTitle());
    // Follows the list and not the unread count, matching the check in markAllRead().
    _markRead->setEnabled(!_logic.notifications().isEmpty());
    // Old tiles are deleted at once rather than by deleteLater; they hold only labels, so none of
    // them is the sender of the click being handled. Item and widget are freed separately, since a
    // layout item does not own its widget.
    while (QLayoutItem* item = _notificationColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const Rows shown = _logic.shownNotifications();
    // Returns before the measuring below, which needs a first tile.
    if (shown.isEmpty()) {
        auto* none = new QLabel(portal_text::kNoNotifications);
        none->setObjectName(QStringLiteral("portalNoNotifications"));
        none->setAlignment(Qt::AlignCenter);
        none->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; border-radius: 8px; "
                                           "padding: 12px; }")
                                .arg(AppTheme::border(this, 0.4).name(QColor::HexArgb)));
        _notificationColumn->addWidget(none);
        return;
    }
    for (const Row& notification : shown)
        _notificationColumn->addWidget(notificationTile(notification));
    // The notifications are what a customer comes to read: the page's main
    // list, a row as tall as its first tile.
    markMainList(_notificationList, _notificationColumn->itemAt(0)->widget()->sizeHint().height() +
                                        _notificationColumn->spacing());
}

QWidget* CustomerPortalPage::notificationTile(const Row& notification) {
    const bool unread = CustomerPortalLogic::isUnread(notification);
    const QColor primary = AppTheme::primary(this);
    auto* tile = new QFrame;
    // The name is the selector in the style sheets below. A rule without it would also reach the
    // labels inside the tile, and each would draw its own border.
    tile->setObjectName(QStringLiteral("portalNotification"));
    if (unread) {
        QColor tint = primary;
        // One tenth opacity; HexArgb writes the alpha into the colour's name, which plain name()
        // leaves out.
        tint.setAlphaF(0.10);
        tile->setStyleSheet(
            QStringLiteral("#portalNotification { background: %1; border: 1px solid %2; "
                           "border-radius: 8px; }")
                .arg(tint.name(QColor::HexArgb), primary.name()));
    } else {
        tile->setStyleSheet(
            QStringLiteral("#portalNotification { border: 1px solid %1; border-radius: 8px; }")
                .arg(AppTheme::border(this, 0.3).name(QColor::HexArgb)));
    }
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(10, 8, 10, 8);
    row->addWidget(iconLabel(CustomerPortalLogic::notificationIcon(
                                 toText(notification.value(QStringLiteral("notification_type")))),
                             unread ? primary : AppTheme::muted(this), 22),
                   0, Qt::AlignTop);
    // The title, message and time close together, so that the tiles in view
    // on the first screen are not spread apart.
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto* head = new QHBoxLayout;
    auto* title = boldLabel(toText(notification.value(QStringLiteral("title"))));
    title->setWordWrap(true);
    head->addWidget(title, 1);
    // A notification without an amount reads as 0 and gets no amount label.
    const double amount = toDouble(notification.value(QStringLiteral("amount")), 0.0);
    if (amount > 0)
        head->addWidget(boldLabel(latinIsland(moneyText(amount))));
    lines->addLayout(head);
    auto* message = new QLabel(toText(notification.value(QStringLiteral("message"))));
    message->setWordWrap(true);
    lines->addWidget(message);
    auto* when = new PyMuted(latinIsland(CustomerPortalLogic::notificationTime(notification)));
    QFont small = when->font();
    small.setPixelSize(12);
    when->setFont(small);
    lines->addWidget(when);
    row->addLayout(lines, 1);
    return tile;
}

QAbstractItemModel* CustomerPortalPage::invoicesModel() const {
    return _invoiceModel;
}

void CustomerPortalPage::renderTables() {
    // setRowCount(0) drops the rows and keeps the headers, which clear() would remove as well.
    _invoiceModel->setRowCount(0);
    for (const Row& invoice : _logic.invoices()) {
        QList<QStandardItem*> cells;
        // These names are the columns selected by the query in load(), and tableCell() picks the
        // format by the same name; their order is that of the headers.
        for (const char* column :
             {"invoice_number", "date", "total", "cash", "bank", "account_due"})
            cells.append(new QStandardItem(CustomerPortalLogic::tableCell(
                QLatin1String(column), invoice.value(QLatin1String(column)))));
        // appendRow hands the items over to the model, which deletes them with their row at the
        // next setRowCount(0).
        _invoiceModel->appendRow(cells);
    }
    _noticeModel->setRowCount(0);
    for (const Row& notice : _logic.notices()) {
        QList<QStandardItem*> cells;
        for (const char* column : {"amount", "transfer_date", "reference_no"})
            cells.append(new QStandardItem(CustomerPortalLogic::tableCell(
                QLatin1String(column), notice.value(QLatin1String(column)))));
        // Review state comes first and sync second, as in the headers; the tone becomes a colour
        // only here because the theme needs a widget.
        for (const PortalBadge& badge :
             {CustomerPortalLogic::statusBadge(notice.value(QStringLiteral("status"))),
              CustomerPortalLogic::syncBadge(notice.value(QStringLiteral("sync_status")),
                                             notice.value(QStringLiteral("sync_error")))}) {
            auto* cell = new QStandardItem(badge.text);
            cell->setForeground(portalColor(badge.tone, this));
            if (!badge.tooltip.isEmpty())
                cell->setToolTip(badge.tooltip);
            cells.append(cell);
        }
        const QString icon = CustomerPortalLogic::pictureIcon(notice);
        auto* picture = new QStandardItem;
        // A dash marks a notice without a picture. Otherwise green goes with a stored URL and
        // orange with a picture that has just a local path.
        if (icon.isEmpty()) {
            picture->setText(QStringLiteral("—"));
        } else {
            picture->setIcon(MaterialIcon::icon(
                icon,
                portalColor(
                    icon == QStringLiteral("cloud_done") ? PortalTone::green : PortalTone::orange,
                    this),
                20));
        }
        cells.append(picture);
        _noticeModel->appendRow(cells);
    }
}

}  // namespace wexa
