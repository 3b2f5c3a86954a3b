/*
 * Builds the widgets of the accounting audit screen and repaints them from the state of the logic
 * object the page owns. The constructor lays out the header and a stack of four body pages, then
 * connects the logic's signals. From there a button press or a wheel turn calls run, the logic
 * answers with signals, and render sets the button states, the error text and the visible page.
 * The report page is put together from cards by small builder methods, and only when the report's
 * serial differs from the one last built.
 */
#include "screens/accounting/accounting_audit_page.h"

#include "screens/accounting/audit_screen_texts.h"
#include "support/money.h"
#include "ui/app_theme.h"
#include "ui/busy_indicator.h"
#include "ui/content_scroll.h"
#include "ui/flow_layout.h"
#include "ui/icons.h"
#include "ui/latin_island.h"
#include "ui/page_header.h"
#include "ui/py_action_wrap.h"
#include "ui/py_muted.h"
#include "ui/py_page_frame.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace wexa {

namespace {

// Indexes into the body stack. They must follow the order in which the constructor adds the pages,
// because render switches by number: a page added in between without a change here would make it
// show the wrong one.
enum BodyPage { kProgressPage, kErrorPage, kEmptyPage, kReportPage };

// The fixed square size keeps a layout from stretching the mark. The label is made without a
// parent and belongs to the widget whose layout it is put in.
QLabel* toneMark(const QString& icon, AuditTone tone, int size) {
    auto* mark = new QLabel;
    mark->setPixmap(MaterialIcon::pixmap(icon, auditToneColor(tone), size));
    mark->setFixedSize(size, size);
    return mark;
}

QLabel* wrapped(const QString& value, bool selectable = false) {
    auto* label = new QLabel(value);
    label->setWordWrap(true);
    if (selectable)
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The switch has no default, so a compiler can warn when a new severity is not handled. The return
// after it answers for a value outside the four.
QString findingIcon(AccountingAuditSeverity severity) {
    switch (severity) {
        case AccountingAuditSeverity::failure:
            return QStringLiteral("error");
        case AccountingAuditSeverity::warning:
            return QStringLiteral("warning");
        case AccountingAuditSeverity::info:
            return QStringLiteral("info");
        case AccountingAuditSeverity::pass:
            return QStringLiteral("check_circle");
    }
    return QStringLiteral("info");
}

// A label cut to at most two lines of its width, with an ellipsis.
class TwoLineLabel : public QLabel {
public:
    // Starts without text; the first resize event fills it in. The tooltip holds the whole text,
    // so what the ellipsis cuts off can still be read.
    explicit TwoLineLabel(const QString& full) : _full(full) {
        setWordWrap(true);
        setToolTip(full);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        const QFontMetrics metrics(font());
        // Two lines of the width less three average characters, spare room for the blank a word
        // wrap leaves at the end of the first line. At a width of 120 and an average character of
        // 7 that is 240 - 21 = 219 pixels: a text 200 wide stays whole, one 230 wide is elided to
        // fit 219.
        const int room = std::max(1, width()) * 2 - metrics.averageCharWidth() * 3;
        const QString shown = metrics.horizontalAdvance(_full) > room
                                  ? metrics.elidedText(_full, Qt::ElideRight, room)
                                  : _full;
        // Setting a text makes the layout measure again and may bring another resize. Skipping an
        // unchanged text ends that circle.
        if (shown != text())
            setText(shown);
    }

private:
    // The uncut text. Each resize measures and cuts this one, since text() may already be
    // shortened; that is how the words come back when the label gets wider.
    QString _full;
};

}  // namespace

// Red follows the theme's error colour, while the other three are fixed here and do not change
// with the theme. A value outside the enum is painted like red.
QColor auditToneColor(AuditTone tone) {
    switch (tone) {
        case AuditTone::green:
            return QColor(0x2E, 0x9E, 0x5B);
        case AuditTone::orange:
            return QColor(0xE0, 0x8A, 0x1E);
        case AuditTone::red:
            return AppTheme::error();
        case AuditTone::blue:
            return QColor(0x3B, 0x82, 0xF6);
    }
    return AppTheme::error();
}

// The order of the steps matters: the widgets are made first, then the signals are connected, then
// render runs, and only then may the audit start. With runAtOnce false the caller starts the run
// itself.
AccountingAuditPage::AccountingAuditPage(QWidget* parent, bool runAtOnce) : QWidget(parent) {
    setObjectName(QStringLiteral("AccountingAuditPage"));
    _logic.setClipboard([](const QString& value) { QGuiApplication::clipboard()->setText(value); });
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(8);

    _copyButton = new QPushButton(
        MaterialIcon::icon(QStringLiteral("content_copy"), AppTheme::primary(this), 18),
        ui_text::kCopyShort);
    _copyJsonButton = new QPushButton(
        MaterialIcon::icon(QStringLiteral("data_object"), AppTheme::primary(this), 18),
        audit_screen_text::kCopyJson);
    _runButton = new QPushButton(
        MaterialIcon::icon(QStringLiteral("fact_check"), AppTheme::primary(this), 18),
        audit_screen_text::kRun);
    connect(_copyButton, &QPushButton::clicked, &_logic, &AccountingAuditLogic::copy);
    connect(_copyJsonButton, &QPushButton::clicked, &_logic, &AccountingAuditLogic::copyJson);
    // The result of run is dropped, as a press during a run has nothing to do. With _logic as the
    // context object Qt cuts the connection when the logic is destroyed, which happens before the
    // page's child widgets are deleted.
    connect(_runButton, &QPushButton::clicked, &_logic, [this] { _logic.run(); });
    auto* frame = new PyPageFrame(this);
    outer->addWidget(frame);
    // The subtitle is longer than the header's two lines beside three actions,
    // so it stands whole under the header instead.
    auto* head = new QWidget;
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(0, 0, 0, 0);
    headColumn->setSpacing(4);
    headColumn->addWidget(new PageHeader(audit_screen_text::kTitle, {},
                                         {_copyButton, _copyJsonButton, _runButton},
                                         QStringLiteral("fact_check")));
    auto* subtitle = new PyMuted(audit_screen_text::kSubtitle);
    subtitle->setWordWrap(true);
    subtitle->setContentsMargins(12, 0, 12, 0);
    headColumn->addWidget(subtitle);
    frame->addSection(head);

    // The pages are added in the order of BodyPage: progress, error, hint, report.
    _body = new QStackedWidget;
    auto* progressPage = new QWidget;
    auto* progressColumn = new QVBoxLayout(progressPage);
    progressColumn->addStretch();
    progressColumn->addWidget(new BusyIndicator(progressPage, 36, AppTheme::primary(this)), 0,
                              Qt::AlignCenter);
    _progressText = new PyMuted({}, progressPage, Qt::AlignCenter);
    progressColumn->addWidget(_progressText);
    progressColumn->addStretch();
    _body->addWidget(progressPage);
    // buildError also sets _errorText and _retryButton, so it has to be called before the first
    // render, which writes the error text.
    _body->addWidget(buildError());
    auto* hint = new QLabel(audit_screen_text::kPressRun);
    hint->setAlignment(Qt::AlignCenter);
    _body->addWidget(hint);
    _reportScroll = contentScroll();
    // Wheel events that the report's own widgets ignore travel up to the viewport, so the filter
    // watches the viewport and not the scroll area.
    _reportScroll->viewport()->installEventFilter(this);
    _body->addWidget(_reportScroll);
    frame->addSection(_body, true);

    connect(&_logic, &AccountingAuditLogic::changed, this, &AccountingAuditPage::render);
    // A total of 0 gives no fraction to show, so the text is cleared. With 3 of 12 steps done it
    // reads "3 / 12".
    connect(&_logic, &AccountingAuditLogic::progressed, this, [this] {
        const AuditProgress step = _logic.progress();
        _progressText->setText(
            step.total > 0 ? latinIsland(QStringLiteral("%1 / %2").arg(step.done).arg(step.total))
                           : QString());
    });
    connect(&_logic, &AccountingAuditLogic::notice, this,
            [this](const QString& message) { TransientNotice::show(this, message); });
    // Sets the button states and the first page before any signal has come. The connections above
    // already stand, so a signal sent from inside run below reaches the page too.
    render();
    if (runAtOnce)
        _logic.run();
}

// Besides returning the page, this fills the two members that render updates later. The stretches
// above and below keep the card in the middle of the height, and the error text can be selected
// with the mouse so that it can be passed on.
QWidget* AccountingAuditPage::buildError() {
    auto* card = new WexaCard;
    auto* column = card->body();
    column->setAlignment(Qt::AlignCenter);
    column->addWidget(toneMark(QStringLiteral("error"), AuditTone::red, 40), 0, Qt::AlignCenter);
    auto* title = boldLabel(audit_screen_text::kRunFailed);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    _errorText = wrapped({}, true);
    _errorText->setAlignment(Qt::AlignCenter);
    column->addWidget(_errorText);
    _retryButton = new QPushButton(audit_screen_text::kRetry);
    connect(_retryButton, &QPushButton::clicked, &_logic, [this] { _logic.run(); });
    column->addWidget(_retryButton, 0, Qt::AlignCenter);
    auto* page = new QWidget;
    auto* around = new QVBoxLayout(page);
    around->addStretch();
    around->addWidget(card);
    around->addStretch();
    return page;
}

// A wheel turned up at the top of the report pulls it down: the audit runs again.
bool AccountingAuditPage::eventFilter(QObject* watched, QEvent* event) {
    // The watched object is compared first because the cast to QWheelEvent is valid only for an
    // event of type Wheel, and only the report's viewport should start a run.
    if (watched == _reportScroll->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        QScrollBar* bar = _reportScroll->verticalScrollBar();
        // The filter sees the event before the viewport scrolls, so the bar still has its old
        // value. From 40 one turn may scroll to 0 without a run; the next turn up finds the bar at
        // its minimum and starts one. A report shorter than the view is always at the minimum.
        // Further turns during a run do nothing, as run refuses them.
        if (wheel->angleDelta().y() > 0 && bar->value() == bar->minimum())
            _logic.run();
    }
    // The event is passed on and not consumed, so normal scrolling goes on after the check.
    return QWidget::eventFilter(watched, event);
}

// Reads everything afresh from the logic, so it can be called after any change and any number of
// times. Copying depends on a report being there and not on the run: the last good report can
// still be copied while a new run is going on.
void AccountingAuditPage::render() {
    const bool hasReport = _logic.report().has_value();
    _copyButton->setEnabled(hasReport);
    _copyJsonButton->setEnabled(hasReport);
    _runButton->setEnabled(!_logic.running());
    if (_retryButton)
        _retryButton->setEnabled(!_logic.running());
    _errorText->setText(_logic.error());
    switch (_logic.body()) {
        case AccountingAuditLogic::Body::progress:
            _body->setCurrentIndex(kProgressPage);
            break;
        case AccountingAuditLogic::Body::error:
            _body->setCurrentIndex(kErrorPage);
            break;
        case AccountingAuditLogic::Body::empty:
            _body->setCurrentIndex(kEmptyPage);
            break;
        case AccountingAuditLogic::Body::report:
            // The content is built before the page is switched, so the old report does not appear
            // first. renderReport dereferences the report, so this case relies on body() answering
            // report only when there is one.
            renderReport();
            _body->setCurrentIndex(kReportPage);
            break;
    }
}

void AccountingAuditPage::renderReport() {
    const AccountingAuditReport& report = *_logic.report();
    // Both serials start at 0 and the logic counts successful runs, so the first report, number 1,
    // is built. After a failed run the number is unchanged and the method returns here, which
    // keeps the widgets and the scroll position.
    if (_shownSerial == _logic.reportSerial())
        return;
    _shownSerial = _logic.reportSerial();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // Taken from the page's width at the time of building: 680 gives 12, 679 gives 8. A later
    // resize leaves the margin as it is until the next report is built.
    const int margin = width() >= 680 ? 12 : 8;
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(12);
    column->addWidget(statusCard(report));
    const auto& sections = audit_screen_text::kSections;
    for (int i = 0; i < sections.size(); ++i) {
        QList<QWidget*> parts{metricCards(report, sections[i].second)};
        // The partner cards go below the figures of the last section by position, not by title. A
        // section appended to kSections would therefore take them over.
        if (i == sections.size() - 1) {
            for (const Row& partner : report.partners())
                parts.append(partnerCard(partner));
        }
        column->addWidget(section(sections[i].first, parts));
    }
    QList<QWidget*> tiles;
    for (const AccountingAuditFinding& finding : AccountingAuditLogic::sortedFindings(report))
        tiles.append(findingTile(finding));
    column->addWidget(section(audit_screen_text::kFindings, tiles));
    // Takes up the spare height, so the cards of a short report stay at the top and are not
    // stretched.
    column->addStretch();
    // The scroll area takes ownership of the content and deletes the widget it held before, with
    // all its cards. Pointers to cards of an earlier report must not be kept.
    _reportScroll->setWidget(content);
}

QWidget* AccountingAuditPage::statusCard(const AccountingAuditReport& report) {
    const AuditStatusLook look = AccountingAuditLogic::statusLook(report);
    auto* card = new WexaCard;
    card->setObjectName(QStringLiteral("auditStatusCard"));
    auto* row = new QHBoxLayout;
    row->addWidget(toneMark(look.icon, look.tone, 36), 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    auto* sentence = boldLabel(look.text);
    sentence->setObjectName(QStringLiteral("auditStatusText"));
    sentence->setWordWrap(true);
    lines->addWidget(sentence);
    lines->addWidget(wrapped(report.contextLabel()));
    lines->addWidget(new PyMuted(audit_screen_text::kLastRun.arg(
        latinIsland(AccountingAuditLogic::runTime(report.generatedAt())))));
    row->addLayout(lines, 1);
    card->body()->addLayout(row);
    auto* chips = new PyActionWrap;
    // Findings of severity info get no chip, so the three numbers can add up to less than the
    // number of tiles below.
    const QList<std::tuple<QString, int, AuditTone>> counts{
        {audit_screen_text::kPassChip, report.passCount(), AuditTone::green},
        {audit_screen_text::kWarningChip, report.warningCount(), AuditTone::orange},
        {audit_screen_text::kFailureChip, report.failureCount(), AuditTone::red}};
    for (const auto& [word, count, tone] : counts) {
        auto* chip = new QLabel(word + QStringLiteral(": ") + QString::number(count));
        chip->setObjectName(QStringLiteral("auditCountChip"));
        const QColor colour = auditToneColor(tone);
        // One arg call replaces both places of %1, so text and border get the same colour; green
        // becomes #2e9e5b.
        chip->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid %1; "
                                           "border-radius: 10px; padding: 2px 10px; }")
                                .arg(colour.name()));
        chips->addWidget(chip);
    }
    card->body()->addWidget(chips);
    return card;
}

