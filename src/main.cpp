// The application module's entry, called by the host once its window exists.
#include "context/installation_binding_service.h"
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "support/errors.h"
#include "ui/message_view.h"

#include <QDebug>
#include <QWidget>

namespace {

QWidget* createStartupView(QWidget* parent) {
    using namespace wexa;
    auto* view = new MessageView(parent);
    view->setLayoutDirection(Qt::RightToLeft);
    try {
        InstallationBindingService::instance().init();
        openTenantDatabase();
        view->showMessage(
            InstallationBindingService::instance().companyName(),
            QStringLiteral("Database open: %1").arg(AppDatabase::instance().databasePath()));
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what());
        qWarning().noquote() << "WEXA Pharmacy startup error:" << text;
        view->showMessage(InstallationBindingService::instance().companyName(), text);
    }
    return view;
}

}  // namespace

// Returns the application's root view for the host's window; the host owns it.
extern "C" Q_DECL_EXPORT QWidget* wexa_app_root_view(QWidget* parent) {
    return createStartupView(parent);
}
