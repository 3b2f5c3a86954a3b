/*
 * Builds the settings screen from cards and connects their buttons to SystemSettingsLogic, held as
 * _state. Handlers follow one path: ask _state whether the user may, confirm in a dialog, act,
 * then call showState, which copies the whole state into the widgets. Transfers, resets and
 * password checks run on workers and come back through callbacks on this thread. Dialogs and the
 * password wait let other events run, so code that touches the page after them first checks
 * through a QPointer that it still exists. The reset and API widgets are built only for users
 * entitled to them, hence the null tests.
 */
#include "screens/shell/system_settings_page.h"

#include "records/table_registry.h"
#include "screens/shell/generic_table_page.h"
#include "screens/shell/settings_dialogs.h"
#include "screens/shell/settings_widgets.h"
#include "screens/shell/shell_texts.h"
#include "support/errors.h"
#include "support/logging.h"
#include "ui/app_theme.h"
#include "ui/busy_indicator.h"
#include "ui/dialogs.h"
#include "ui/flow_layout.h"
#include "ui/icons.h"
#include "ui/page_header.h"
#include "ui/py_action_wrap.h"
#include "ui/py_form_grid.h"
#include "ui/py_muted.h"
#include "ui/py_page_frame.h"
#include "ui/saving_dialog.h"
#include "ui/transient_notice.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"
#include "ui/wexa_summary_strip.h"

#include <QComboBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <variant>

