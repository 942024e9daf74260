#pragma once

// The record list a reader owns, shared between the reading thread and the
// query thread. A read builds a new generation of records aside and publishes
// it in one step; lists handed out keep their generation alive.

#include <lxmms0/recordList.h>

#include <QString>
#include <QStringList>
#include <lxgeodesy1/coordLL.h>

#include <memory>
#include <mutex>
#include <vector>

namespace lxmms {

template <class T>
struct generation_t {
    std::vector<T*> records;
    generation_t() = default;
    generation_t(const generation_t&) = delete;
    generation_t& operator=(const generation_t&) = delete;
    ~generation_t() {
        for (T* record : records)
            delete record;
    }
};

template <class T>
class recordStore_t {
public:
    using generationPtr = std::shared_ptr<generation_t<T>>;

    recordStore_t() : current_(std::make_shared<generation_t<T>>()) {}

    std::shared_ptr<const generation_t<T>> current() const {
        std::lock_guard lock(mutex_);
        return current_;
    }

    recordList_t<T> list() const {
        auto generation = current();
        return recordList_t<T>(generation, generation->records);
    }

    // Replaces the list; the old records go when their last holder lets go.
    void publish(generationPtr next) {
        generationPtr old;
        std::lock_guard lock(mutex_);
        old = std::move(current_);
        current_ = std::move(next);
    }

    void clear() { publish(std::make_shared<generation_t<T>>()); }

    template <class Match>
    T* first(Match match) const {
        auto generation = current();
        for (T* record : generation->records)
            if (match(*record))
                return record;
        return nullptr;
    }

    QString error() const {
        std::lock_guard lock(mutex_);
        return error_;
    }
    void setError(const QString& text) {
        std::lock_guard lock(mutex_);
        error_ = text;
    }
    QStringList recordErrors() const {
        std::lock_guard lock(mutex_);
        return recordErrors_;
    }
    void setRecordErrors(const QStringList& errors) {
        std::lock_guard lock(mutex_);
        recordErrors_ = errors;
    }

    // Held for a whole reading operation so that two reads never interleave.
    std::mutex& readMutex() { return readMutex_; }

private:
    mutable std::mutex mutex_;
    std::mutex readMutex_;
    generationPtr current_;
    QString error_;
    QStringList recordErrors_;
};

// True when a range query with this range and centre can hold anything.
bool validQuery(double range, lxgeodesy::coordLL_t centre);
// True when the position lies within range metres of the centre, bound and
// the centre itself included.
bool withinRange(lxgeodesy::coordLL_t position, lxgeodesy::coordLL_t centre, double range);

// Records with at least one vertex in range, in list order.
template <class T>
recordList_t<T> verticesInRange(const recordStore_t<T>& store, double range, lxgeodesy::coordLL_t centre) {
    auto generation = store.current();
    std::vector<T*> found;
    if (validQuery(range, centre)) {
        for (T* record : generation->records) {
            for (const auto& vertex : record->points()) {
                if (withinRange(vertex, centre, range)) {
                    found.push_back(record);
                    break;
                }
            }
        }
    }
    return recordList_t<T>(generation, std::move(found));
}

// Records whose position lies in range, in list order.
template <class T, class Position>
recordList_t<T> positionsInRange(const recordStore_t<T>& store, double range, lxgeodesy::coordLL_t centre,
                                 Position position) {
    auto generation = store.current();
    std::vector<T*> found;
    if (validQuery(range, centre)) {
        for (T* record : generation->records)
            if (withinRange(position(*record), centre, range))
                found.push_back(record);
    }
    return recordList_t<T>(generation, std::move(found));
}

}  // namespace lxmms
