/*
 * Lays out the sign-in card and keeps it in step with LoginLogic. User actions go to the logic
 * through the connections made in connectFields(); the logic answers with changed(), and sync()
 * copies its state back into the widgets. The typed name and password travel one way only, from
 * field to logic, so sync() never disturbs the text or cursor. The constructor builds the widgets
 * from top to bottom, sets the tab order, connects them, and only then shows the start-up's theme
 * and language.
 */
#include "screens/frame/login_screen.h"

#include "screens/frame/card_page.h"
#include "screens/frame/frame_texts.h"
#include "screens/frame/frame_widgets.h"
#include "ui/app_theme.h"
#include "ui/busy_button.h"
#include "ui/icons.h"
#include "ui/responsive.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace wexa {

namespace {

// Made inside the widget it is shown in: a combo box moved into another widget
// builds its list's popup at once (a style change reaches it), one made there
// builds it when first opened.
QComboBox* makeSelector(QWidget* shownIn, const QList<std::pair<QString, QString>>& entries) {
    auto* selector = new QComboBox(shownIn);
    for (const auto& [label, value] : entries) {
        // The code travels as item data, so the visible label can be reworded or translated
        // without affecting what is stored.
        selector->addItem(label, value);
    }
    return selector;
}

// Signals are blocked because a selection made by code must not count as a choice: it would store
// the settings again, emit changed() and come back through sync(). An unknown code falls back to
// the first entry: findData("fr") gives -1 in the language list, so index 0, Arabic, is shown.
void select(QComboBox* selector, const QString& value) {
    const QSignalBlocker blocker(selector);
    const int index = selector->findData(value);
    selector->setCurrentIndex(index >= 0 ? index : 0);
}

}  // namespace

LoginScreen::LoginScreen(LoginLogic::LoggedIn onLoggedIn,
                         LoginLogic::RefreshSettings refreshSettings, const QString& theme,
                         const QString& language, QWidget* parent)
    : QWidget(parent),
      _logic(new LoginLogic(std::move(onLoggedIn), std::move(refreshSettings), this)),
      _page(new CardPage(&WexaResponsive::signInCardWidth, this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_page);
    // The card keeps right-to-left reading even when the toolkit speaks English.
    _page->card()->setLayoutDirection(Qt::RightToLeft);
    QVBoxLayout* body = _page->card()->body();
    body->setSpacing(8);
    buildCloseRow(body);
    // The names are tried in order, and the icon is drawn only if neither image loads.
    body->addWidget(makeLogo({QStringLiteral("login_logo.png"), QStringLiteral("logo.png")}, 118,
                             QStringLiteral("local_pharmacy")));
    buildSelectors(body);
    buildCredentials(body);
    buildRememberRow(body);

    _message = new QLabel;
    _message->setProperty("role", QStringLiteral("message"));
    _message->setAlignment(Qt::AlignCenter);
    _message->setWordWrap(true);
    body->addWidget(_message);

    _signIn = new BusyButton(frame_text::kSignIn);
    _signIn->setFixedHeight(48);
    body->addWidget(_signIn);

    // Each call links one pair, so the chain must be unbroken and follow the card from top to
    // bottom. It stands after the builders because every widget has to exist and already be in
    // this window. A new control needs to be linked between its two neighbours.
    QWidget::setTabOrder(_close, _theme);
    QWidget::setTabOrder(_theme, _language);
    QWidget::setTabOrder(_language, _username);
    QWidget::setTabOrder(_username, _password);
    QWidget::setTabOrder(_password, _remember);
    QWidget::setTabOrder(_remember, _saveUser);
    QWidget::setTabOrder(_saveUser, _signIn);
    // Connected once every widget exists, since sync() touches the selectors, the eye, the message
    // and the button. It also has to precede showStoredChoice(), whose changed() signal would
    // otherwise reach nobody.
    connectFields();

    // Shown as read by the start-up: no read of its own before its first paint.
    _logic->showStoredChoice(theme, language);
    sync();
}

void LoginScreen::buildCloseRow(QVBoxLayout* body) {
    _close = new QToolButton;
    // The icon is drawn in a theme colour, so it has to be made again whenever the theme changes.
    onThemeChange(_close, [this] {
        _close->setIcon(MaterialIcon::icon(QStringLiteral("close"), AppTheme::muted(nullptr), 20));
    });
    _close->setToolTip(frame_text::kClose);
    // Queued, so the application quits from the event loop after the button has finished handling
    // its click.
    connect(_close, &QToolButton::clicked, qApp, &QApplication::quit, Qt::QueuedConnection);
    auto* closeRow = new QHBoxLayout;
    // The stretch after the button pushes it to the row's leading edge, which is the right side in
    // this right-to-left card.
    closeRow->addWidget(_close);
    closeRow->addStretch();
    body->addLayout(closeRow);
}

