#include "io/xml_memory_budget.h"

#include <pugixml.hpp>

#include <malloc.h>

#include <cstdlib>

namespace qex {

namespace {

thread_local XmlMemoryBudget* active = nullptr;

// The blocks are counted at the size malloc really gave, which it tells again at the free.
void* AllocateCounted(std::size_t size) {
    void* block = std::malloc(size);
    if (block && active && !active->Take(malloc_usable_size(block))) {
        std::free(block);
        return nullptr;
    }
    return block;
}

void FreeCounted(void* block) {
    if (block && active) active->Give(malloc_usable_size(block));
    std::free(block);
}

} // namespace

bool XmlMemoryBudget::Take(std::size_t bytes) {
    if (bytes > left_) {
        exceeded_ = true;
        return false;
    }
    left_ -= bytes;
    return true;
}

XmlMemoryBudget::XmlMemoryBudget(std::size_t bytes) : left_(bytes), outer_(active) {
    // Installed once for the process: blocks from before pass to free unchanged.
    static const bool installed = [] {
        pugi::set_memory_management_functions(AllocateCounted, FreeCounted);
        return true;
    }();
    (void)installed;
    active = this;
}

XmlMemoryBudget::~XmlMemoryBudget() { active = outer_; }

} // namespace qex
