#pragma once

#include "db/newest_load.h"
#include "db/read_cancellation.h"
#include "reports/journal_reports.h"
#include "reports/report_builders.h"
#include "screens/reports/report_column_choices.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace wexa {

// The reports screen without its widgets: the period, the choices, the four
// reports and their loading. Reads run on a worker on a reader connection;
// a newer request cancels an older one and its answer is dropped, so what is
// shown is always the newest request's. Nothing is stored: each screen starts
// from the initial values.
class ReportsLogic : public QObject {
    Q_OBJECT
public:
    // `now` is the moment the screen was created: the period runs from the
    // first of its month to its day.
    explicit ReportsLogic(const QDateTime& now = QDateTime::currentDateTime(),
                          QObject* parent = nullptr);
    ~ReportsLogic() override;

    // Where copies go; the view puts the system clipboard here.
    void setClipboard(std::function<void(const QString&)> clipboard) {
        _clipboard = std::move(clipboard);
    }

    QDate from() const { return _from; }
    QDate to() const { return _to; }
    QString fromDay() const;
    QString toDay() const;
    const QString& grouping() const { return _grouping; }
    const QString& postedFilter() const { return _postedFilter; }
    const QString& detailScope() const { return _detailScope; }
    const QString& detailMode() const { return _detailMode; }
    const QString& inventorySearch() const { return _inventorySearch; }
    const QString& detailSearch() const { return _detailSearch; }
    bool loading() const { return _loading; }
    bool detailLoading() const { return _detailLoading; }

    reports::SharedRows salesRows() const { return _salesRows; }
    reports::SharedRows purchaseRows() const { return _purchaseRows; }
    reports::SharedRows inventoryRows() const { return _inventoryRows; }
    reports::SharedRows detailRows() const { return _detailRows; }
    const QStringList& detailHeaders() const { return _detailHeaders; }
    const reports::MoneyKpis& salesKpis() const { return _salesKpis; }
    const reports::MoneyKpis& purchaseKpis() const { return _purchaseKpis; }

    // The headers of the three fixed tables.
    static QStringList salesHeaders();
    static QStringList purchaseHeaders();
    static QStringList inventoryHeaders();
    // The key-figure tiles of a money report: label and value.
    static QList<std::pair<QString, QString>> kpiTiles(const reports::MoneyKpis& kpis);

    // Reloads the five document lists and rebuilds every report, then
    // restarts the detailed report.
    void refreshAll();
    // Each of these sets its field and reloads all (a start after the end
    // simply gives empty reports).
    void setFrom(const QDate& day);
    void setTo(const QDate& day);
    void setGrouping(const QString& grouping);
    void setPostedFilter(const QString& filter);
    void setInventorySearch(const QString& search);

    // The detailed report: a change of scope or mode restarts it with the new
    // headers over an empty table; a change of the search only narrows the
    // lines already read (it reads again only when none are held).
    void setDetailScope(const QString& scope);
    void setDetailMode(const QString& mode);
    void setDetailSearch(const QString& search);
    // Reads the detailed report again ("جلب التقرير", and after a full reload).
    void refreshDetails();

    ReportColumnChoices& columnChoices() { return _columns; }
    QString csv(const QString& title, const QStringList& headers, const reports::ReportRows& rows);
    // Copies the visible columns of a report and says so; nothing for no rows.
    void copy(const QString& title, const QStringList& headers, const reports::ReportRows& rows);

signals:
    void changed();
    void notice(const QString& text);

private:
    void startDetails();
    void showDetailRows();

    QDate _from;
    QDate _to;
    QString _grouping;
    QString _postedFilter;
    QString _detailScope;
    QString _detailMode;
    QString _inventorySearch;
    QString _detailSearch;
    bool _loading = false;
    bool _detailLoading = false;

    reports::SharedRows _salesRows;
    reports::SharedRows _purchaseRows;
    reports::SharedRows _inventoryRows;
    reports::SharedRows _detailRows;
    QStringList _detailHeaders;
    reports::MoneyKpis _salesKpis;
    reports::MoneyKpis _purchaseKpis;

    // The journal read for `_journalRequest`, narrowed by the search on demand.
    reports::SharedJournal _journal;
    reports::JournalRequest _journalRequest;

    // The reads of the reports and the detailed report, one at a time on a
    // thread of their own: the C library binds a thread to one of its arenas,
    // so every refresh frees and takes its rows in the same arena, where the
    // memory the refresh before it freed is waiting. On the shared threads a
    // refresh landed in whichever arena its thread had, and each arena kept a
    // refresh's worth of freed memory. Declared before the loads: they cancel
    // their reads as they go, then this waits for the read under way to stop.
    QThreadPool _readThread;
    NewestLoad _load{QStringLiteral("reports")};
    NewestLoad _detailLoad{QStringLiteral("detailed report")};
    ReportColumnChoices _columns;
    std::function<void(const QString&)> _clipboard;
};

}  // namespace wexa
