#include "screens/shell/main_shell.h"
#include "support/mixed_text.h"

#include "screens/shell/shell_texts.h"
#include "ui/app_theme.h"
#include "ui/bottom_sheet.h"
#include "ui/elided_label.h"
#include "ui/icons.h"
#include "ui/key_conventions.h"
#include "ui/keyboard_focus.h"
#include "ui/page_header.h"
#include "ui/py_muted.h"
#include "ui/surface_box.h"
#include "ui/transient_notice.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"
#include "ui/wexa_page_viewport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace wexa {
namespace {

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout())
            clearLayout(inner);
        delete item;
    }
}

// Beside each side button's own tip: the key that leads to the panel.
QString sidePanelKeyHint() {
    return QStringLiteral("  (%1)").arg(
        QKeySequence(MainShell::kSidePanelKey).toString(QKeySequence::NativeText));
}

QPushButton* iconButton(const QString& icon, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setProperty("icon_name", icon);
    onThemeChange(button, [button, icon] {
        button->setIcon(MaterialIcon::icon(icon, button->palette().color(QPalette::ButtonText)));
    });
    return button;
}

// The application's logo, or a store icon when the image cannot be loaded.
QLabel* brandLogo(int height, int fallbackSize, QWidget* parent) {
    auto* logo = new QLabel(parent);
    logo->setAlignment(Qt::AlignCenter);
    const QPixmap image(QStringLiteral(":/assets/images/logo.png"));
    if (!image.isNull()) {
        logo->setPixmap(image.scaledToHeight(height, Qt::SmoothTransformation));
        return logo;
    }
    onThemeChange(logo, [logo, fallbackSize] {
        logo->setPixmap(MaterialIcon::pixmap("store", AppTheme::primary(logo), fallbackSize));
    });
    return logo;
}

// Height of a side button: the vendor's thirteen pages and the sign-out fit
// the panel of a 720-high window.
constexpr int kSideButtonHeight = 30;

// The arrow that points to the start edge: right in a right-to-left layout.
QString backArrow(const QWidget* at) {
    return at->isRightToLeft() ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back");
}

QWidget* notYetAvailablePage(const PageItem& item) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(new PageHeader(item.title, shell_text::kNotYetAvailable, {}, item.icon));
    column->addStretch();
    return page;
}

}  // namespace

MainShell::MainShell(const AppUser& user, std::function<void()> onLogout,
                     QHash<QString, ShellPageBuilder> builders, QWidget* parent)
    : QWidget(parent),
      _state(user),
      _onLogout(std::move(onLogout)),
      _builders(std::move(builders)) {
    chooseBranch = [this](QWidget* anchor) { return askBranch(anchor); };
    if (_state.allowed().isEmpty()) {
        buildNoPermission(_onLogout);
        return;
    }
    _root = new QHBoxLayout(this);
    buildSidePanelFrame();
    buildPageColumn();
    buildDrawer();
    installShellKeys();
    relayout();
    // Both loads run after the first paint; the page waits for the branch,
    // so it is built once with the branch it works in.
    QTimer::singleShot(0, this, [this] {
        _state.loadContext();
        refresh();
    });
    QTimer::singleShot(0, this, [this] {
        _state.loadBranches();
        refresh();
    });
}

// The side panel: its buttons in a column that scrolls when it does not
// fit the window's height.
void MainShell::buildSidePanelFrame() {
    _side = new SurfaceBox(this);
    // The panel's contents scroll when they do not fit its height; the
    // scroll area itself is no Tab stop, its buttons are.
    auto* sideScroll = new QScrollArea(_side);
    _sideScroll = sideScroll;
    sideScroll->setFocusPolicy(Qt::NoFocus);
    sideScroll->setWidgetResizable(true);
    sideScroll->setFrameShape(QFrame::NoFrame);
    sideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* sideContent = new QWidget(sideScroll);
    _sideColumn = new QVBoxLayout(sideContent);
    sideScroll->setWidget(sideContent);
    auto* sideOuter = new QVBoxLayout(_side);
    sideOuter->setContentsMargins(0, 0, 0, 0);
    sideOuter->addWidget(sideScroll);
    _root->addWidget(_side);
}

