#pragma once

// The frame every reading operation shares: open its files, build a new
// generation of records aside, publish it, and write the cache when asked.

#include "leaseFiles.h"
#include "leaseText.h"
#include "recordStore.h"

#include <memory>
#include <mutex>

namespace lxmms {

// build(lineReader_t, generation_t<T>&, QStringList& errors). Returns the new
// generation, or null when the file could not be opened (the list is unchanged).
template <class T, class Build>
std::shared_ptr<generation_t<T>> readOneFile(recordStore_t<T>& store, const std::string& directory,
                                             const char* subfolder, const char* name, Build build) {
    std::lock_guard reading(store.readMutex());
    QByteArray data;
    const QString failure = openByName(directory, subfolder, name, data);
    if (!failure.isEmpty()) {
        store.setError(failure);
        return nullptr;
    }
    auto next = std::make_shared<generation_t<T>>();
    QStringList errors;
    build(lineReader_t(std::move(data)), *next, errors);
    store.publish(next);
    store.setRecordErrors(errors);
    return next;
}

// readTexts(lineReader_t, generation&), readGeometry(lineReader_t, generation&,
// QStringList&), cacheText(const generation&) -> std::string.
template <class T, class Texts, class Geometry, class Cache>
bool readSourcePair(recordStore_t<T>& store, const std::string& directory, const sourcePair_t& pair,
                    const char* cacheName, bool writeCache, Texts readTexts, Geometry readGeometry, Cache cacheText) {
    std::lock_guard reading(store.readMutex());
    QString folder;
    QByteArray texts, geometry;
    const QString failure = openSourcePair(directory, pair, folder, texts, geometry);
    if (!failure.isEmpty()) {
        store.setError(failure);
        return false;
    }
    auto next = std::make_shared<generation_t<T>>();
    QStringList errors;
    readTexts(lineReader_t(std::move(texts)), *next);
    readGeometry(lineReader_t(std::move(geometry)), *next, errors);
    store.publish(next);
    store.setRecordErrors(errors);
    if (writeCache) {
        const QString cacheFailure = writeCacheFile(folder, cacheName, cacheText(*next));
        if (!cacheFailure.isEmpty()) {
            store.setError(cacheFailure);
            return false;
        }
    }
    return !next->records.empty();
}

}  // namespace lxmms
