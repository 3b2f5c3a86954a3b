/*
 * Draws a hub: a strip of section buttons over a stack of pages. A click goes through
 * selectSection(), which stores the choice in _logic, checks the matching button and lets
 * showSection() bring up the page; pages are built at the first visit and kept by section key. The
 * buttons are made from the sections allowed at that time, and their index is used as the position
 * in the allowed list. Theme, font, palette and width changes lead back to styleButtons(), which
 * redraws icons and sheets.
 */
#include "screens/accounting/hub_page.h"

#include "screens/accounting/accounting_texts.h"
#include "ui/app_theme.h"
#include "ui/flow_layout.h"
#include "ui/icons.h"
#include "ui/page_header.h"
#include "ui/py_action_wrap.h"
#include "ui/py_muted.h"
#include "ui/responsive.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace wexa {

namespace {

using namespace accounting_text;

// A section whose screen is not part of this version: its title and a line saying so.
QWidget* unavailableSection(const HubSection& section) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addStretch();
    auto* title = new QLabel(section.title);
    QFont bold = title->font();
    bold.setBold(true);
    // A font set in pixels reports a point size of -1, so whichever size is in use is scaled: 10
    // points become 12, 15 pixels become 18. The pixel size is multiplied before it is divided, as
    // 6 / 5 alone is 1.
    if (bold.pointSizeF() > 0) {
        bold.setPointSizeF(bold.pointSizeF() * 1.2);
    } else {
        bold.setPixelSize(bold.pixelSize() * 6 / 5);
    }
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addWidget(new PyMuted(kNotYetAvailable, page, Qt::AlignCenter));
    column->addStretch();
    return page;
}