// The header bar over the page's column.
void MainShell::buildPageColumn() {
    auto* column = new QVBoxLayout;
    column->setSpacing(5);
    _header = new SurfaceBox(this);
    _header->setFixedHeight(50);
    // The bar takes the column's width and asks for none: a desktop bar's
    // wants held a window narrowed in one step at their width, before the
    // shell could change to its narrow bar.
    _header->setSizePolicy(QSizePolicy::Ignored, _header->sizePolicy().verticalPolicy());
    _headerRow = new QHBoxLayout(_header);
    _headerRow->setContentsMargins(8, 4, 8, 4);
    column->addWidget(_header);
    _pageColumn = new QVBoxLayout;
    column->addLayout(_pageColumn, 1);
    _root->addLayout(column, 1);
    _root->setSpacing(8);
}

void MainShell::buildDrawer() {
    // The open drawer dims the shell behind it; Escape, a click outside it
    // and the back keys close it.
    _scrim = new QWidget(this);
    _scrim->setObjectName(QStringLiteral("drawerScrim"));
    _scrim->setAttribute(Qt::WA_StyledBackground, true);
    _scrim->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 110);"));
    _scrim->installEventFilter(this);
    _scrim->hide();
    _drawer = new SurfaceBox(this);
    _drawerColumn = new QVBoxLayout(_drawer);
    _drawer->hide();
    // Escape belongs to the open page (the counter's scan field, a form's
    // cancel) except while the drawer covers it: an enabled shortcut takes
    // the key before the page sees it, so it is enabled only then.
    _drawerEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    _drawerEscape->setContext(Qt::WidgetWithChildrenShortcut);
    _drawerEscape->setEnabled(false);
    connect(_drawerEscape, &QShortcut::activated, this, [this] {
        if (drawerOpen())
            closeDrawer();
    });
}

// The side panel's key, the page keeping the keyboard and the back keys.
void MainShell::installShellKeys() {
    auto* toPanel = new QShortcut(QKeySequence(kSidePanelKey), this);
    // Anywhere in the window, also where nothing has the keys yet.
    toPanel->setContext(Qt::WindowShortcut);
    connect(toPanel, &QShortcut::activated, this, &MainShell::focusSidePanel);
    // The page keeps the keyboard when what had it goes (a tab changed, a
    // form saved, a dialog closed).
    keepFocusInPage(this, [this] { return _page.data(); });
    // The phone's system back: the Back key and Alt+Left, as browsers have it.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Back), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
        auto* back = new QShortcut(keys, this);
        back->setContext(Qt::WidgetWithChildrenShortcut);
        connect(back, &QShortcut::activated, this, [this] {
            if (_layout.widthClass == ShellWidthClass::Phone)
                handlePhoneSystemBack();
        });
    }
}

void MainShell::buildNoPermission(const std::function<void()>& onLogout) {
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    auto* text = new QLabel(shell_text::kNoPermissions, this);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addSpacing(12);
    _signOut = new QPushButton(shell_text::kSignOut, this);
    connect(_signOut, &QPushButton::clicked, this, [onLogout] { onLogout(); });
    column->addWidget(_signOut, 0, Qt::AlignCenter);
    column->addStretch();
}

bool MainShell::drawerOpen() const {
    return _drawer != nullptr && _drawer->isVisible();
}

void MainShell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (_root == nullptr)
        return;
    const ShellLayout next = MainShellLogic::layoutFor(width(), _collapsed);
    if (!_laidOut || next.widthClass != _layout.widthClass || next.margin != _layout.margin)
        relayout();
    if (drawerOpen()) {
        _scrim->setGeometry(rect());
        _drawer->setGeometry(0, 0, _layout.drawerWidth, height());
    }
}

