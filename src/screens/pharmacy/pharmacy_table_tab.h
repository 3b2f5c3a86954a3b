#pragma once

#include "access/app_user.h"
#include "screens/pharmacy/pharmacy_load.h"

#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QLineEdit;
class QTableView;
class QVBoxLayout;

namespace wexa {

class BusyIndicator;

// What the cards and batches tabs share: a search field, the spinner of the
// first load, and the table whose rows are acted on by Enter or by a click on
// one column; reads run on a worker and the newest answer is shown.
class PharmacyTableTab : public QWidget {
    Q_OBJECT
public:
    bool loading() const { return _loading; }
    QLineEdit* searchField() const { return _search; }
    QTableView* table() const { return _table; }

signals:
    void loaded();

protected:
    PharmacyTableTab(const AppUser& user, QWidget* parent);
    QLineEdit* makeSearch(const QString& hint, int minimumWidth);
    // The spinner and the table under the command bar; `act` gets the row of
    // an activated line or of a click in `actionColumn`.
    void placeTable(QVBoxLayout* column, QAbstractItemModel* model, int columnWidth,
                    int actionColumn, std::function<void(int)> act);
    // `start(show, fail)` starts the logic's read; `show` gets the newest answer.
    template <class Start, class Show>
    void load(Start start, Show show);

    AppUser _user;

private:
    void refresh();

    bool _loading = true;
    bool _firstLoad = true;
    QLineEdit* _search = nullptr;
    BusyIndicator* _spinner = nullptr;
    QTableView* _table = nullptr;
    QWidget* _scroll = nullptr;
};

template <class Start, class Show>
void PharmacyTableTab::load(Start start, Show show) {
    _loading = true;
    refresh();
    loadNewestPharmacyData(
        this, std::move(start),
        [this, show = std::move(show)](const auto& lines) {
            _firstLoad = false;
            show(lines);
        },
        [this] {
            _loading = false;
            refresh();
            emit loaded();
        });
}

}  // namespace wexa
