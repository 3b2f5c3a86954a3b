#pragma once

#include "access/app_user.h"

#include <QList>
#include <QString>

namespace wexa {

// One section of a hub: its button, its tooltip and who may see it (no
// permission: everybody who may open the hub).
struct HubSection {
    QString key;
    QString title;
    QString subtitle;
    QString icon;
    QString permission;
};

// The sections of the two hubs and the choice among them, without widgets.
class HubLogic {
public:
    static const QList<HubSection>& financeSections();
    static const QList<HubSection>& paymentsSections();

    explicit HubLogic(QList<HubSection> sections) : _sections(std::move(sections)) {}

    // The sections the user may see, in table order; computed afresh each time.
    QList<HubSection> allowedSections(const AppUser& user) const;
    // The chosen position among the allowed sections; it falls back to the
    // first when the allowed list has shrunk below it.
    int selectedIndex(const AppUser& user);
    void select(int index) { _selectedIndex = index; }

private:
    QList<HubSection> _sections;
    int _selectedIndex = 0;
};

}  // namespace wexa