bool MainShell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _scrim && event->type() == QEvent::MouseButtonPress) {
        closeDrawer();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            const auto indexIn = [watched](const QList<QPointer<QPushButton>>& buttons) {
                for (int i = 0; i < buttons.size(); ++i) {
                    if (buttons[i].data() == watched)
                        return i;
                }
                return -1;
            };
            const bool inDrawer = indexIn(_drawerOrder) >= 0;
            const auto& order = inDrawer ? _drawerOrder : _panelOrder;
            const int at = indexIn(order);
            const int step = key->key() == Qt::Key_Down ? 1 : -1;
            for (int next = at + step; at >= 0 && next >= 0 && next < order.size(); next += step) {
                QPushButton* button = order[next];
                if (button != nullptr && button->isVisible() && button->isEnabled()) {
                    button->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainShell::relayout() {
    _layout = MainShellLogic::layoutFor(width(), _collapsed);
    _laidOut = isVisible() || width() > 0;
    const bool phone = _layout.widthClass == ShellWidthClass::Phone;
    if (phone)
        _root->setContentsMargins(3, 0, 3, 4);
    else
        _root->setContentsMargins(_layout.margin, _layout.margin, _layout.margin, _layout.margin);
    _side->setVisible(!phone);
    if (!phone)
        _side->setFixedWidth(_layout.sidePanelWidth);
    if (!phone && drawerOpen())
        closeDrawer();
    refresh();
}

void MainShell::refresh() {
    if (_root == nullptr)
        return;
    const bool phone = _layout.widthClass == ShellWidthClass::Phone;
    if (!phone)
        rebuildSidePanel(_sideColumn, _layout.sidePanelWidth <= 68, false);
    rebuildHeader();
    ensurePage();
}

// The business, its branch and the user signed in, over the page buttons.
void MainShell::addBrandCard(QVBoxLayout* into, QWidget* owner, bool drawerForm) {
    auto* brand = new WexaCard(owner, {8, 6, 8, 6});
    QVBoxLayout* brandColumn = brand->body();
    brandColumn->setSpacing(1);
    brandColumn->addWidget(brandLogo(52, 34, brand));
    if (!drawerForm) {
        auto* name = new QLabel(MainShellLogic::businessName(), brand);
        name->setAlignment(Qt::AlignCenter);
        name->setWordWrap(true);
        QFont bold = name->font();
        bold.setWeight(QFont::ExtraBold);
        name->setFont(bold);
        brandColumn->addWidget(name);
        if (!_state.branchLabel().isEmpty()) {
            auto* branch = new QLabel(_state.branchLabel(), brand);
            branch->setAlignment(Qt::AlignCenter);
            brandColumn->addWidget(branch);
        }
    }
    brandColumn->addWidget(new PyMuted(shell_text::kCurrentUser, brand, Qt::AlignCenter));
    auto* userName = new QLabel(_state.user().displayName(), brand);
    userName->setAlignment(Qt::AlignCenter);
    brandColumn->addWidget(userName);
    into->addWidget(brand);
}

// One button a page the user may open; the open page's is checked.
void MainShell::addPageButtons(QVBoxLayout* into, QWidget* owner, bool compact, bool drawerForm,
                               const std::function<void(QPushButton*)>& walked) {
    const QList<PageItem>& allowed = _state.allowed();
    for (int i = 0; i < allowed.size(); ++i) {
        auto* button = iconButton(allowed[i].icon, compact ? QString() : allowed[i].title, owner);
        button->setToolTip(allowed[i].title + sidePanelKeyHint());
        button->setCheckable(true);
        button->setChecked(i == _state.openPage());
        // The open page's button is filled in the primary colour, the others plain.
        button->setProperty("variant", i == _state.openPage() ? "navOpen" : "nav");
        button->setFixedHeight(kSideButtonHeight);
        walked(button);
        connect(button, &QPushButton::clicked, this, [this, i, drawerForm, button] {
            // Pressed again, the open page's button keeps its highlight.
            if (i == _state.openPage())
                button->setChecked(true);
            if (drawerForm)
                closeDrawer();
            openPage(i);
        });
        into->addWidget(button);
        if (!drawerForm)
            _sideButtons.append(button);
    }
}

void MainShell::rebuildSidePanel(QVBoxLayout* into, bool compact, bool drawerForm) {
    // A keyboard user keeps their place: the focus returns to the button at
    // the same position once the panel is built anew.
    int focused = -1;
    for (int i = 0; i < _sideButtons.size() && !drawerForm; ++i) {
        if (_sideButtons[i]->hasFocus())
            focused = i;
    }
    clearLayout(into);
    if (!drawerForm)
        _sideButtons.clear();
    auto& order = drawerForm ? _drawerOrder : _panelOrder;
    order.clear();
    const auto walked = [this, &order](QPushButton* button) {
        order.append(button);
        button->installEventFilter(this);
    };
    // Compact enough that the thirteen pages of the vendor and the sign-out
    // fit a 720-high window without scrolling.
    into->setContentsMargins(6, 6, 6, 6);
    into->setSpacing(2);
    if (_layout.collapseToggle && !drawerForm) {
        auto* toggle = iconButton(_collapsed ? "menu" : "menu_open", {}, _side);
        toggle->setFixedSize(38, 38);
        walked(toggle);
        connect(toggle, &QPushButton::clicked, this, [this] {
            _collapsed = !_collapsed;
            relayout();
            // The toggle is made anew in its other form: the keyboard goes
            // back to the page rather than to the next control of the window.
            focusOpenPage();
        });
        into->addWidget(toggle);
    }
    QWidget* owner = drawerForm ? _drawer : _side;
    if (compact)
        into->addWidget(brandLogo(38, 38, owner));
    if (!compact)
        addBrandCard(into, owner, drawerForm);
    into->addSpacing(6);
    addPageButtons(into, owner, compact, drawerForm, walked);
    into->addSpacing(8);
    auto* signOut = iconButton("logout", compact ? QString() : shell_text::kSignOut, owner);
    signOut->setProperty("variant", "nav");
    signOut->setFixedHeight(kSideButtonHeight);
    walked(signOut);
    signOut->setToolTip(shell_text::kSignOut + sidePanelKeyHint());
    connect(signOut, &QPushButton::clicked, this, [this] { _onLogout(); });
    into->addWidget(signOut);
    into->addStretch();
    _signOut = signOut;
    // A layout shows what is added to it only on the event loop's next pass,
    // and a control not yet shown cannot take the keys: the panel is shown
    // at once, so its buttons take them as soon as they exist (the place
    // kept here, F9 or Tab right after a page opens).
    for (int i = 0; i < into->count(); ++i) {
        if (QWidget* widget = into->itemAt(i)->widget())
            widget->show();
    }
    if (focused >= 0 && focused < _sideButtons.size())
        _sideButtons[focused]->setFocus(Qt::OtherFocusReason);
}

void MainShell::rebuildHeader() {
    clearLayout(_headerRow);
    _back = nullptr;
    _branchChip = nullptr;
    const PageItem* item = _state.openItem();
    const bool phone = _layout.widthClass == ShellWidthClass::Phone;
    const bool desktop = _layout.widthClass == ShellWidthClass::Desktop;
    // The phone bar's two lines take its whole height, and it grows to fit
    // them rather than cut the title.
    _headerRow->setContentsMargins(8, phone ? 0 : 4, 8, phone ? 0 : 4);
    if (phone) {
        _header->setMinimumHeight(50);
        _header->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        _header->setFixedHeight(50);
    }
    if (phone) {
        auto* titles = new QVBoxLayout;
        titles->setSpacing(0);
        titles->addWidget(new QLabel(item->title, _header));
        if (!_state.subContext().isEmpty())
            titles->addWidget(new PyMuted(_state.subContext(), _header));
        _headerRow->addLayout(titles, 1);
        if (_state.canSwitchBranch()) {
            auto* branch = iconButton("store", {}, _header);
            branch->setToolTip(shell_text::kChangeBranch);
            connect(branch, &QPushButton::clicked, this,
                    [this] { switchBranch(chooseBranch(this)); });
            _headerRow->addWidget(branch);
        }
        if (!_state.history().isEmpty() || _state.openPage() != 0) {
            _back = iconButton(backArrow(_header), {}, _header);
            _back->setToolTip(shell_text::kBack);
            connect(_back, &QPushButton::clicked, this, [this] {
                if (_state.goBackOrHome())
                    refresh();
            });
            _headerRow->addWidget(_back);
        }
        auto* menu = iconButton("menu", {}, _header);
        menu->setToolTip(shell_text::kMenu);
        connect(menu, &QPushButton::clicked, this, &MainShell::openDrawer);
        _headerRow->addWidget(menu);
        return;
    }
    _back = iconButton(backArrow(_header), desktop ? shell_text::kBack : QString(), _header);
    _back->setToolTip(shell_text::kBack);
    _back->setEnabled(!_state.history().isEmpty());
    _back->setProperty("variant", "outlined");
    connect(_back, &QPushButton::clicked, this, &MainShell::goBack);
    _headerRow->addWidget(_back);
    _headerRow->addStretch();
    if (!_state.branchLabel().isEmpty()) {
        auto* chip = iconButton("store", _state.branchLabel(), _header);
        chip->setProperty("variant", "outlined");
        chip->setMaximumWidth(desktop ? 220 : 145);
        if (_state.canSwitchBranch()) {
            chip->setText(_state.branchLabel() + QStringLiteral(" ▾"));
            connect(chip, &QPushButton::clicked, this,
                    [this] { switchBranch(chooseBranch(this)); });
        }
        _branchChip = chip;
        _headerRow->addWidget(chip);
    }
    if (desktop && !_state.contextLabel().trimmed().isEmpty()) {
        // One line in the bar's fixed height: where the room is short it is
        // cut at its end and whole in its tooltip, never wrapped out of view.
        auto* context = new ElidedLabel(mixedText(_state.contextLabel()), _header);
        context->setObjectName(QStringLiteral("shellContext"));
        context->setProperty("role", QStringLiteral("muted"));
        setFontSize(context, 11.5, 600);
        _headerRow->addWidget(context);
        _headerRow->addSpacing(12);
    }
    auto* title = new QLabel(item->title, _header);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    _headerRow->addWidget(title);
}

void MainShell::ensurePage() {
    if (!_state.branchesLoaded())
        return;
    const int minHeight = MainShellLogic::pageMinWorkingHeight(_state.openItem()->id, width());
    const QString key = _state.pageKey();
    if (key != _pageKey || _page.isNull()) {
        _pageKey = key;
        const PageItem& item = *_state.openItem();
        auto builder = _builders.find(item.id);
        QWidget* page =
            builder != _builders.end() ? (*builder)(_state.user()) : notYetAvailablePage(item);
        ++_pagesBuilt;
        delete _viewport;
        _page = page;
        // The first page of the session takes the keys, as every page
        // opened later does.
        if (_pagesBuilt == 1)
            focusOpenPage();
    } else if (_viewport && _viewport->property("minHeight").toInt() == minHeight) {
        return;
    } else if (_viewport) {
        _viewport->takeWidget();
        delete _viewport;
    }
    _viewport = new WexaPageViewport(_page, minHeight, this);
    _viewport->setProperty("minHeight", minHeight);
    _pageColumn->addWidget(_viewport);
}

void MainShell::openPage(int position) {
    if (_state.open(position))
        refresh();
    focusOpenPage();
}

void MainShell::focusOpenPage() {
    // Once the page is on screen: its side button is gone with the panel
    // built anew, and a scan must land in the page's working field.
    QTimer::singleShot(0, this, [this] {
        // A page without a control to take them leaves the keys on its
        // side button rather than nowhere.
        if (_page != nullptr && _page->isVisible() && !focusWorkingField(_page))
            focusSidePanel();
    });
}

void MainShell::focusSidePanel() {
    if (_layout.widthClass == ShellWidthClass::Phone) {
        openDrawer();
        return;
    }
    if (QPushButton* open = _sideButtons.value(_state.openPage()))
        open->setFocus(Qt::ShortcutFocusReason);
}

void MainShell::goBack() {
    if (_state.goBack())
        refresh();
}

void MainShell::handlePhoneSystemBack() {
    if (drawerOpen()) {
        closeDrawer();
        return;
    }
    if (_state.goBackOrHome())
        refresh();
}

void MainShell::openDrawer() {
    rebuildSidePanel(_drawerColumn, false, true);
    _scrim->setGeometry(rect());
    _scrim->raise();
    _scrim->show();
    _drawer->setGeometry(0, 0, _layout.drawerWidth, height());
    _drawer->raise();
    _drawer->show();
    _drawerEscape->setEnabled(true);
    // The keyboard follows into the drawer, to the open page's button.
    const QList<QPushButton*> buttons = _drawer->findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (button->isChecked()) {
            button->setFocus(Qt::PopupFocusReason);
            return;
        }
    }
    if (!buttons.isEmpty())
        buttons.first()->setFocus(Qt::PopupFocusReason);
}

void MainShell::closeDrawer() {
    if (_drawer == nullptr)
        return;
    const bool hadFocus = _drawer->isAncestorOf(QApplication::focusWidget());
    _drawer->hide();
    _scrim->hide();
    _drawerEscape->setEnabled(false);
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

void MainShell::setSidePanelCollapsed(bool collapsed) {
    if (collapsed == _collapsed)
        return;
    _collapsed = collapsed;
    relayout();
}

void MainShell::switchBranch(const QString& branchId) {
    const QString previous = _state.branchId();
    if (!_state.selectBranch(branchId))
        return;
    refresh();
    if (previous != _state.branchId())
        TransientNotice::show(this, shell_text::kCurrentBranch.arg(_state.branchLabel()));
}

QString MainShell::askBranch(QWidget* anchor) {
    BottomSheet sheet(anchor);
    auto* heading = new QLabel(QStringLiteral("<b>%1</b><br>%2")
                                   .arg(shell_text::kChooseBranch, shell_text::kChooseBranchHint),
                               &sheet);
    sheet.content()->addWidget(heading);
    QString chosen;
    for (const PharmacyBranchBinding& branch : _state.branches()) {
        auto* tile =
            new QRadioButton(mixedText(branch.name + "  " + isolatedRun(branch.branchKey)), &sheet);
        tile->setChecked(branch.id == _state.branchId());
        connect(tile, &QRadioButton::clicked, &sheet, [&sheet, &chosen, id = branch.id] {
            chosen = id;
            sheet.accept();
        });
        sheet.content()->addWidget(tile);
    }
    sheet.exec();
    return chosen;
}

}  // namespace wexa
