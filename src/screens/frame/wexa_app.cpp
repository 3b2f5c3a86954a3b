#include "screens/frame/wexa_app.h"

#include "cloud/cloud_texts.h"
#include "screens/frame/change_password_screen.h"
#include "screens/frame/first_run_admin_screen.h"
#include "screens/frame/frame_texts.h"
#include "screens/frame/frame_widgets.h"
#include "screens/frame/login_screen.h"
#include "screens/frame/signed_in_page.h"
#include "screens/frame/splash_screen.h"
#include "screens/frame/startup_error_screen.h"
#include "ui/app_theme.h"
#include "ui/backing_store_ahead.h"
#include "ui/icons.h"
#include "ui/transient_notice.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QLocale>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include <functional>
#include <mutex>
#include <utility>

namespace wexa {

namespace {

QWidget* plainPage(const AppUser& user, std::function<void()> onLogout, QWidget* parent) {
    return new SignedInPage(user, std::move(onLogout), parent);
}

// The toolkit's own labels in Arabic, installed while the language is Arabic.
QTranslator& toolkitTranslator() {
    static QTranslator* translator = new QTranslator(qApp);
    return *translator;
}

// Starts `work` on a worker the first time a process asks for it.
void startOnceOnWorker(std::once_flag& once, std::function<void()> work) {
    std::call_once(once, [&work] { QThreadPool::globalInstance()->start(std::move(work)); });
}

// Qt fills its font database on the first use of a font, reading every
// installed font's description; done on a worker as the process starts, it
// overlaps the building of the first screen instead of preceding its paint.
// The icon font is added on the interface's thread (see prepareIconFont), so
// the database changes only there.
void fillFontDatabaseAhead() {
    static std::once_flag once;
    startOnceOnWorker(once, [] { QFontDatabase::families(); });
}

// The sign-in's logo, decoded and scaled on a worker; queued behind the
// start-up, which the first screen waits for first.
void prepareLogoAhead() {
    static std::once_flag once;
    startOnceOnWorker(once, [] {
        prepareLogo({QStringLiteral("login_logo.png"), QStringLiteral("logo.png")}, 118);
    });
}

// What a process pays once, at the first screen it builds: the icon font and
// the body font in its two weights. Done while the first
// start-up runs, when the UI thread would only wait for it: one step a turn of
// the event loop, and none once the start-up has answered, so its answer never
// waits behind them (the screen then makes what it still needs itself).
constexpr int kFirstScreenSteps = 2;

void prepareFirstScreenStep(int step) {
    switch (step) {
        case 0:
            MaterialIcon::pixmap(QStringLiteral("person"), Qt::black, 18);
            break;
        default: {
            QFont bold = QApplication::font();
            bold.setBold(true);
            for (const QFont& font : {QApplication::font(), bold}) {
                QFontMetrics(font).horizontalAdvance(frame_text::kSignIn);
            }
            break;
        }
    }
}

// Runs `then` once the watched widget has finished its first paint.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* watched, std::function<void()> then)
        : QObject(watched), _then(std::move(then)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && _then) {
            // Queued: the paint being delivered runs first. A second paint
            // may come before this filter is deleted.
            QTimer::singleShot(0, parent(), std::exchange(_then, nullptr));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> _then;
};

// How long a start-up may run before the splash is built and shown: beyond
// the start-up of a settled database, well below a wait a person notices.
constexpr int kSplashDelayMs = 200;

}  // namespace

WexaApp::WexaApp(QWidget* parent, bool startNow)
    : QWidget(parent),
      _state(new AppRootLogic(this)),
      _layout(new QVBoxLayout(this)),
      _mainShell(plainPage),
      _customerPortal(plainPage) {
    setObjectName(QStringLiteral("wexaRoot"));
    setAttribute(Qt::WA_StyledBackground, true);
    _layout->setContentsMargins(0, 0, 0, 0);
    connect(_state, &AppRootLogic::changed, this, &WexaApp::update);
    if (startNow) {
        // The start-up runs on a worker; its result reaches the state through
        // the event loop, after this. The splash follows only if it is slow.
        _state->start();
    }
    // Behind the start-up: there are as many workers as cores, and this one
    // waits if the host has begun to read the fonts.
    fillFontDatabaseAhead();
    if (startNow) {
        prepareLogoAhead();
        prepareBackingStoreAhead(this);
        _holdingSplash = true;
        // After the window's first paint: its platform window and backing
        // store are made while the start-up still runs, not after it.
        new AfterFirstPaint(this, [this] { prepareWhileLoading(0); });
        QTimer::singleShot(kSplashDelayMs, this, [this] {
            _holdingSplash = false;
            update();
        });
    }
    update();
}

WexaApp::~WexaApp() = default;

void WexaApp::prepareWhileLoading(int step) {
    if (!_holdingSplash || !_state->loading()) {
        return;
    }
    prepareFirstScreenStep(step);
    if (step + 1 < kFirstScreenSteps) {
        QTimer::singleShot(0, this, [this, step] { prepareWhileLoading(step + 1); });
    }
}

void WexaApp::setMainShellFactory(SignedInPageFactory factory) {
    _mainShell = std::move(factory);
}

void WexaApp::setCustomerPortalFactory(SignedInPageFactory factory) {
    _customerPortal = std::move(factory);
}

void WexaApp::applyAppearance(const QString& theme, const QString& language) {
    if (qApp == nullptr) {
        return;
    }
    AppTheme::apply(*qApp, AppTheme::forCode(theme));
    const bool english = AppRootLogic::isEnglish(language);
    QLocale::setDefault(QLocale(english ? QLocale::English : QLocale::Arabic));
    QTranslator& translator = toolkitTranslator();
    QCoreApplication::removeTranslator(&translator);
    if (!english && translator.load(QStringLiteral("qtbase_ar"),
                                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&translator);
    }
    QGuiApplication::setLayoutDirection(AppRootLogic::directionFor(language));
}

void WexaApp::update() {
    if (_state->theme() != _appliedTheme || _state->language() != _appliedLanguage || !_built) {
        _appliedTheme = _state->theme();
        _appliedLanguage = _state->language();
        applyAppearance(_appliedTheme, _appliedLanguage);
        setLayoutDirection(AppRootLogic::directionFor(_appliedLanguage));
    }
    // The host names the window; Qt shows the display name beside it.
    const QString title = AppRootLogic::title();
    if (QGuiApplication::applicationDisplayName() != title) {
        QGuiApplication::setApplicationDisplayName(title);
    }
    const RootScreen kind = _state->screen();
    if (_built && kind == _kind && _state->user() == _shownUser && _screen != nullptr) {
        return;
    }
    _built = true;
    _kind = kind;
    _shownUser = _state->user();
    if (kind == RootScreen::Splash && _holdingSplash) {
        return;
    }
    // Only the first start's splash waits; a retry shows it at once.
    _holdingSplash = false;
    if (_screen != nullptr) {
        _layout->removeWidget(_screen);
        _screen->hide();
        // Deferred: the old screen may be the one whose callback got us here.
        _screen->deleteLater();
    }
    _screen = build(kind);
    _layout->addWidget(_screen);
    _screen->show();
    if (_state->deferredStartupPending()) {
        AppRootLogic* state = _state;
        new AfterFirstPaint(_screen, [state] { state->startPendingDeferredStartup(); });
    }
}

QWidget* WexaApp::build(RootScreen kind) {
    AppRootLogic* state = _state;
    const auto onLogout = [this, state] {
        if (!state->onLogout()) {
            TransientNotice::show(this, cloud_text::kSignOutDuringTransfer);
        }
    };
    const auto onLoggedIn = [state](const AppUser& user) { state->onLoggedIn(user); };
    switch (kind) {
        case RootScreen::StartupError:
            return new StartupErrorScreen(
                state->startupError().value_or(QString()), [state] { state->retryStartup(); },
                this);
        case RootScreen::Splash:
            return new SplashScreen(this);
        case RootScreen::FirstRunAdmin:
            return new FirstRunAdminScreen(
                [state](const AppUser& user) { state->onAdminCreated(user); }, this);
        case RootScreen::Login:
            return new LoginScreen(
                onLoggedIn, [state] { state->refreshSettings(); }, state->theme(),
                state->language(), this);
        case RootScreen::ChangePassword:
            return new ChangePasswordScreen(*state->user(), onLoggedIn, this);
        case RootScreen::CustomerPortal:
            return _customerPortal(*state->user(), onLogout, this);
        case RootScreen::MainShell:
            return _mainShell(*state->user(), onLogout, this);
    }
    return new SplashScreen(this);
}

}  // namespace wexa
