#pragma once

#include <QtGlobal>

namespace wexa::xlsx {

// While alive, every node pugixml allocates on this thread is counted against
// `bytes`, so a part made of millions of tiny elements stops with a clear error
// (the parse reports out of memory) instead of exhausting memory.
class TreeBudgetScope {
public:
    explicit TreeBudgetScope(qint64 bytes);
    ~TreeBudgetScope();
    TreeBudgetScope(const TreeBudgetScope&) = delete;
    TreeBudgetScope& operator=(const TreeBudgetScope&) = delete;
};

}  // namespace wexa::xlsx
