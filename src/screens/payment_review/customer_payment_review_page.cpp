/*
 * Lets the user go through customers' payment notices and decide on them, with counters and a
 * message line above a table and a details panel. _logic holds the rows, the selection and the
 * message, and applyState() copies them into the widgets after an applied load, a decision or
 * selectNotice(). A row change in the table takes the shorter way through selectFromTable() to
 * showDetails(). Approving and rejecting ask first, act through _logic and reload on success.
 * relayoutWork() runs after a resize and after new details, since both change the heights needed.
 * The widgets must exist before applyState(), which uses them without null checks.
 */
#include "screens/payment_review/customer_payment_review_page.h"

#include "customers/customer_payment_review_service.h"
#include "screens/payment_review/payment_notice_picture_dialog.h"
#include "screens/payment_review/payment_review_colours.h"
#include "screens/payment_review/payment_review_texts.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/app_theme.h"
#include "ui/content_scroll.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/page_header.h"
#include "ui/py_muted.h"
#include "ui/py_page_frame.h"
#include "ui/responsive.h"
#include "ui/table_rows.h"
#include "ui/ui_texts.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace wexa {

namespace {

using namespace payment_review_colours;

using namespace payment_review_screen_text;

}  // namespace

CustomerPaymentReviewPage::CustomerPaymentReviewPage(const AppUser& user, QWidget* parent)
    : QWidget(parent), _user(user) {
    auto* frame = new PyPageFrame;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto* refresh = new QToolButton;
    refresh->setToolTip(kRefresh);
    refresh->setAccessibleName(kRefresh);
    // The icon is drawn in the primary colour, so a theme change calls for a new one.
    onThemeChange(refresh, [refresh] {
        refresh->setIcon(
            MaterialIcon::icon(QStringLiteral("refresh"), AppTheme::primary(refresh), 22));
    });
    connect(refresh, &QToolButton::clicked, this, &CustomerPaymentReviewPage::reload);
    frame->addSection(new PageHeader(ui_text::kCustomerPaymentsSection, kSubtitle, {refresh}));

    auto* counters = new QWidget;
    auto* counterRow = new QHBoxLayout(counters);
    counterRow->setContentsMargins(0, 0, 0, 0);
    // counterCard() fills the label pointer it is given; applyState() writes the numbers through
    // these three.
    counterRow->addWidget(counterCard(kPendingWord, _pending, kOrange));
    counterRow->addWidget(counterCard(kApprovedWord, _approved, kGreen));
    counterRow->addWidget(counterCard(kTotalCounter, _total, AppTheme::primary(this)));
    frame->addSection(counters);

    _message = new QLabel;
    _message->setWordWrap(true);
    // Hidden while empty, so the layout gives it no room; applyState() shows it once there is a
    // message.
    _message->hide();
    frame->addSection(_message);

    _model = new PaymentReviewTableModel(_logic, this);
    _table = new QTableView;
    // setModel() creates the table's selection model, so the connection to selectionModel() below
    // has to come after it. Setting another model later would replace the selection model and lose
    // that connection.
    _table->setModel(_model);
    setUpRowTable(_table);
    _table->verticalHeader()->setDefaultSectionSize(60);
    _table->horizontalHeader()->setFixedHeight(44);
    // The columns share the card's width, each kept whole where the room
    // allows; on a narrow window the table scrolls sideways itself.
    keepColumnsFitted(_table, 760);
    // Tab leaves the table instead of walking its cells, which lets the tab order set at the end
    // of the constructor reach the buttons.
    _table->setTabKeyNavigation(false);
    // Fires when the current row changes, by mouse or keyboard, but not on a move between columns
    // of one row.
    connect(_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { selectFromTable(); });
    // The index serves only to recognise the picture column. openPicture() works on the selected
    // notice, which is this row because moving to it has already run selectFromTable().
    connect(_table, &QTableView::activated, this, [this](const QModelIndex& index) {
        if (index.column() == PaymentReviewTableModel::Picture) {
            openPicture();
        }
    });
    auto* tableCard = new WexaCard(nullptr, {6, 6, 6, 6});
    tableCard->setChild(_table);
    _tableCard = tableCard;

    _work = new QWidget;
    _workLayout = new QBoxLayout(QBoxLayout::LeftToRight, _work);
    _workLayout->setContentsMargins(0, 0, 0, 0);
    // The table must be item 0 and the details item 1: relayoutWork() sets the stretches again by
    // these positions.
    _workLayout->addWidget(_tableCard, 7);
    _workLayout->addWidget(buildDetails(), 3);
    // The work area takes the room the page leaves it; when the page itself
    // scrolls, the work area does not, so one scroll serves.
    _workScroll = contentScroll(_work);
    _workScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    frame->addSection(_workScroll);

    // Tab order links widgets of one window, so it is set once all of them sit in the page. Each
    // call places its second widget after its first, hence the chain from table to approve, reject
    // and picture.
    setTabOrder(_table, _approve);
    setTabOrder(_approve, _reject);
    setTabOrder(_reject, _pictureButton);
    // Gives the counters, message and details a defined state, zeros and the placeholder, before
    // the first rows arrive.
    applyState();
    reload();
}

