#include "screens/tour/user_stops.h"

#include "access/auth_service.h"
#include "screens/users/official_users_permissions_page.h"

#include <QTest>
#include <QTreeView>

namespace wexa::test {

namespace {

// Colleagues of the administrator, made through the administration service.
void addSampleColleagues() {
    const QList<std::pair<QString, QString>> colleagues{
        {QStringLiteral("layla"), QStringLiteral("pharmacist")},
        {QStringLiteral("omar.cash"), QStringLiteral("cashier")},
        {QStringLiteral("huda"), QStringLiteral("accountant")},
    };
    const QStringList names{QStringLiteral("ليلى حداد"), QStringLiteral("عمر الخطيب"),
                            QStringLiteral("هدى سالم")};
    for (int i = 0; i < colleagues.size(); ++i) {
        AuthService::instance().createUser(Row{{"username", colleagues[i].first},
                                               {"password", QStringLiteral("Sample2024x")},
                                               {"full_name", names[i]},
                                               {"role", colleagues[i].second},
                                               {"is_active", i == 1 ? 0 : 1},
                                               {"must_change_password", 0}});
    }
}

}  // namespace

void addUserStops(QList<TourStop>& stops) {
    TourStop stop{
        QStringLiteral("10w_users_admin"), TourStop::Kind::Window, [](AppTour& tour) -> QWidget* {
            addSampleColleagues();
            auto* page = qobject_cast<OfficialUsersPermissionsPage*>(
                tour.openShellPage(QStringLiteral("users"), "wexa::OfficialUsersPermissionsPage"));
            if (page == nullptr) {
                return nullptr;
            }
            auto& logic = page->logic();
            const auto idle = [&] {
                return !logic.loading() && !logic.ticksPending() && !logic.busy();
            };
            if (!QTest::qWaitFor(idle, 20000) || logic.users().size() < 2) {
                tour.fail(QStringLiteral("the users page never loaded"));
                return nullptr;
            }
            // A pharmacist, so the checklist shows a role's ticks. Selecting
            // may replace the list, so it is not walked while selecting.
            qint64 pharmacist = 0;
            for (const UserListRow& user : logic.users()) {
                if (user.username == QStringLiteral("layla")) {
                    pharmacist = user.id;
                }
            }
            if (pharmacist != 0) {
                logic.selectUser(pharmacist);
            }
            std::ignore = QTest::qWaitFor(idle, 20000);
            tour.settle();
            return &tour.window;
        }};
    // The permissions tree focused on a line, as a person walking it by keys
    // sees it: the current line and its check box.
    stop.arrange = [](AppTour& tour) {
        auto* page = tour.window.findChild<OfficialUsersPermissionsPage*>();
        QTreeView* tree = page != nullptr ? page->permissionTree() : nullptr;
        if (tree == nullptr || tree->model()->rowCount() == 0) {
            tour.fail(QStringLiteral("the permissions tree is empty"));
            return;
        }
        // With the heading and actions above it, as the page shows the tree
        // once it has the keys.
        scrollIntoView(tree->parentWidget(), 8);
        tree->setFocus(Qt::TabFocusReason);
        const QModelIndex module = tree->model()->index(0, 0);
        tree->setCurrentIndex(tree->model()->index(0, 0, module));
    };
    stop.widths = {1280, 700};
    stops.append(stop);
}

}  // namespace wexa::test