namespace wexa {

namespace {

using settings_widgets::heavyLabel;
using settings_widgets::latinText;

QPushButton* iconButton(const QString& icon, const QString& text) {
    auto* button = new QPushButton(MaterialIcon::icon(icon, Qt::white, 18), text);
    return button;
}

}  // namespace

SystemSettingsPage::SystemSettingsPage(const AppUser& user, std::function<void()> settingsSaved,
                                       QWidget* parent)
    : QWidget(parent), _state(user), _settingsSaved(std::move(settingsSaved)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new PyPageFrame(this);
    outer->addWidget(frame);
    frame->addSection(new PageHeader(shell_text::kPageSystemSettings, shell_text::kSettingsSubtitle,
                                     {}, "settings"));
    frame->addSection(buildAppearanceCard());
    frame->addSection(buildSyncCard());
    // Decided once, at construction; for other users _reset, _resetSpinner and _progress are not
    // built, and the code that repaints them is guarded by _reset.
    if (_state.canResetDatabase())
        frame->addSection(buildDangerZone());
    if (_state.showsTechnicalSettings()) {
        frame->addSection(buildTechnicalSettings(user), true);
    } else {
        // The note that the technical settings are kept by the vendor.
        auto* reserved = new PyMuted(shell_text::kTechnicalReserved, nullptr, Qt::AlignCenter);
        reserved->setMinimumHeight(60);
        frame->addSection(reserved, true);
    }
    // Paints the defaults held by the logic first, so the page is complete before the background
    // load answers.
    showState();
    load();
}

// Theme and language with their save button, and the database path.
QWidget* SystemSettingsPage::buildAppearanceCard() {
    using namespace shell_text;
    auto* appearance = new WexaCard;
    _theme = new QComboBox;
    // The second argument is the stored value that findData looks up later; the first is only the
    // caption, so rewording a caption does not affect saved settings.
    _theme->addItem(kThemeDark, "dark");
    _theme->addItem(kThemeLight, "light");
    _language = new QComboBox;
    _language->addItem(kLanguageArabic, "ar");
    _language->addItem(kLanguageEnglish, "en");
    // `activated` fires for a choice by the user but not for setCurrentIndex, so showState can
    // move the selection without writing back into the state.
    connect(_theme, &QComboBox::activated, this,
            [this] { _state.theme = _theme->currentData().toString(); });
    connect(_language, &QComboBox::activated, this,
            [this] { _state.language = _language->currentData().toString(); });
    _saveAppearance = iconButton("save", kSaveAppearance);
    _saveAppearance->setFixedHeight(48);
    connect(_saveAppearance, &QPushButton::clicked, this, &SystemSettingsPage::saveAppearance);
    auto* saveCell = new QWidget;
    auto* saveColumn = new QVBoxLayout(saveCell);
    saveColumn->setContentsMargins(0, 0, 0, 0);
    saveColumn->addStretch();
    saveColumn->addWidget(_saveAppearance, 0, Qt::AlignLeading);
    appearance->body()->addWidget(new PyFormGrid(
        {captionedField(kTheme, _theme), captionedField(kLanguage, _language), saveCell}, 230, 8,
        8));
    // Filled with an empty path for now; showState puts in the real one after the load.
    _path = latinText(kDatabasePath.arg(QString()));
    // A long path is cut rather than widening the page; the tooltip holds it whole.
    _path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Room for two lines plus 4 pixels: a line spacing of 16 gives 36.
    _path->setMaximumHeight(_path->fontMetrics().lineSpacing() * 2 + 4);
    appearance->body()->addWidget(_path);
    return appearance;
}

// The synchronisation's counters and buttons, and the customer logins.
QWidget* SystemSettingsPage::buildSyncCard() {
    using namespace shell_text;
    auto* sync = new WexaCard;
    sync->body()->setSpacing(8);
    sync->body()->addWidget(heavyLabel(kSyncTitle));
    auto* syncText = new QLabel(kSyncText);
    syncText->setWordWrap(true);
    sync->body()->addWidget(syncText);
    _strip = new WexaSummaryStrip({});
    // Hidden until showState has counters to put in it, so no empty strip appears before the first
    // read.
    _strip->hide();
    sync->body()->addWidget(_strip);
    auto* buttons = new PyActionWrap(nullptr, FlowLayout::RunAlignment::Start, 7, 7);
    _sync = iconButton("sync", kSyncNow);
    _status = iconButton("refresh", kRefreshStatus);
    _provision = iconButton("person_add", kProvisionCustomers);
    _syncSpinner = new BusyIndicator(nullptr, 18);
    _syncSpinner->hide();
    connect(_sync, &QPushButton::clicked, this, &SystemSettingsPage::syncNow);
    connect(_status, &QPushButton::clicked, this, &SystemSettingsPage::refreshSyncStatus);
    connect(_provision, &QPushButton::clicked, this, &SystemSettingsPage::provisionCustomers);
    buttons->addWidget(_sync);
    buttons->addWidget(_syncSpinner);
    buttons->addWidget(_status);
    buttons->addWidget(_provision);
    sync->body()->addWidget(buttons);
    _message = heavyLabel({});
    _message->hide();
    sync->body()->addWidget(_message);
    return sync;
}

// The reset of the local database, for those who may reset.
QWidget* SystemSettingsPage::buildDangerZone() {
    using namespace shell_text;
    auto* danger = new WexaCard;
    danger->body()->setSpacing(8);
    auto* title = heavyLabel(kDangerZoneTitle);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::error().name()));
    danger->body()->addWidget(title);
    auto* text = new QLabel(kDangerZoneText);
    text->setWordWrap(true);
    danger->body()->addWidget(text);
    auto* row = new QHBoxLayout;
    _reset = iconButton("delete_forever", kResetDatabase);
    _reset->setStyleSheet(QStringLiteral("background: %1;").arg(AppTheme::error().name()));
    connect(_reset, &QPushButton::clicked, this, &SystemSettingsPage::resetLocalDatabase);
    row->addWidget(_reset);
    _resetSpinner = new BusyIndicator(nullptr, 18, AppTheme::error());
    _resetSpinner->hide();
    row->addWidget(_resetSpinner);
    row->addStretch();
    danger->body()->addLayout(row);
    _progress = new QProgressBar;
    _progress->setTextVisible(false);
    // Shown by showState for as long as a reset is under way.
    _progress->hide();
    danger->body()->addWidget(_progress);
    return danger;
}

