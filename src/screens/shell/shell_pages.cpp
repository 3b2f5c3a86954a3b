/*
 * Maps page ids to builders that create a new, parentless page on each call; settingsSaved is
 * captured by copy, so it outlives this function.
 */
#include "screens/shell/shell_pages.h"

#include "screens/shell/dashboard_page.h"
#include "screens/shell/system_settings_page.h"

namespace wexa {

QHash<QString, ShellPageBuilder> standardShellPages(std::function<void()> settingsSaved) {
    return {
        {QStringLiteral("dashboard"), [](const AppUser&) -> QWidget* { return new DashboardPage; }},
        {QStringLiteral("system_settings"),
         [settingsSaved](const AppUser& user) -> QWidget* {
             return new SystemSettingsPage(user, settingsSaved);
         }},
    };
}

}  // namespace wexa