// Effect and animation are children of the page, so they go with it if it is destroyed midway.
void crossFadeIn(QWidget* page) {
    auto* effect = new QGraphicsOpacityEffect(page);
    page->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", page);
    fade->setDuration(140);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // Removing the effect deletes it and lets the page paint directly again.
    QObject::connect(fade, &QPropertyAnimation::finished, page,
                     [page] { page->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

HubPage::HubPage(const AppUser& user, HubLogic logic, HubScreens screens, const QString& title,
                 const QString& subtitle, const QString& icon, QWidget* parent)
    : QWidget(parent),
      _user(user),
      _logic(std::move(logic)),
      _screens(std::move(screens)),
      _title(title),
      _subtitle(subtitle),
      _icon(icon) {
    rebuild();
}

QWidget* HubPage::currentScreen() const {
    return _pages.value(_currentKey);
}

// Expects a hub without a layout, since a widget does not take a second one. With no allowed
// section it stops at a text and makes neither strip nor stack.
void HubPage::rebuild() {
    const QList<HubSection> allowed = _logic.allowedSections(_user);
    if (allowed.isEmpty()) {
        auto* column = new QVBoxLayout(this);
        auto* text = new QLabel(kNoFinancePermissions);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        return;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(new PageHeader(_title, _subtitle, {}, _icon));

    // The buttons wrap onto a second row rather than hide past the edge.
    _strip = new PyActionWrap(nullptr, FlowLayout::RunAlignment::Start, 10, 8);
    for (int i = 0; i < allowed.size(); ++i) {
        auto* button = new QPushButton;
        button->setText(allowed[i].title);
        button->setToolTip(allowed[i].subtitle);
        // Kept on the button because styleButtons() draws the icon anew in another colour.
        button->setProperty("sectionIcon", allowed[i].icon);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QPushButton::clicked, this, [this, i] { selectSection(i); });
        _strip->addWidget(button);
        _buttons.append(button);
    }
    column->addWidget(_strip);
    onThemeChange(this, [this] { styleButtons(); });

    _content = new QStackedWidget;
    _content->setFrameShape(QFrame::StyledPanel);
    column->addWidget(_content, 1);
    selectSection(_logic.selectedIndex(_user));
}

void HubPage::selectSection(int index) {
    _logic.select(index);
    const QList<HubSection> allowed = _logic.allowedSections(_user);
    if (allowed.isEmpty()) {
        return;
    }
    const int selected = _logic.selectedIndex(_user);
    for (int i = 0; i < _buttons.size(); ++i) {
        // A checkable button toggles itself when clicked, so a click on the open section unchecks
        // it; this loop sets it back.
        _buttons[i]->setChecked(i == selected);
    }
    styleButtons();
    showSection(allowed[selected]);
}

// An unknown or forbidden key gives null and leaves the open section as it is.
QWidget* HubPage::selectSectionByKey(const QString& key) {
    const QList<HubSection> allowed = _logic.allowedSections(_user);
    for (int i = 0; i < allowed.size(); ++i) {
        if (allowed[i].key == key) {
            selectSection(i);
            return currentScreen();
        }
    }
    return nullptr;
}

void HubPage::showSection(const HubSection& section) {
    if (section.key == _currentKey) {
        return;
    }
    // Asked before pageFor(), which adds a missing page and would make a first visit look like a
    // return. A newly built page is not reopened.
    const bool revisit = _pages.contains(section.key);
    QWidget* page = pageFor(section);
    _currentKey = section.key;
    _content->setCurrentWidget(page);
    if (revisit) {
        const SectionScreen screen = _screens.sections.value(section.key);
        if (screen.reopen) {
            screen.reopen(page);
        }
    }
    crossFadeIn(page);
}

QWidget* HubPage::pageFor(const HubSection& section) {
    if (QWidget* kept = _pages.value(section.key)) {
        return kept;
    }
    const SectionScreen screen = _screens.sections.value(section.key);
    // A key without an entry yields a default SectionScreen, and the placeholder page made when
    // build is unset is kept like a real one.
    QWidget* page = screen.build ? screen.build() : unavailableSection(section);
    page->setObjectName(section.key);
    _content->addWidget(page);
    _pages.insert(section.key, page);
    return page;
}

// Border and padding add up to the same size with and without focus: 7 + 1 and 6 + 2 above, 12 + 1
// and 11 + 2 at the side; when compact, 4 + 1 and 3 + 2, 8 + 1 and 7 + 2.
void HubPage::styleButtons() {
    const ThemePalette palette = AppTheme::isDarkAt(this) ? AppTheme::dark() : AppTheme::light();
    const int iconSize = _compact ? 16 : 20;
    // The ordinary text colour of the theme in force where the hub is drawn.
    const QColor plainInk = this->palette().color(QPalette::WindowText);
    QColor tint = palette.primary;
    // The HexArgb form used in the sheet keeps this 12 percent opacity, while the default colour
    // name would drop it.
    tint.setAlphaF(0.12);
    // Both looks in the sheet, so the button shows its state however it
    // changes, not only when the hub restyles it.
    const QString sheet =
        QStringLiteral(
            "QPushButton { color: %1; background: transparent; border: 1px solid %2; "
            "border-radius: 8px; padding: %3px %4px; }"
            "QPushButton:checked { color: %5; background: %6; border: 1px solid %5; }"
            // The focus ring's wider border comes out of the padding, so a
            // focused button keeps the size its label was laid out for.
            "QPushButton:focus { border: 2px solid %5; padding: %7px %8px; }")
            .arg(plainInk.name(QColor::HexArgb), palette.border.name(QColor::HexArgb))
            .arg(_compact ? 4 : 7)
            .arg(_compact ? 8 : 12)
            .arg(palette.primary.name(QColor::HexArgb), tint.name(QColor::HexArgb))
            .arg(_compact ? 3 : 6)
            .arg(_compact ? 7 : 11);
    for (QPushButton* button : std::as_const(_buttons)) {
        // The sheet does not recolour a finished icon, so its ink follows the checked state here,
        // which is why selectSection() checks the buttons first.
        const QColor ink = button->isChecked() ? palette.primary : plainInk;
        button->setIcon(
            MaterialIcon::icon(button->property("sectionIcon").toString(), ink, iconSize));
        button->setIconSize(QSize(iconSize, iconSize));
        button->setStyleSheet(sheet);
        // The sheet changes the button's size; its place in the strip must
        // follow, or its start is cut until the strip is laid out again.
        button->ensurePolished();
        button->updateGeometry();
    }
    // The strip is not made when no section is allowed, yet palette and resize events still lead
    // here.
    if (_strip) {
        _strip->setSpacings(_compact ? 6 : 10, _compact ? 6 : 8);
        _strip->flow()->invalidate();
        _strip->updateGeometry();
    }
}

void HubPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::FontChange) {
        styleButtons();
    }
}

void HubPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool compact = WexaResponsive::isPhoneWidth(width());
    // Restyles when the phone limit is crossed rather than at each step of a drag.
    if (compact != _compact) {
        _compact = compact;
        styleButtons();
    }
}

}  // namespace wexa
