#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace lxmms {

// Pointers to records of one read, in list order. The list shares ownership of
// that read's records: a later read or clear on another thread never frees a
// record while a list that holds it still exists. Keep the list (not only the
// pointers taken from it) for as long as the records are used.
template <class T>
class recordList_t {
public:
    using value_type = T*;
    using const_iterator = typename std::vector<T*>::const_iterator;

    recordList_t() = default;
    recordList_t(std::shared_ptr<const void> owner, std::vector<T*> records)
        : owner_(std::move(owner)), records_(std::move(records)) {}

    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    T* operator[](std::size_t i) const { return records_[i]; }
    T* at(std::size_t i) const { return records_.at(i); }
    T* front() const { return records_.front(); }
    T* back() const { return records_.back(); }
    const_iterator begin() const { return records_.begin(); }
    const_iterator end() const { return records_.end(); }
    // The bare pointers; valid only while this list (or another of the same read) lives.
    const std::vector<T*>& records() const { return records_; }

private:
    std::shared_ptr<const void> owner_;
    std::vector<T*> records_;
};

}  // namespace lxmms
