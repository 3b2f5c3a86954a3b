// The application module's entry, called by the host once its window exists.
#include "ledger/accounting_service.h"
#include "records/generic_repository.h"
#include "screens/frame/app_root_view.h"

#include <QWidget>

// Returns the application's root view for the host's window; the host owns it.
// The view paints the splash at once and runs the start-up on a worker.
extern "C" Q_DECL_EXPORT QWidget* wexa_app_root_view(QWidget* parent) {
    // Vouchers, expense vouchers and assets entered through the table screens
    // are posted by the ledger in the repository's insert transaction.
    wexa::GenericRepository::instance().setPostingHook(&wexa::AccountingService::instance());
    return new wexa::WexaApp(parent);
}
