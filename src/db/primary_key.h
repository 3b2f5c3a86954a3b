#pragma once

#include <QString>

namespace wexa {

// The column a table's rows are found by: the first column of its declared
// primary key, or, in a table that declares none, a column named `id`.
struct PrimaryKey {
    QString column;
    // Its declared type names an integer (INTEGER, INT, BIGINT...), so the
    // key is a row number that can be carried as one.
    bool integer = false;
    // False when `id` stands in for a key the table does not declare.
    bool declared = false;
};

}  // namespace wexa