// The vendor's technical settings: the API address and the internal tables.
QWidget* SystemSettingsPage::buildTechnicalSettings(const AppUser& user) {
    using namespace shell_text;
    auto* technical = new QWidget;
    auto* column = new QVBoxLayout(technical);
    column->setContentsMargins(0, 0, 0, 0);
    auto* card = new WexaCard;
    card->body()->addWidget(heavyLabel(kTechnicalTitle));
    auto* text = new QLabel(kTechnicalText);
    text->setWordWrap(true);
    card->body()->addWidget(text);
    auto* apiRow = new QHBoxLayout;
    _api = new QLineEdit;
    _api->setFixedWidth(420);
    // An address reads from left to right even when the interface is laid out from right to left.
    _api->setLayoutDirection(Qt::LeftToRight);
    apiRow->addWidget(captionedField(kApiAddress, _api));
    auto* saveApiButton = iconButton("link", kSaveApi);
    connect(saveApiButton, &QPushButton::clicked, this, &SystemSettingsPage::saveApi);
    apiRow->addWidget(saveApiButton, 0, Qt::AlignBottom);
    apiRow->addStretch();
    card->body()->addLayout(apiRow);
    column->addWidget(card);
    // The stretch of 1 gives the table page the height left over by the card above it.
    column->addWidget(
        new GenericTablePage(
            kInternalTables,
            TableRegistry::byNames({"app_settings", "payment_methods", "user_settings"}), true,
            user),
        1);
    _technical = technical;
    return technical;
}

// The single place where state becomes visible. It can be called at any time after construction
// and as often as needed, since it reads _state and changes nothing in it.
void SystemSettingsPage::showState() {
    // findData returns -1 for a value the list does not hold; max turns that into 0, so an unknown
    // theme shows as the first entry, dark, and an unknown language as Arabic.
    _theme->setCurrentIndex(std::max(0, _theme->findData(_state.theme)));
    _language->setCurrentIndex(std::max(0, _language->findData(_state.language)));
    _path->setText(shell_text::kDatabasePath.arg(_state.databasePath));
    _path->setToolTip(_state.databasePath);
    const auto items = _state.statusItems();
    // With no status read yet the strip stays hidden; counters already shown are not removed here.
    if (!items.isEmpty()) {
        QList<WexaSummaryItem> strip;
        for (const auto& [label, value] : items)
            strip.append({label, value, std::nullopt});
        _strip->setItems(strip);
        _strip->show();
    }
    _sync->setText(_state.syncing ? shell_text::kSyncing : shell_text::kSyncNow);
    _sync->setEnabled(_state.syncButtonEnabled());
    _syncSpinner->setVisible(_state.syncing);
    _status->setEnabled(_state.statusButtonEnabled());
    // Without a connected account service there is nothing the button could do.
    _provision->setEnabled(CustomerLoginProvisioner::current() != nullptr);
    _message->setText(_state.message);
    _message->setVisible(!_state.message.isEmpty());
    // Absent for users who may not reset; this one test also stands for the spinner and the bar,
    // which are built together with the button.
    if (_reset != nullptr) {
        _reset->setText(_state.resetting ? shell_text::kResetting : shell_text::kResetDatabase);
        _reset->setEnabled(_state.resetButtonEnabled());
        _resetSpinner->setVisible(_state.resetting);
        _progress->setVisible(_state.resetting);
    }
    // Fills the field only when it is empty and not being edited, because showState runs at every
    // progress step and must not replace an address the user is typing.
    if (_api != nullptr && !_api->hasFocus() && _api->text().isEmpty())
        _api->setText(_state.apiAddress);
}

void SystemSettingsPage::load() {
    _state.load([this](bool taken) {
        // A load that was taken does replace the field's text, unlike the careful fill in
        // showState.
        if (taken && _api != nullptr)
            _api->setText(_state.apiAddress);
        // Set after a failed load too: it records that an answer came, not that it was good.
        _loaded = true;
        showState();
    });
}

