// A bound on what the XML reader (pugixml) allocates while one file is read.
#pragma once

#include <cstddef>

namespace qex {

// While it lives, pugixml's allocations on this thread are counted, and an allocation that
// would take them beyond bytes fails: the parse then ends with status_out_of_memory and
// Exceeded() tells that the bound, not the system, refused. Documents made outside such a
// scope are not affected (the allocator is malloc and free underneath).
class XmlMemoryBudget {
public:
    explicit XmlMemoryBudget(std::size_t bytes);
    ~XmlMemoryBudget();
    XmlMemoryBudget(const XmlMemoryBudget&) = delete;
    XmlMemoryBudget& operator=(const XmlMemoryBudget&) = delete;

    bool Exceeded() const { return exceeded_; }

    // For the allocator: false (and Exceeded) when bytes more would pass the bound.
    bool Take(std::size_t bytes);
    void Give(std::size_t bytes) { left_ += bytes; }

private:
    std::size_t left_;
    bool exceeded_ = false;
    XmlMemoryBudget* outer_;
};

} // namespace qex