// The parts come without a parent and become children of the card when its layout takes them, in
// the order of the list. An empty list leaves the title and the divider.
QWidget* AccountingAuditPage::section(const QString& title, const QList<QWidget*>& parts) {
    auto* card = new WexaCard;
    card->body()->setSpacing(8);
    card->body()->addWidget(boldLabel(title));
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    card->body()->addWidget(divider);
    for (QWidget* part : parts)
        card->body()->addWidget(part);
    return card;
}

QWidget* AccountingAuditPage::metricCards(const AccountingAuditReport& report,
                                          const QStringList& labels) {
    auto* grid = new QWidget;
    auto* flow = new FlowLayout(grid, 8, 8);
    // The layout asks for the card width again whenever it has a new width, so the number of cards
    // per row follows the window without a rebuild. The 8s above match the gap metricCardWidth
    // counts with; change them together.
    flow->setCellWidthRule(
        [](int width) { return double(AccountingAuditLogic::metricCardWidth(width)); });
    for (const auto& [label, value] : AccountingAuditLogic::metrics(report, labels)) {
        auto* card = new WexaCard(nullptr, {10, 8, 10, 8}, 10);
        auto* name = new TwoLineLabel(label);
        // Keeps the room reckoned in TwoLineLabel above zero for usual fonts: 2 * 40 less three
        // characters of 7 leaves 59 pixels.
        name->setMinimumWidth(40);
        card->body()->addWidget(name);
        auto* figure = boldLabel(latinIsland(moneyText(value)));
        figure->setTextInteractionFlags(Qt::TextSelectableByMouse);
        card->body()->addWidget(figure);
        flow->addWidget(card);
    }
    return grid;
}

