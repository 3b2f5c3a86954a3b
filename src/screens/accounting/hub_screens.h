#pragma once

#include "access/app_user.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

namespace wexa {

// A screen of another family shown in a hub section, built on its first
// visit; `reopen`, when given, makes the kept screen start afresh on a later one.
struct SectionScreen {
    std::function<QWidget*()> build;
    std::function<void(QWidget*)> reopen;
};

// The generic table screen over registry tables, built by the composition.
struct TablePageRequest {
    QString title;
    QStringList tables;
    bool readOnly = false;
    std::optional<AppUser> user;
    QString permissionPrefix;
};
using TablePageFactory = std::function<QWidget*(const TablePageRequest&)>;

// What the composition hands the hubs: the other families' screens by section
// key and the table screen. A section without a screen shows its title and
// that it is not yet available.
struct HubScreens {
    QHash<QString, SectionScreen> sections;
    TablePageFactory tables;
    // Reads a table screen made by `tables` again, when its section is shown again.
    std::function<void(QWidget*)> reloadTable;
};

}  // namespace wexa