// The theme and language, side by side.
void LoginScreen::buildSelectors(QVBoxLayout* body) {
    // Works because the layout is already installed on its widget; for a layout without one,
    // parentWidget() would be null.
    QWidget* card = body->parentWidget();
    // These codes must match the ones LoginLogic uses, and the first entry of each list is its
    // default: "dark" here and "ar" below.
    _theme = makeSelector(card, {{frame_text::kThemeDark, QStringLiteral("dark")},
                                 {frame_text::kThemeLight, QStringLiteral("light")}});
    _language = makeSelector(card, {{frame_text::kLanguageArabic, QStringLiteral("ar")},
                                    {frame_text::kLanguageEnglish, QStringLiteral("en")}});
    auto* selectors = new QGridLayout;
    selectors->setHorizontalSpacing(10);
    selectors->setVerticalSpacing(4);
    selectors->addWidget(makeFieldLabel(frame_text::kTheme, _theme), 0, 0);
    selectors->addWidget(makeFieldLabel(frame_text::kLanguage, _language), 0, 1);
    selectors->addWidget(_theme, 1, 0);
    selectors->addWidget(_language, 1, 1);
    // Equal stretch factors share the spare width evenly, whatever the length of the labels.
    selectors->setColumnStretch(0, 1);
    selectors->setColumnStretch(1, 1);
    body->addLayout(selectors);
}

void LoginScreen::buildCredentials(QVBoxLayout* body) {
    _username = makeField(frame_text::kUsernameHint, QStringLiteral("person"));
    _password = makeField(frame_text::kPasswordHint, QStringLiteral("lock"), true);
    // Added without an icon; sync() gives it the icon and tooltip that fit the current state.
    _eye = _password->addAction(QIcon(), QLineEdit::TrailingPosition);
    for (QLineEdit* field : {_username, _password}) {
        field->setLayoutDirection(Qt::RightToLeft);
    }
    body->addWidget(makeFieldLabel(frame_text::kUsername, _username));
    body->addWidget(_username);
    body->addWidget(makeFieldLabel(frame_text::kPassword, _password));
    body->addWidget(_password);

    auto* lastLogin = new QLabel(frame_text::kLastLogin);
    lastLogin->setProperty("role", QStringLiteral("muted"));
    body->addWidget(lastLogin);
}

// Remember the username, and save it now.
void LoginScreen::buildRememberRow(QVBoxLayout* body) {
    _remember = new QCheckBox(frame_text::kRememberUsername);
    // Matches the logic's initial value. sync() does not set this box, so the two defaults have to
    // be changed together.
    _remember->setChecked(true);
    _saveUser = new QPushButton(frame_text::kSaveUser);
    onThemeChange(_saveUser, [this] {
        _saveUser->setIcon(MaterialIcon::icon(QStringLiteral("save"), AppTheme::text(nullptr), 18));
    });
    _saveUser->setProperty("variant", QStringLiteral("outlined"));
    auto* rememberRow = new QHBoxLayout;
    rememberRow->addWidget(_remember);
    rememberRow->addStretch();
    rememberRow->addWidget(_saveUser);
    body->addLayout(rememberRow);
}

void LoginScreen::connectFields() {
    connect(_username, &QLineEdit::textChanged, _logic, &LoginLogic::setUsername);
    connect(_password, &QLineEdit::textChanged, _logic, &LoginLogic::setPassword);
    // Enter in the name field moves on to the password, and Enter there signs in. The key and the
    // button share one slot, which ignores a second request while the first is running.
    connect(_username, &QLineEdit::returnPressed, _password, [this] { _password->setFocus(); });
    connect(_password, &QLineEdit::returnPressed, _logic, &LoginLogic::signIn);
    connect(_signIn, &QPushButton::clicked, _logic, &LoginLogic::signIn);
    connect(_eye, &QAction::triggered, _logic, &LoginLogic::togglePasswordHidden);
    connect(_remember, &QCheckBox::toggled, _logic, &LoginLogic::setRememberUsername);
    connect(_saveUser, &QPushButton::clicked, _logic, &LoginLogic::saveUsername);
    // Fires for the user's own choices only, because select() blocks the signal when sync() sets
    // the index.
    connect(_theme, &QComboBox::currentIndexChanged, this,
            [this] { _logic->chooseTheme(_theme->currentData().toString()); });
    connect(_language, &QComboBox::currentIndexChanged, this,
            [this] { _logic->chooseLanguage(_language->currentData().toString()); });
    connect(_logic, &LoginLogic::changed, this, &LoginScreen::sync);
    // The eye's icon depends on both the theme colour and the hidden state, so a theme change runs
    // the whole sync().
    onThemeChange(_password, [this] { sync(); });
}

// Reads the logic and writes only to widgets, so it can run any number of times with the same
// result. New state that is shown on the card belongs here.
void LoginScreen::sync() {
    select(_theme, _logic->theme());
    select(_language, _logic->language());
    const bool hidden = _logic->passwordHidden();
    _password->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    // Icon and tooltip describe what a click will do, not the present state: while the password is
    // hidden, they offer to show it.
    _eye->setIcon(
        MaterialIcon::icon(hidden ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
                           AppTheme::muted(nullptr), 18));
    _eye->setToolTip(hidden ? frame_text::kShowPassword : frame_text::kHidePassword);
    _message->setText(_logic->message());
    // An empty message is hidden, so its label takes no room in the layout.
    _message->setVisible(!_logic->message().isEmpty());
    _signIn->setBusy(_logic->busy());
}

// The name field gets the focus on the first show only; when the window is hidden and shown again,
// the focus is left alone.
void LoginScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_focused) {
        _focused = true;
        _username->setFocus();
    }
}

}  // namespace wexa
