#include "app_composition.h"

#include "ledger/accounting_service.h"
#include "records/generic_repository.h"
#include "screens/frame/app_root_view.h"
#include "screens/shell/main_shell_view.h"
#include "screens/shell/shell_pages.h"

#include <QPointer>

namespace wexa {

void composeApplication(WexaApp& app) {
    // Vouchers, expense vouchers and assets entered through the table screens
    // are posted by the ledger in the repository's insert transaction.
    GenericRepository::instance().setPostingHook(&AccountingService::instance());
    QPointer<WexaApp> root(&app);
    app.setMainShellFactory([root](const AppUser& user, std::function<void()> onLogout,
                                   QWidget* parent) {
        // A saved appearance takes effect in the whole application at once.
        auto settingsSaved = [root] {
            if (root)
                root->state().refreshSettings();
        };
        return new MainShell(user, std::move(onLogout), standardShellPages(settingsSaved), parent);
    });
}

}  // namespace wexa
