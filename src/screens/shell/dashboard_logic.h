#pragma once

#include "db/newest_load.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTime>

#include <functional>

namespace wexa {

// One figure card of the dashboard.
struct DashboardCard {
    QString title;
    QString value;
    QString caption;
    QString icon;
};

// The dashboard without widgets: the figures of the current company and
// fiscal year, the context label, the clock and the layout by width.
class DashboardLogic {
public:
    // What one load reads: seven scoped queries and the treasury snapshot.
    struct Loaded {
        QHash<QString, double> figures;
        QString contextLabel;
    };
    static Loaded read();
    void apply(const Loaded& loaded);
    // Reads on a worker; `settled` runs once the newest answer came back. On
    // a failure the figures keep their previous values and the next load
    // tries again.
    void load(std::function<void()> settled);

    const QHash<QString, double>& figures() const { return _figures; }
    const QString& contextLabel() const { return _contextLabel; }
    const QString& clock() const { return _clock; }
    void tick(const QTime& now);

    // The nine cards in order; a figure not yet loaded shows as zero.
    QList<DashboardCard> cards() const;

    static QString money(double value);
    static QString clockText(const QTime& time);
    static int gridColumns(int width);
    // Width over height of a card.
    static double cardAspect(int width);
    static int margin(int width) { return width >= 700 ? 9 : 6; }
    static int spacing(int width) { return width >= 700 ? 9 : 7; }
    static bool notesSideBySide(int width) { return width >= 760; }

private:
    QHash<QString, double> _figures;
    QString _contextLabel = QStringLiteral("—");
    QString _clock = QStringLiteral("—");
    NewestLoad _load{QStringLiteral("dashboard")};
};

}  // namespace wexa
