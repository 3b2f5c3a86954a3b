#pragma once

#include <QAbstractItemView>
#include <QVariant>

namespace wexa {

// The list a page is about (the rows a person works in), marked once by the
// page: where a page shows several tables, or its rows are widgets rather
// than a table's, the layout audits judge the room of this list and not of
// whichever table happens to be largest. A table or a tree gives the height
// of its rows itself; a list of row widgets (a scroll area of lines, or a
// column of tiles on a scrolling page) is given the height of one row.
inline constexpr const char* kMainListProperty = "wexaMainList";
inline constexpr const char* kMainListRowHeightProperty = "wexaMainListRowHeight";

inline void markMainList(QAbstractItemView* view) {
    view->setProperty(kMainListProperty, true);
}

inline void markMainList(QWidget* rows, int rowHeight) {
    rows->setProperty(kMainListProperty, true);
    rows->setProperty(kMainListRowHeightProperty, rowHeight);
}

inline bool isMainList(const QObject* widget) {
    return widget->property(kMainListProperty).toBool();
}

}  // namespace wexa