// The logic's method of the same name turns the row into texts and the balanced flag; this one
// only lays them out and picks the mark by the flag.
QWidget* AccountingAuditPage::partnerCard(const Row& partner) {
    const AuditPartnerCard look = AccountingAuditLogic::partnerCard(partner);
    auto* card = new WexaCard(nullptr, {10, 8, 10, 8}, 10);
    card->setObjectName(QStringLiteral("auditPartnerCard"));
    auto* row = new QHBoxLayout;
    auto* lines = new QVBoxLayout;
    lines->addWidget(boldLabel(look.name));
    for (const QString& line : look.lines)
        lines->addWidget(wrapped(line));
    row->addLayout(lines, 1);
    row->addWidget(look.balanced ? toneMark(QStringLiteral("check_circle"), AuditTone::green, 24)
                                 : toneMark(QStringLiteral("error"), AuditTone::red, 24),
                   0, Qt::AlignTop);
    card->body()->addLayout(row);
    return card;
}

// Icon and colour are both chosen by severity, but in two places: findingIcon here and findingTone
// in the logic. A new severity needs both. Details and values get a line only when they are not
// empty, so a tile may be just a mark and a title.
QWidget* AccountingAuditPage::findingTile(const AccountingAuditFinding& finding) {
    auto* tile = new WexaCard(nullptr, {10, 8, 10, 8}, 10);
    tile->setObjectName(QStringLiteral("auditFindingTile"));
    auto* row = new QHBoxLayout;
    row->addWidget(toneMark(findingIcon(finding.severity()),
                            AccountingAuditLogic::findingTone(finding.severity()), 22),
                   0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    auto* title = boldLabel(finding.title());
    title->setWordWrap(true);
    lines->addWidget(title);
    if (!finding.details().isEmpty())
        lines->addWidget(wrapped(finding.details()));
    const QString values = AccountingAuditLogic::findingValues(finding);
    if (!values.isEmpty())
        lines->addWidget(wrapped(values, true));
    row->addLayout(lines, 1);
    tile->body()->addLayout(row);
    return tile;
}

}  // namespace wexa