void SystemSettingsPage::refreshSyncStatus() {
    _state.refreshSyncStatus();
    showState();
}

void SystemSettingsPage::syncNow() {
    using namespace shell_text;
    // The refusal text, if there is one, is already in _state; repainting is enough to show it.
    if (!_state.mayStartSync()) {
        showState();
        return;
    }
    // The confirmation can let the page be closed while it is open, so the pointer is tested
    // before any member is used again.
    QPointer<SystemSettingsPage> alive(this);
    const bool confirmed = DialogPresenter::current().confirm(
        this, {kSyncDialogTitle, kSyncDialogText + QLatin1Char(' ') + kSyncDialogSecrets,
               kSyncStart, false});
    if (!alive || !confirmed)
        return;
    // Each step only repaints. The end also reads the counters again, because the transfer has
    // changed them; refreshSyncStatus repaints after that, summary included.
    _state.syncInBackground(
        this, [this] { showState(); }, [this] { refreshSyncStatus(); });
    // The start has already set the flag and the message, so this repaint disables the button
    // without waiting for the first step.
    showState();
}

void SystemSettingsPage::saveAppearance() {
    using namespace shell_text;
    if (!confirmDataMutation(this, kSaveAppearanceTitle, kSaveAppearanceMessage,
                             kSaveAppearanceConfirm))
        return;
    try {
        // Stores the choices that the combo boxes wrote into _state, not the boxes' own contents.
        _state.saveAppearance();
    } catch (const std::exception& error) {
        TransientNotice::show(this, userText(error));
        return;
    }
    // Called only after a successful save, so the owner does not react to settings that were not
    // stored; the callback may be empty.
    if (_settingsSaved)
        _settingsSaved();
}

void SystemSettingsPage::provisionCustomers() {
    using namespace shell_text;
    if (!_state.mayProvisionCustomers()) {
        showState();
        return;
    }
    if (!confirmDataMutation(this, kProvisionTitle, kProvisionMessage, kProvisionConfirm))
        return;
    // Declared outside the try block because the list is needed after it, for the dialog.
    QList<ProvisionedLogin> created;
    try {
        created = _state.provisionCustomers();
    } catch (const std::exception& error) {
        TransientNotice::show(this, userText(error));
        return;
    }
    showState();
    // The dialog comes after the repaint, so the message with the count already stands behind it.
    if (!created.isEmpty())
        SettingsDialogs::current().showCustomerLogins(this, created);
}

void SystemSettingsPage::saveApi() {
    using namespace shell_text;
    if (!_state.mayEditApi()) {
        showState();
        return;
    }
    if (!confirmDataMutation(this, kSaveApiTitle, kSaveApiMessage, kSaveApi))
        return;
    try {
        _state.saveApi(_api->text());
    } catch (const std::exception& error) {
        TransientNotice::show(this, userText(error));
        return;
    }
    // Shows the saved message; the field keeps what was typed, as it is no longer empty.
    showState();
}

void SystemSettingsPage::resetLocalDatabase() {
    if (!_state.mayStartReset()) {
        showState();
        return;
    }
    QPointer<SystemSettingsPage> alive(this);
    // The texts, the password and the final question are the form's save: a
    // refusal or a "no" keeps the form open with what was typed.
    const std::optional<ResetRequest> request = SettingsDialogs::current().fillResetRequest(
        this, _state.user().username, [this](ResetRequest& typed) { return mayReset(typed); });
    if (!alive)
        return;
    // The form was given up, but an earlier refusal inside it may have changed the message, so the
    // page is repainted.
    if (!request) {
        showState();
        return;
    }
    startReset(*request);
}