// Builds one counter with a coloured bar at its side. The number label is handed back through the
// reference, so the caller's member points at it from then on.
QWidget* CustomerPaymentReviewPage::counterCard(const QString& label, QLabel*& number,
                                                const QColor& color) {
    auto* card = new WexaCard(nullptr, {12, 10, 12, 10});
    auto* row = new QHBoxLayout;
    auto* bar = new QWidget;
    bar->setFixedWidth(5);
    // A plain QWidget does not paint its palette's window colour unless asked to; without this the
    // bar would not show.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, color);
    bar->setPalette(palette);
    row->addWidget(bar);
    auto* texts = new QVBoxLayout;
    texts->addWidget(new PyMuted(label));
    number = boldLabel(QStringLiteral("0"));
    QFont font = number->font();
    // pixelSize() is -1 for a font sized in points, so the half again is added in whichever unit
    // is set: 14 px becomes 21, 15 px becomes 22 by whole-number division, and 10 pt becomes 15.
    if (font.pixelSize() > 0) {
        font.setPixelSize(font.pixelSize() * 3 / 2);
    } else {
        font.setPointSizeF(font.pointSizeF() * 1.5);
    }
    number->setFont(font);
    QPalette numberPalette = number->palette();
    numberPalette.setColor(QPalette::WindowText, color);
    number->setPalette(numberPalette);
    texts->addWidget(number);
    row->addLayout(texts, 1);
    card->body()->addLayout(row);
    return card;
}

// Builds the stack that showDetails() switches by index: page 0 is the placeholder for no
// selection, page 1 the details. The order of the two addWidget() calls on _details fixes these
// numbers.
QWidget* CustomerPaymentReviewPage::buildDetails() {
    _detailsCard = new WexaCard(nullptr, {12, 12, 12, 12});
    _details = new QStackedWidget;
    auto* empty = new QLabel(kChooseNotice);
    empty->setAlignment(Qt::AlignCenter);
    empty->setWordWrap(true);
    _details->addWidget(empty);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->addWidget(boldLabel(kDetailsTitle));
    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, 110);
    // The captions' order is a contract: row i's value label becomes _values[i], and showDetails()
    // fills the labels by position. A caption added here needs its value at the same place there.
    const QStringList labels{shared_text::kCustomer,  shared_text::kAmount, kDate,
                             shared_text::kReference, shared_text::kStatus, kSentToServer};
    for (int i = 0; i < labels.size(); ++i) {
        auto* label = new PyMuted(labels[i]);
        label->setFixedWidth(110);
        grid->addWidget(label, i, 0);
        auto* value = new QLabel;
        value->setWordWrap(true);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(value, i, 1);
        _values.append(value);
    }
    column->addLayout(grid);
    _pictureButton = new QPushButton;
    // Outlined, so its icon in the primary colour stands out.
    _pictureButton->setProperty("variant", QStringLiteral("outlined"));
    _pictureButton->setMinimumHeight(44);
    connect(_pictureButton, &QPushButton::clicked, this, &CustomerPaymentReviewPage::openPicture);
    column->addWidget(_pictureButton);
    _noPicture = boldLabel(kNoPictureFull);
    column->addWidget(_noPicture);
    _decisionRow = new QWidget;
    auto* buttons = new QHBoxLayout(_decisionRow);
    buttons->setContentsMargins(0, 0, 0, 0);
    _approve = new QPushButton(kApproveNotice);
    _reject = new QPushButton(kReject);
    _reject->setProperty("destructive", true);
    for (QPushButton* button : {_approve, _reject}) {
        button->setMinimumHeight(40);
        buttons->addWidget(button, 1);
    }
    connect(_approve, &QPushButton::clicked, this, &CustomerPaymentReviewPage::approveSelected);
    connect(_reject, &QPushButton::clicked, this, &CustomerPaymentReviewPage::rejectSelected);
    column->addWidget(_decisionRow);
    column->addStretch(1);
    // Kept apart because the stack's page is the scroll area around it, while relayoutWork() has
    // to measure the content itself.
    _detailsContent = content;
    _details->addWidget(contentScroll(content));
    _detailsCard->setChild(_details);
    return _detailsCard;
}

