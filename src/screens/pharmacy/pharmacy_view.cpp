/*
 * Builds the pharmacy screen: a header, a tab bar and one live tab below, which showTab() replaces
 * on each change of tab. The overview and alerts tabs start loading in their constructors:
 * reload() passes the request to _logic through loadNewestPharmacyData(), showData() refills the
 * column, and a last callback hides the spinner and emits loaded(). The report tab waits for its
 * button, then puts the text it receives into a read-only box. The page title, the report card and
 * the report take the pharmacy's name from the installation binding through boundName().
 */
#include "screens/pharmacy/pharmacy_view.h"
#include "screens/pharmacy/pharmacy_load.h"
#include "support/mixed_text.h"

#include "context/installation_binding_service.h"
#include "screens/pharmacy/pharmacy_texts.h"
#include "ui/feedback.h"
#include "ui/flow_layout.h"
#include "ui/icons.h"
#include "ui/page_frames.h"
#include "ui/shared_views.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QVBoxLayout>

#include <variant>

namespace wexa {

using namespace pharmacy_text;

namespace {

// Empties the column before showData() refills it. takeAt(0) hands over ownership of the item, so
// the item is deleted here, while its widget is separate and goes through deleteLater() once
// control is back in the event loop. Widgets inside a nested layout would not be reached; the tabs
// put only widgets and a stretch in this column.
void clearLayout(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

// Bold and a step larger, whether the font is sized in points or pixels.
QFont headingFont(QFont font) {
    font.setBold(true);
    // pixelSize() is -1 for a font sized in points, so 13 pixels become 14 and 9 points become 10
    // without mixing the two units.
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() + 1);
    else
        font.setPointSizeF(font.pointSizeF() + 1);
    return font;
}

QLabel* heading(const QString& text) {
    auto* label = new QLabel(text);
    label->setFont(headingFont(label->font()));
    return label;
}

QLabel* iconLabel(const QString& icon, const QString& colour, int size = 22) {
    auto* label = new QLabel;
    label->setPixmap(MaterialIcon::pixmap(icon, QColor(colour), size, label->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

// A section card: its title, then one line per entry or the empty note.
WexaCard* sectionCard(const QString& title, const QStringList& lines) {
    auto* card = new WexaCard;
    card->body()->addWidget(heading(title));
    if (lines.isEmpty()) {
        card->body()->addWidget(new PyMuted(kNoItems));
    }
    for (const QString& line : lines) {
        auto* label = new QLabel(mixedText(line));
        label->setWordWrap(true);
        card->body()->addWidget(label);
    }
    return card;
}

// A tab's spinner over a hidden scroll area whose column the data fills;
// the column, with the spinner and the scroll area through the pointers.
QVBoxLayout* spinnerOverScroll(QWidget* tab, int spacing, BusyIndicator** spinner,
                               QWidget** scroll) {
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    *spinner = new BusyIndicator(tab, 28);
    column->addWidget(*spinner, 0, Qt::AlignCenter);
    auto* content = new QWidget;
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(spacing);
    *scroll = contentScroll(content);
    // The scroll area takes the stretch and stays hidden until showData() has filled the column,
    // so the spinner stands alone during the first load.
    column->addWidget(*scroll, 1);
    (*scroll)->hide();
    return inner;
}

// The pharmacy the installation is bound to; empty when the binding names
// none.
QString boundName() {
    // Read afresh on each call, so a report written later uses the name bound at that moment,
    // while the page header keeps the one from construction.
    const std::optional<PharmacyTenantBinding> binding =
        InstallationBindingService::instance().binding();
    return binding ? binding->tenantName.trimmed() : QString();
}

// The bound pharmacy heads the screen; the fixed title only when the binding
// names none.
QString pharmacyTitle() {
    const QString own = boundName();
    return own.isEmpty() ? kPharmacyTitle : own;
}

}  // namespace

PharmacyMedicinesPage::PharmacyMedicinesPage(const AppUser& user, QWidget* parent)
    : QWidget(parent), _user(user) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    column->addWidget(new PageHeader(pharmacyTitle(), kPharmacySubtitle, {}, "local_pharmacy"));
    auto* tabFrame = new SurfaceBox;
    auto* tabRow = new QHBoxLayout(tabFrame);
    tabRow->setContentsMargins(6, 0, 6, 0);
    _tabs = new QTabBar;
    _tabs->setExpanding(false);
    _tabs->setUsesScrollButtons(true);
    _tabs->setDrawBase(false);
    // The order of the titles fixes the index that showTab() switches on: kTabBatches is third, so
    // index 2 builds a BatchesTab.
    for (const QString& title : {kTabOverview, kTabCards, kTabBatches, kTabAlerts, kTabReport})
        _tabs->addTab(title);
    tabRow->addWidget(_tabs);
    tabFrame->setFixedHeight(40);
    column->addWidget(tabFrame);
    _holder = new QVBoxLayout;
    _holder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(_holder, 1);
    // Connected only after the tabs are added, because adding the first one already emits
    // currentChanged(0), which would call showTab() before _holder is created. That signal is
    // missed here, so the first tab is built by the direct call.
    connect(_tabs, &QTabBar::currentChanged, this, &PharmacyMedicinesPage::showTab);
    showTab(0);
}

// Keeps one tab in the layout at a time. The old one is taken out and deleted later, and the new
// one is built from scratch, so returning to the overview or alerts loads the data again, and
// returning to the report shows its initial text.
void PharmacyMedicinesPage::showTab(int index) {
    if (_current) {
        _holder->removeWidget(_current);
        _current->deleteLater();
    }
    switch (index) {
        case 1:
            _current = new MedicineCardsTab(_user);
            break;
        case 2:
            _current = new BatchesTab(_user);
            break;
        case 3:
            _current = new PharmacyAlertsTab;
            break;
        case 4:
            _current = new PharmacyReportTab;
            break;
        default:
            _current = new PharmacyOverviewTab;
            break;
    }
    // The tabs are created without a parent; adding them to the layout makes them children of this
    // page, which then owns them.
    _holder->addWidget(_current);
}

PharmacyOverviewTab::PharmacyOverviewTab(QWidget* parent) : QWidget(parent) {
    _column = spinnerOverScroll(this, 10, &_spinner, &_scroll);
    reload();
}

void PharmacyOverviewTab::reload() {
    // Set before the load starts: were the last callback to run within this call, setting the flag
    // afterwards would leave it true.
    _loading = true;
    loadNewestPharmacyData(
        this, [this](auto show, auto fail) { _logic.reload(std::move(show), std::move(fail)); },
        [this](const PharmacyOverviewData& overview) { showData(overview); },
        [this] {
            _loading = false;
            _spinner->hide();
            emit loaded();
        });
}

void PharmacyOverviewTab::showData(const PharmacyOverviewData& overview) {
    clearLayout(_column);
    auto* tiles = new QWidget;
    auto* flow = new FlowLayout(tiles, 10, 10);
    for (const PharmacyTile& tile : PharmacyOverviewLogic::tiles(overview.summary)) {
        auto* card = new WexaCard;
        card->setFixedWidth(205);
        auto* row = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->addWidget(new PyMuted(tile.label));
        QLabel* value = figureLabel(tile.value);
        value->setFont(headingFont(value->font()));
        value->setObjectName(QStringLiteral("tileValue"));
        texts->addWidget(value);
        row->addLayout(texts, 1);
        row->addWidget(iconLabel(tile.icon, tile.colour, 26), 0, Qt::AlignTop);
        card->body()->addLayout(row);
        flow->addWidget(card);
    }
    _column->addWidget(tiles);
    _column->addWidget(
        sectionCard(kSectionExpiring, PharmacyOverviewLogic::expiringLines(overview.expiring)));
    _column->addWidget(
        sectionCard(kSectionShortages, PharmacyOverviewLogic::shortageLines(overview.shortages)));
    // The stretch keeps the cards at the top when they are shorter than the scroll area.
    // clearLayout() removes it with the rest, so repeated loads do not pile up stretches.
    _column->addStretch(1);
    _scroll->show();
}

PharmacyAlertsTab::PharmacyAlertsTab(QWidget* parent) : QWidget(parent) {
    _column = spinnerOverScroll(this, 8, &_spinner, &_scroll);
    reload();
}

void PharmacyAlertsTab::reload() {
    _loading = true;
    loadNewestPharmacyData(
        this, [this](auto show, auto fail) { _logic.reload(std::move(show), std::move(fail)); },
        [this](const PharmacyAlertsData& alerts) { showData(alerts); },
        [this] {
            _loading = false;
            _spinner->hide();
            emit loaded();
        });
}

namespace {

// One alert: an icon, a title over a subtitle, and the emphasised end.
WexaCard* alertCard(const QString& icon, const QString& colour, const QString& title,
                    const QString& subtitle, const QString& trailing, bool trailingColoured) {
    auto* card = new WexaCard(nullptr, {10, 8, 10, 8});
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(iconLabel(icon, colour), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = new QLabel(mixedText(title));
    titleLabel->setWordWrap(true);
    texts->addWidget(titleLabel);
    texts->addWidget(new PyMuted(subtitle));
    row->addLayout(texts, 1);
    auto* end = new QLabel(mixedText(trailing));
    QFont font = end->font();
    font.setBold(true);
    end->setFont(font);
    // Expiry cards pass true, so their end text repeats the icon's colour; low-stock cards pass
    // false and keep the normal text colour beside an icon of fixed colour.
    if (trailingColoured)
        end->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    row->addWidget(end, 0, Qt::AlignVCenter);
    card->body()->addLayout(row);
    return card;
}

}  // namespace

void PharmacyAlertsTab::showData(const PharmacyAlertsData& alerts) {
    clearLayout(_column);
    _column->addWidget(heading(kHeadingExpiry));
    for (const Row& row : alerts.expiry) {
        const ExpiryAlertCard card = PharmacyAlertsLogic::expiryCard(row);
        _column->addWidget(
            alertCard(card.icon, card.colour, card.title, card.subtitle, card.trailing, true));
    }
    _column->addWidget(heading(kColReorder));
    for (const Row& row : alerts.lowStock) {
        const LowStockAlertCard card = PharmacyAlertsLogic::lowStockCard(row);
        _column->addWidget(
            alertCard("shopping_cart", "#D97706", card.title, card.subtitle, card.trailing, false));
    }
    // The headings stand even over an empty list; the note appears only when both lists are empty.
    // With two expiry rows and no low stock, the kColReorder heading has nothing beneath it and no
    // note follows.
    if (alerts.expiry.isEmpty() && alerts.lowStock.isEmpty()) {
        auto* none = new QLabel(kNoAlerts);
        none->setAlignment(Qt::AlignCenter);
        _column->addWidget(none);
    }
    _column->addStretch(1);
    _scroll->show();
}

PharmacyReportTab::PharmacyReportTab(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* card = new WexaCard;
    auto* top = new QHBoxLayout;
    top->addWidget(iconLabel("insights", "#7C3AED", 26));
    top->addWidget(heading(PharmacyAlertsLogic::ownTitle(kReportCardTitle, boundName())), 1);
    _analyze = new BusyButton(kAnalyze);
    clickOnEnter(_analyze);
    top->addWidget(_analyze);
    card->body()->addLayout(top);
    auto* note = new PyMuted(kReportNote);
    note->setWordWrap(true);
    card->body()->addWidget(note);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    card->body()->addWidget(divider);
    _report = new QPlainTextEdit(kReportInitial);
    _report->setReadOnly(true);
    _report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    card->body()->addWidget(_report, 1);
    column->addWidget(card, 1);
    connect(_analyze, &QPushButton::clicked, this, &PharmacyReportTab::analyze);
}

// Runs one report at a time: a click while the button is busy is dropped. Both callbacks release
// the button and emit analyzed(), so a listener hears of success and failure alike.
void PharmacyReportTab::analyze() {
    if (_analyze->isBusy())
        return;
    _analyze->setBusy(true);
    _logic.writeReport(
        boundName(),
        [this](const QString& report) {
            _analyze->setBusy(false);
            _report->setPlainText(mixedText(report));
            // The spacing comes after setPlainText(), because that call replaces the document's
            // text and its blocks. Selecting the whole document applies 165 percent to each
            // paragraph, so a line of 20 pixels takes 33, and merging leaves the other block
            // properties as they are.
            QTextCursor cursor(_report->document());
            cursor.select(QTextCursor::Document);
            QTextBlockFormat spacing;
            spacing.setLineHeight(165, QTextBlockFormat::ProportionalHeight);
            cursor.mergeBlockFormat(spacing);
            emit analyzed();
        },
        [this](const QString& failure) {
            _analyze->setBusy(false);
            // The box is left untouched, so an earlier report stays in place when a new one fails.
            TransientNotice::show(this, kLoadFailedPrefix + failure);
            emit analyzed();
        });
}

// Returns what the box shows: kReportInitial until the first report arrives, then the report as
// passed through mixedText().
QString PharmacyReportTab::reportText() const {
    return _report->toPlainText();
}

}  // namespace wexa
