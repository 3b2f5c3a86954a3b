#pragma once

#include "access/app_user.h"
#include "context/app_settings_service.h"
#include "db/newest_load.h"
#include "support/row.h"

#include <QString>
#include <QVariantList>

#include <exception>
#include <functional>
#include <optional>

namespace wexa::archive {

// --- the readers of the archive and the return screen. A "," in a stored or
// typed amount here is a thousands separator (1,250.5 reads 1250.5).
QString str(const QVariant& value);
double num(const QVariant& value);
// num written with exactly two decimals, "-12.50" for -12.5.
QString money(const QVariant& value);
// A whole number; "12.0" or text reads 0.
qint64 id(const QVariant& value);
// The part before the first "T" (2025-03-01T10:00:00 gives 2025-03-01).
QString datePart(const QVariant& value);

// The text a failure shows the user.
QString failureOf(const std::exception& error);

constexpr int kPageSize = 100;

struct ArchiveFilters {
    QString from;
    QString to;
    QString search;
    bool dueOnly = false;
};

// The archive statement of the mode: the invoices and the returns made
// against them, newest first, leaving out reversed invoices, their returns
// and the returns written by a deletion; due-only applies to invoices alone.
QString historySql(bool isSales, bool dueOnly);
// Its twenty arguments: the nine of each half, then 101 and the offset. The
// search matches numbers, party names and dates; a search of digits alone
// is a document's number and leaves the dates out.
QVariantList historyArgs(const ArchiveFilters& filters, const CompanyContext& context, int page);
// The lines of an archive row: name, qty, unit_name, price, total. Throws.
Rows detailLines(const Row& row);

// SALE or PURCHASE; false for returns and for no row.
bool isOriginalInvoice(const Row* row);
// The selected document as the text the copy button puts on the clipboard.
QString copyText(const Row& row, const Rows& lines, bool isSales);
// A reason counts when its trimmed text has at least three characters.
bool reasonAcceptable(const QString& text);
QString deleteConfirmMessage(const Row& row, const QString& reason);
QString reasonIntro(const Row& row);
QString cancelMessage(const Row& row);
QString correctionMessage(const Row& row);

// What a load brings back from the worker.
struct PageResult {
    Rows rows;
    bool hasMore = false;
    QString contextLabel;
    // Set when the load failed: the failure's text.
    std::optional<QString> failure;
};
// Runs the statement of one page. Safe on a worker; never throws.
PageResult loadPage(bool isSales, const ArchiveFilters& filters, int page);

// The archive of one mode without widgets: filters, paging, the rows of the
// page shown, the selection and its lines, and the deletion. Loads are begun
// here, run on a worker and finished here; an answer of a load older than
// the newest one begun is dropped, whatever order the answers come in.
class ArchiveLogic {
public:
    ArchiveLogic(AppUser user, bool isSales);

    bool isSales() const { return _isSales; }
    ArchiveFilters filters;

    struct LoadTicket {
        quint64 generation = 0;
        bool isSales = true;
        ArchiveFilters filters;
        int page = 0;
    };
    LoadTicket beginLoad(bool resetPage);
    // False when the answer was stale and dropped.
    bool finishLoad(const LoadTicket& ticket, const PageResult& result);
    // Reads the page on a worker; `settled` runs when the newest answer is taken.
    void load(bool resetPage, std::function<void()> settled);

    // The lines of a row; begun on a tap and after each load.
    struct DetailTicket {
        quint64 generation = 0;
        int index = -1;
        Row row;
    };
    std::optional<DetailTicket> beginDetails(int index);
    bool finishDetails(const DetailTicket& ticket, const std::optional<Rows>& lines);
    // Reads the lines of a row on a worker; a failed read shows none (and is
    // logged). `settled` runs when the newest answer is taken.
    void loadDetails(int index, std::function<void()> settled);

    bool loading() const { return _loading; }
    const std::optional<QString>& errorMessage() const { return _error; }
    const QString& contextLabel() const { return _contextLabel; }
    const Rows& rows() const { return _rows; }
    int page() const { return _page; }
    bool hasMore() const { return _hasMore; }
    bool canNext() const { return !_loading && _hasMore; }
    bool canPrevious() const { return !_loading && _page > 0; }
    // Move the page; true when a load is due.
    bool nextPage();
    bool previousPage();
    void setToday();
    void setAllDates();
    void clearFilters();

    // -1 when nothing is selected.
    int selectedIndex() const { return _selected; }
    const Row* selected() const;
    const Rows& detailLines() const { return _lines; }

    double pageNet() const;
    double pagePaid() const;
    double pageDue() const;

    bool canEditSelected() const;
    // The deletion by full reversal of the row the user confirmed (a load
    // may have changed the selection meanwhile); the notice to show and
    // whether it succeeded (then reload from the first page).
    struct DeleteOutcome {
        bool deleted = false;
        QString notice;
    };
    DeleteOutcome deleteInvoice(const Row& row, const QString& reason) const;

private:
    bool mayEdit() const;
    void startLoad(bool resetPage);
    void takePage(const PageResult& result);
    void takeDetails(int index, const std::optional<Rows>& lines);

    AppUser _user;
    bool _isSales;
    NewestLoad _load{QStringLiteral("invoice archive")};
    NewestLoad _detailLoad{QStringLiteral("invoice archive lines")};
    bool _loading = false;
    std::optional<QString> _error;
    QString _contextLabel;
    Rows _rows;
    Rows _lines;
    int _selected = -1;
    int _page = 0;
    bool _hasMore = false;
};

}  // namespace wexa::archive