// Runs as the form's check on each attempt to submit, with the cheap tests first: the typed texts,
// then the password on a worker, then the final question. A false answer at any stage leaves the
// form open. The request is passed by reference so that the trimmed reason reaches the reset.
bool SystemSettingsPage::mayReset(ResetRequest& request) {
    using namespace shell_text;
    if (!_state.checkResetRequest(request)) {
        refuseReset();
        return false;
    }
    const std::optional<std::variant<bool, QString>> checked = passwordChecked(request.password);
    // No answer means the page was destroyed during the wait, so no member may be touched here.
    if (!checked)
        return false;
    if (const auto* failure = std::get_if<QString>(&*checked)) {
        // The check itself failed: the message line keeps its text.
        showState();
        TransientNotice::show(noticeHost(this), *failure);
        return false;
    }
    if (!std::get<bool>(*checked)) {
        _state.refusePassword();
        refuseReset();
        return false;
    }
    const QPointer<SystemSettingsPage> alive(this);
    const bool confirmed = confirmDataMutation(noticeHost(this), kResetFinalTitle,
                                               kResetFinalMessage, kResetFinalConfirm, true);
    // Repaints whatever the answer, which also gives the reset button back its proper state after
    // passwordChecked disabled it.
    if (alive)
        showState();
    // A "yes" counts only while the page still exists to run the reset.
    return confirmed && alive;
}

void SystemSettingsPage::refuseReset() {
    // Besides showing the refusal, this enables the reset button again after a password check.
    showState();
    // The message line is behind the form: the refusal is read over it.
    if (QWidget* form = noticeHost(this); form != this)
        TransientNotice::show(form, _state.message);
}

// Makes a background check look like a direct call: it starts the worker and runs a local event
// loop until the answer or the end of the page. The page goes on painting and handling events
// meanwhile, so its state can change during the call.
std::optional<std::variant<bool, QString>> SystemSettingsPage::passwordChecked(
    const QString& password) {
    // Derived on a worker, as at sign-in, while the form waits open for it.
    std::optional<std::variant<bool, QString>> checked;
    QEventLoop waiting;
    const QPointer<SystemSettingsPage> alive(this);
    // The answer is delivered only while the page lives; without this connection, closing the page
    // would leave the loop waiting for good.
    connect(this, &QObject::destroyed, &waiting, &QEventLoop::quit);
    // Keeps a second reset from being started from the page during the wait; the showState calls
    // in mayReset bring the button back.
    _reset->setEnabled(false);
    _state.checkPasswordInBackground(
        this, password, [&checked, &waiting](const std::variant<bool, QString>& answer) {
            checked = answer;
            waiting.quit();
        });
    // Quitting a loop that has not started has no effect, so if the answer were already here, exec
    // would wait for a quit that had passed.
    if (!checked)
        waiting.exec();
    if (!alive)
        return std::nullopt;
    return checked;
}

void SystemSettingsPage::startReset(const ResetRequest& request) {
    _state.resetInBackground(
        this, request.reason,
        [this](const DatabaseResetProgress& step) {
            // With a known total the bar shows a share: step 30 of 120 fills a quarter.
            if (step.total > 0) {
                _progress->setRange(0, step.total);
                _progress->setValue(step.done);
            } else {
                // A range of 0 to 0 makes QProgressBar show a moving busy bar, for stages that
                // have no count.
                _progress->setRange(0, 0);
            }
        },
        [this](const std::optional<DatabaseResetResult>& result) {
            showState();
            // After a failure the flag is already cleared and the message set, so the repaint
            // above has shown everything.
            if (!result)
                return;
            // The reset may have changed the stored settings and counters, so they are read again;
            // the result's message survives, as apply does not touch it.
            load();
            QPointer<SystemSettingsPage> stillOpen(this);
            SettingsDialogs::current().showResetDone(this, *result);
            if (!stillOpen)
                return;
            // Cleared only after the closing dialog, so the reset and transfer buttons stay
            // disabled while it is open.
            _state.resetting = false;
            showState();
        });
    // Busy until the first step arrives. Steps are queued to this thread, so none can be handled
    // before this line and then be undone by it.
    _progress->setRange(0, 0);
    showState();
}

}  // namespace wexa
