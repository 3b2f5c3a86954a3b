#pragma once

#include "screens/shell/system_settings_logic.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <variant>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace wexa {

class BusyIndicator;
class WexaSummaryStrip;

// The system settings page: appearance and database path, the
// synchronisation card, customer logins, the danger zone with the reset, and
// the vendor's technical settings.
class SystemSettingsPage : public QWidget {
    Q_OBJECT
public:
    // `settingsSaved` runs after a new appearance was stored.
    SystemSettingsPage(const AppUser& user, std::function<void()> settingsSaved = {},
                       QWidget* parent = nullptr);

    SystemSettingsLogic& state() { return _state; }
    QComboBox* themeList() const { return _theme; }
    QPushButton* saveAppearanceButton() const { return _saveAppearance; }
    QLabel* databasePathLabel() const { return _path; }
    QPushButton* syncButton() const { return _sync; }
    BusyIndicator* syncSpinner() const { return _syncSpinner; }
    QPushButton* statusButton() const { return _status; }
    QPushButton* provisionButton() const { return _provision; }
    QPushButton* resetButton() const { return _reset; }
    QLabel* messageLabel() const { return _message; }
    QWidget* technicalCard() const { return _technical; }
    QLineEdit* apiField() const { return _api; }
    WexaSummaryStrip* statusStrip() const { return _strip; }
    bool loaded() const { return _loaded; }

    void load();
    void refreshSyncStatus();
    void syncNow();
    void saveAppearance();
    void provisionCustomers();
    void saveApi();
    void resetLocalDatabase();
    // Shows the state as it stands (after a change made to it directly).
    void showState();

private:
    QWidget* buildAppearanceCard();
    QWidget* buildSyncCard();
    QWidget* buildDangerZone();
    QWidget* buildTechnicalSettings(const AppUser& user);
    // The request's texts, the password and the final question; false, the
    // refusal shown, when the reset may not start.
    bool mayReset(ResetRequest& request);
    void refuseReset();
    // The password's check, or nothing when the page went meanwhile.
    std::optional<std::variant<bool, QString>> passwordChecked(const QString& password);
    void startReset(const ResetRequest& request);

    SystemSettingsLogic _state;
    std::function<void()> _settingsSaved;
    QComboBox* _theme = nullptr;
    QComboBox* _language = nullptr;
    QPushButton* _saveAppearance = nullptr;
    QLabel* _path = nullptr;
    WexaSummaryStrip* _strip = nullptr;
    QPushButton* _sync = nullptr;
    BusyIndicator* _syncSpinner = nullptr;
    QPushButton* _status = nullptr;
    QPushButton* _provision = nullptr;
    QLabel* _message = nullptr;
    QPushButton* _reset = nullptr;
    BusyIndicator* _resetSpinner = nullptr;
    QProgressBar* _progress = nullptr;
    QWidget* _technical = nullptr;
    QLineEdit* _api = nullptr;
    bool _loaded = false;
};

}  // namespace wexa