QString CustomerPaymentReviewPage::messageText() const {
    // isVisible() is also false while the page itself is not shown, so a text that is set counts
    // as well.
    return _message->isVisible() || !_message->text().isEmpty() ? _message->text() : QString();
}

// _loaded turns true only in the callback of an applied load. When a load fails the callback does
// not run: the flag stays false and the old rows remain on screen.
void CustomerPaymentReviewPage::reload() {
    _loaded = false;
    _logic.load([this] {
        _loaded = true;
        applyState();
    });
}

void CustomerPaymentReviewPage::applyState() {
    _pending->setText(QString::number(_logic.pendingCount()));
    _approved->setText(QString::number(_logic.approvedCount()));
    _total->setText(QString::number(_logic.totalCount()));
    _message->setText(_logic.message());
    _message->setVisible(!_logic.message().isEmpty());
    // Read before the refresh and matched by id, not by row number, since a reload can move a
    // notice to another row.
    const qint64 keep = _logic.selectedId();
    // Without the blocker, restoring the current row would emit currentRowChanged and run
    // selectFromTable() in the middle of this update. It holds until the method returns.
    const QSignalBlocker blocker(_table->selectionModel());
    _model->refresh();
    for (int row = 0; row < _logic.notices().size(); ++row) {
        // An id of 0 means nothing is selected; the test also keeps a row whose id reads as 0 from
        // being picked.
        if (keep != 0 && toInt(_logic.notices().at(row).value("id")) == keep) {
            _table->selectionModel()->setCurrentIndex(
                _model->index(row, 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    }
    showDetails();
}

void CustomerPaymentReviewPage::showDetails() {
    const std::optional<Row> notice = _logic.selected();
    if (!notice) {
        _details->setCurrentIndex(0);
        return;
    }
    _details->setCurrentIndex(1);
    // Same order as the captions in buildDetails(), one value for each.
    const QStringList values{
        PaymentReviewLogic::customerText(*notice),     PaymentReviewLogic::amountText(*notice),
        toText(notice->value("transfer_date")),        PaymentReviewLogic::referenceText(*notice),
        PaymentReviewLogic::statusBadge(*notice).text, toText(notice->value("sync_status"))};
    // A selectable label lays a figure or a Latin reference out left to right
    // and sets it flush left, far from its caption on a right-to-left page;
    // its edge is the caption's side whatever the text.
    const Qt::Alignment besideCaption =
        Qt::AlignAbsolute | Qt::AlignVCenter |
        (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    for (int i = 0; i < values.size(); ++i) {
        _values[i]->setAlignment(besideCaption);
        _values[i]->setText(values[i]);
    }
    const bool hasPicture = PaymentReviewLogic::hasPicture(*notice);
    _pictureButton->setVisible(hasPicture);
    _noPicture->setVisible(!hasPicture);
    _pictureButton->setText(PaymentReviewLogic::pictureActionText(*notice, false));
    _pictureButton->setIcon(MaterialIcon::icon(PaymentReviewLogic::pictureFromServer(*notice)
                                                   ? QStringLiteral("cloud")
                                                   : QStringLiteral("image_search"),
                                               AppTheme::primary(this), 20));
    // The buttons are shown for a pending notice even to a user who may not decide; they are then
    // disabled below.
    _decisionRow->setVisible(PaymentReviewLogic::isPending(*notice));
    const bool enabled = _logic.decisionsEnabled(*notice);
    _approve->setEnabled(enabled);
    _reject->setEnabled(enabled);
    // The new texts may wrap to more lines and the picture button or decision row may have come or
    // gone, so the panel's height is worked out again.
    relayoutWork();
}

// Goes through applyState() so that the table's current row follows too. An id that is not in the
// list leaves the placeholder showing.
void CustomerPaymentReviewPage::selectNotice(qint64 noticeId) {
    _logic.select(noticeId);
    applyState();
}

void CustomerPaymentReviewPage::selectFromTable() {
    const QModelIndex current = _table->selectionModel()->currentIndex();
    // Table rows and _logic.notices() share one order, so the row number is the list index; the
    // bound guards the at() below.
    if (!current.isValid() || current.row() >= _logic.notices().size()) {
        return;
    }
    _logic.select(toInt(_logic.notices().at(current.row()).value("id")));
    // showDetails() is enough here, because the table already stands on the row and the list has
    // not changed.
    showDetails();
}

void CustomerPaymentReviewPage::approveSelected() {
    // A copy of the row, so the notice that is asked about is the one approved, whatever happens
    // to the list while the question is open.
    const std::optional<Row> notice = _logic.selected();
    if (!notice) {
        return;
    }
    const PaymentReviewQuestion question = _logic.askApprove(*notice);
    if (question.ask && confirmDataMutation(this, question.title, question.message,
                                            question.confirmLabel, question.destructive)) {
        if (_logic.approve(*notice)) {
            reload();
        }
    }
    // Runs on every outcome: askApprove() may have refused with a message, and approve() leaves
    // one for success and for failure. After a success it shows the result, and the reload runs it
    // again when its rows are applied.
    applyState();
}

void CustomerPaymentReviewPage::rejectSelected() {
    const std::optional<Row> notice = _logic.selected();
    if (!notice) {
        return;
    }
    // Same course as approveSelected(), but askReject() marks the question as destructive and sets
    // no message when it refuses.
    const PaymentReviewQuestion question = _logic.askReject(*notice);
    if (question.ask && confirmDataMutation(this, question.title, question.message,
                                            question.confirmLabel, question.destructive)) {
        if (_logic.reject(*notice)) {
            reload();
        }
    }
    applyState();
}

void CustomerPaymentReviewPage::openPicture() {
    const std::optional<Row> notice = _logic.selected();
    if (!notice || !PaymentReviewLogic::hasPicture(*notice)) {
        return;
    }
    auto* dialog = new PaymentNoticePictureDialog(*notice, this);
    // open() returns at once, so the dialog cannot be freed here; it deletes itself when closed,
    // and the page as parent covers the case where the page goes first.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void CustomerPaymentReviewPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayoutWork();
}

// Places table and details side by side on a wide page, else one above the other. Both branches
// set the same properties, so each undoes what the other left behind after an earlier resize.
void CustomerPaymentReviewPage::relayoutWork() {
    // The frame fills the page: it scrolls when the page is small.
    const bool pageScrolls = WexaResponsive::pageFrame(width(), height()).scrolls;
    // The width test below uses the room inside the work area, which is less than the page's own
    // width.
    const int width = _workScroll->viewport()->width();
    _workScroll->setVerticalScrollBarPolicy(pageScrolls ? Qt::ScrollBarAlwaysOff
                                                        : Qt::ScrollBarAsNeeded);
    if (width >= 1150 && !pageScrolls) {
        _workLayout->setDirection(QBoxLayout::LeftToRight);
        _workLayout->setStretch(0, 7);
        _workLayout->setStretch(1, 3);
        _tableCard->setMinimumHeight(0);
        // The stacked branch uses setFixedHeight(), which sets minimum and maximum alike, so both
        // must be released here.
        _tableCard->setMaximumHeight(QWIDGETSIZE_MAX);
        _detailsCard->setMinimumHeight(0);
        _detailsCard->setMaximumHeight(QWIDGETSIZE_MAX);
        _workScroll->setMinimumHeight(0);
        // Stretches the work area to the full viewport height, so table and details fill it.
        _work->setMinimumHeight(std::max(_workScroll->viewport()->height(), 1));
        return;
    }
    // One vertical scroll: the page's when it scrolls, else the work area's.
    const int height =
        pageScrolls ? std::max(this->height(), 1) : std::max(_workScroll->viewport()->height(), 1);
    // When the page scrolls, the work area's height follows from the sizes set here, so the height
    // taken above is the page's; the viewport's would feed back into itself.
    _workLayout->setDirection(QBoxLayout::TopToBottom);
    _work->setMinimumHeight(0);
    // A height of 600 gives the table 432; 400 would give 288 and is raised to 340, and 1000 would
    // give 720 and is cut to 620.
    _tableCard->setFixedHeight(std::clamp(int(0.72 * height), 340, 620));
    // The details panel holds its lines without a scroll of its own.
    const QMargins padding = _detailsCard->effectivePadding();
    const int inner = width - padding.left() - padding.right();
    // Wrapped labels grow taller as the panel narrows, so the content is asked for its height at
    // the inner width.
    const int lines = _detailsContent->hasHeightForWidth() ? _detailsContent->heightForWidth(inner)
                                                           : _detailsContent->sizeHint().height();
    // The content may exceed the 480 limit: 500 of lines with 12 of padding above and below and a
    // frame of 1 make 526. Shorter content gets the clamped share, 360 for a height of 600.
    _detailsCard->setFixedHeight(
        std::max(std::clamp(int(0.6 * height), 300, 480),
                 lines + padding.top() + padding.bottom() + 2 * _detailsCard->frameWidth()));
    // With the page scrolling, the work area must claim its whole height, as its own vertical bar
    // is off. Otherwise 0 lets it shrink and scroll.
    _workScroll->setMinimumHeight(pageScrolls ? _work->minimumSizeHint().height() : 0);
}

}  // namespace wexa
