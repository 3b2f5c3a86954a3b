#include "catalogue/xlsx_budget.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace wexa::xlsx {

namespace {

struct TreeBudget {
    bool active = false;
    qint64 remaining = 0;
    // Blocks freed while reading, kept for the next slice's tree: reusing
    // memory the process already touched is much cheaper than fresh pages.
    std::vector<void*> spare;
};
thread_local TreeBudget tBudget;
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);
constexpr std::size_t kMaxSpareBlocks = 1024;

std::size_t& blockSize(void* block) {
    return static_cast<std::size_t*>(block)[0];
}
std::size_t& blockCounted(void* block) {
    return static_cast<std::size_t*>(block)[1];
}

void* budgetAllocate(std::size_t size) {
    const bool counted = tBudget.active;
    if (counted) {
        if (static_cast<qint64>(size) > tBudget.remaining) {
            return nullptr;
        }
        tBudget.remaining -= static_cast<qint64>(size);
        for (std::size_t i = tBudget.spare.size(); i > 0; --i) {
            void* block = tBudget.spare[i - 1];
            if (blockSize(block) == size) {
                tBudget.spare[i - 1] = tBudget.spare.back();
                tBudget.spare.pop_back();
                return static_cast<char*>(block) + kBlockHeader;
            }
        }
    }
    void* block = std::malloc(size + kBlockHeader);
    if (block == nullptr) {
        if (counted) {
            tBudget.remaining += static_cast<qint64>(size);
        }
        return nullptr;
    }
    // The size, and whether it was counted, travel with the block so a block
    // freed outside the reading scope never corrupts the budget.
    blockSize(block) = size;
    blockCounted(block) = counted ? 1 : 0;
    return static_cast<char*>(block) + kBlockHeader;
}

void budgetDeallocate(void* pointer) {
    if (pointer == nullptr) {
        return;
    }
    void* block = static_cast<char*>(pointer) - kBlockHeader;
    if (blockCounted(block) != 0 && tBudget.active) {
        tBudget.remaining += static_cast<qint64>(blockSize(block));
        if (tBudget.spare.size() < kMaxSpareBlocks) {
            tBudget.spare.push_back(block);
            return;
        }
    }
    std::free(block);
}

}  // namespace

TreeBudgetScope::TreeBudgetScope(qint64 bytes) {
    static std::once_flag installed;
    std::call_once(installed,
                   [] { pugi::set_memory_management_functions(budgetAllocate, budgetDeallocate); });
    tBudget.active = true;
    tBudget.remaining = bytes;
}

TreeBudgetScope::~TreeBudgetScope() {
    for (void* block : tBudget.spare) {
        std::free(block);
    }
    tBudget = {};
}

}  // namespace wexa::xlsx
