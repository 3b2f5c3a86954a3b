#include "screens/shell/dashboard_page.h"

#include "screens/shell/shell_texts.h"
#include "support/background_task.h"
#include "support/logging.h"
#include "ui/app_theme.h"
#include "ui/elided_label.h"
#include "ui/flow_layout.h"
#include "ui/icons.h"
#include "ui/page_header.h"
#include "ui/py_muted.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"

#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>

namespace wexa {

namespace {

QLabel* chip(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setMaximumWidth(250);
    label->setStyleSheet(
        QStringLiteral("padding: 4px 10px; border-radius: 12px; font-weight: 700;"
                       "border: 1px solid palette(mid);"));
    return label;
}

QLabel* iconSquare(const QString& icon) {
    auto* square = new QLabel;
    square->setFixedSize(36, 36);
    onThemeChange(square, [square, icon] {
        // The tinted square and its icon drawn into one picture.
        const QColor primary = AppTheme::primary(square);
        QPixmap picture(36, 36);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor tint = primary;
        tint.setAlphaF(0.14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(QRectF(0, 0, 36, 36), 9, 9);
        painter.drawPixmap(8, 8, MaterialIcon::pixmap(icon, primary, 20));
        painter.end();
        square->setPixmap(picture);
    });
    return square;
}

}  // namespace

DashboardPage::DashboardPage(QWidget* parent)
    : QWidget(parent),
      _clock(chip(nullptr)),
      _context(chip(nullptr)),
      _refresh(new QPushButton(shell_text::kRefresh)),
      _timer(new QTimer(this)),
      _content(new QWidget) {
    using namespace shell_text;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    // The page's scroll is no Tab stop; its controls are.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(_content);
    outer->addWidget(scroll);
    auto* column = new QVBoxLayout(_content);

    _refresh->setProperty("variant", QStringLiteral("outlined"));
    onThemeChange(_refresh, [this] {
        _refresh->setIcon(MaterialIcon::icon("refresh", AppTheme::text(_refresh), 18));
    });
    connect(_refresh, &QPushButton::clicked, this, &DashboardPage::load);
    column->addWidget(new PageHeader(kDashboardTitle, kDashboardSubtitle,
                                     {_clock, _context, _refresh}, "dashboard"));
    buildCards(column);
    buildNotes(column);
    column->addStretch();

    // The clock ticks when the page opens and every minute while it is shown.
    _state.tick(QTime::currentTime());
    _timer->setInterval(60 * 1000);
    connect(_timer, &QTimer::timeout, this, [this] {
        _state.tick(QTime::currentTime());
        showState();
    });
    _timer->start();
    relayout();
    showState();
    load();
}

// One card per figure: its icon, title, value and caption.
void DashboardPage::buildCards(QVBoxLayout* column) {
    auto* gridHolder = new QWidget;
    _grid = new FlowLayout(gridHolder);
    _grid->setContentsMargins(0, 0, 0, 0);
    for (const DashboardCard& shown : _state.cards()) {
        auto* body = new QWidget;
        auto* row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        row->addWidget(iconSquare(shown.icon), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* title = new QLabel(shown.title);
        QFont titleFont = title->font();
        titleFont.setWeight(QFont::Bold);
        title->setFont(titleFont);
        texts->addWidget(title);
        auto* value = new QLabel(shown.value);
        QFont valueFont = value->font();
        valueFont.setPixelSize(22);
        valueFont.setWeight(QFont::ExtraBold);
        value->setFont(valueFont);
        // Figures read left to right, minus sign first, in the Arabic page too.
        value->setLayoutDirection(Qt::LeftToRight);
        texts->addWidget(value);
        texts->addWidget(new PyMuted(shown.caption));
        texts->addStretch();
        row->addLayout(texts, 1);
        QWidget* card = makePyFrame(body, {12, 12, 12, 12});
        _cards.append(card);
        _values.append(value);
        _grid->addWidget(card);
    }
    column->addWidget(gridHolder);
}

// The notes on the day's work and the stock review.
void DashboardPage::buildNotes(QVBoxLayout* column) {
    using namespace shell_text;
    auto* notesHolder = new QWidget;
    _noteFlow = new FlowLayout(notesHolder);
    _noteFlow->setContentsMargins(0, 0, 0, 0);
    for (const auto& [title, text] : {std::pair{kWorkflowNote, kWorkflowNoteText},
                                      std::pair{kStockReviewNote, kStockReviewNoteText}}) {
        auto* body = new QWidget;
        auto* row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        auto* icon = new QLabel;
        onThemeChange(icon, [icon] {
            icon->setPixmap(MaterialIcon::pixmap("info", AppTheme::primary(icon), 20));
        });
        row->addWidget(icon, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        auto* heading = new QLabel(title);
        QFont font = heading->font();
        font.setWeight(QFont::ExtraBold);
        heading->setFont(font);
        texts->addWidget(heading);
        auto* muted = new PyMuted(text);
        muted->setWordWrap(true);
        texts->addWidget(muted);
        row->addLayout(texts, 1);
        QWidget* note = makePyFrame(body, {12, 12, 12, 12});
        _notes.append(note);
        _noteFlow->addWidget(note);
    }
    column->addWidget(notesHolder);
}

void DashboardPage::load() {
    _state.load([this] {
        ++_loads;
        showState();
    });
}

void DashboardPage::showState() {
    const QList<DashboardCard> cards = _state.cards();
    for (int i = 0; i < cards.size() && i < _values.size(); ++i)
        _values[i]->setText(cards[i].value);
    _clock->setText(_state.clock());
    // One line at most 250 wide, cut at its end as the header's chip is, so
    // the pharmacy's name is read first; the tooltip holds it whole.
    const QString context = _state.contextLabel();
    // The layout checks know this chip cuts its text on purpose, whole in
    // its tooltip.
    _context->setProperty("elided", true);
    // Measured in the chip's own bold font, which its style sheet gives it,
    // and cut until the chip, padding and frame included, holds it whole.
    _context->ensurePolished();
    for (int room = 226; room > 0; room -= 4) {
        _context->setText(elideAtEnd(_context->fontMetrics(), context, room));
        if (_context->sizeHint().width() <= _context->maximumWidth())
            break;
    }
    _context->setToolTip(context);
}

void DashboardPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void DashboardPage::relayout() {
    const int w = width();
    const int margin = DashboardLogic::margin(w);
    const int spacing = DashboardLogic::spacing(w);
    _content->layout()->setContentsMargins(margin, margin, margin, margin);
    _content->layout()->setSpacing(spacing);
    _columns = DashboardLogic::gridColumns(w);
    const int inner = std::max(1, w - 2 * margin - 8);
    const int cellWidth = (inner - (_columns - 1) * spacing) / _columns;
    const int cellHeight = static_cast<int>(cellWidth / DashboardLogic::cardAspect(w));
    _grid->setSpacings(spacing, spacing);
    // Four narrow cards to a row are never shorter than their figure and
    // title need.
    for (QWidget* card : _cards)
        card->setFixedSize(cellWidth, std::max({cellHeight, 96, card->minimumSizeHint().height()}));
    // The figures keep their own direction but stand at the card's start.
    const Qt::Alignment start =
        layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    for (QLabel* value : _values)
        value->setAlignment(start | Qt::AlignAbsolute | Qt::AlignVCenter);
    const bool side = DashboardLogic::notesSideBySide(inner);
    _noteFlow->setSpacings(spacing, spacing);
    for (QWidget* note : _notes)
        note->setFixedWidth(side ? (inner - spacing) / 2 : inner);
}

}  // namespace wexa
