#pragma once
// The owned, name-unique list of a survey data manager (points, objects) and
// the state that guards its project file.

#include <QSet>
#include <QString>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace hestrel::overhead {

template <typename item_t> class surveyList_t {
public:
    ~surveyList_t() {
        retire = nullptr;
        emptying = nullptr;
        clear();
    }

    std::vector<item_t*> items;
    // Counts the removals from the list, so that whoever walks it across
    // turns of the event loop knows when an item it passed may be gone.
    unsigned long removals = 0;
    // Runs before the whole list is emptied, while every item is still in it.
    std::function<void()> emptying;
    // Where the items go when the whole list is emptied (a reload, a "clear
    // first" import, "Delete All"), already out of the list: deleted at once
    // unless the owner sets a deleter of its own, such as one that deletes a
    // large list a slice at a time.
    std::function<void(std::vector<item_t*>)> retire;

    // The first item of exactly that name (case-sensitive), else null.
    item_t* forName(const QString& name) const {
        auto it = std::find_if(items.begin(), items.end(), [&](item_t* i) { return i->name() == name; });
        return it == items.end() ? nullptr : *it;
    }
    item_t* first() const { return items.empty() ? nullptr : items.front(); }
    // Appends a copy unless the name is taken.
    bool add(const item_t& item) {
        if (forName(item.name()))
            return false;
        items.push_back(new item_t(item));
        return true;
    }
    // Takes over each item of `source` whose name is not taken, in order, as
    // add() would; `repeated[i]` tells that an earlier item of `source` has the
    // name of item i (repeatedNames, worked out where the items were made), so
    // only the names already in the list are looked up. `refused` hears each
    // item left out before it is deleted. The items must live in this list's thread.
    template <typename refused_t>
    void takeAll(std::vector<item_t*> source, const std::vector<bool>& repeated, refused_t refused) {
        QSet<QString> names;
        names.reserve(qsizetype(items.size()));
        for (const item_t* i : items)
            names.insert(i->name());
        // An empty list takes the source's vector itself: filling a fresh one
        // for a large import costs the taker page faults.
        const bool adopt = items.empty();
        if (!adopt)
            items.reserve(items.size() + source.size());
        size_t kept = 0;
        for (size_t k = 0; k < source.size(); ++k) {
            item_t* i = source[k];
            if ((k < repeated.size() && repeated[k]) || (!names.isEmpty() && names.contains(i->name()))) {
                refused(*i);
                delete i;
                continue;
            }
            if (adopt)
                source[kept++] = i;
            else
                items.push_back(i);
        }
        if (adopt) {
            source.resize(kept);
            items.swap(source);
        }
    }
    // Every item leaves the list before it is deleted, so that listeners of its
    // destroyed() never find the dying item in the list.
    void remove(const QString& name) {
        auto it = std::find_if(items.begin(), items.end(), [&](item_t* i) { return i->name() == name; });
        if (it == items.end())
            return;
        item_t* item = *it;
        items.erase(it);
        ++removals;
        delete item;
    }
    // Removes these items of the list in one pass, then deletes them.
    void remove(const std::vector<item_t*>& gone) {
        if (gone.empty())
            return;
        if (&gone == &items) {   // the whole list, as "Delete All" hands it over
            clear();
            return;
        }
        const QSet<item_t*> set(gone.begin(), gone.end());
        std::vector<item_t*> kept, removed;
        kept.reserve(items.size());
        for (item_t* i : items)
            (set.contains(i) ? removed : kept).push_back(i);
        items.swap(kept);
        ++removals;
        for (item_t* i : removed)
            delete i;
    }
    void clear() {
        if (emptying)
            emptying();
        ++removals;
        if (retire && !items.empty()) {
            std::vector<item_t*> gone;
            gone.swap(items);
            retire(std::move(gone));
            return;
        }
        while (!items.empty()) {
            item_t* item = items.back();
            items.pop_back();
            delete item;
        }
    }
};

// For each item, whether an earlier item has its name (exactly, case-sensitive).
template <typename item_t> std::vector<bool> repeatedNames(const std::vector<item_t*>& items) {
    std::vector<bool> repeated(items.size(), false);
    QSet<QString> names;
    names.reserve(qsizetype(items.size()));
    for (size_t k = 0; k < items.size(); ++k) {
        const qsizetype before = names.size();
        names.insert(items[k]->name());
        repeated[k] = names.size() == before;
    }
    return repeated;
}

// At the end of a worker's run: the items it made go to `target`, the thread
// that takes them over, and the names they repeat are worked out here, where
// it costs the GUI nothing.
template <typename item_t> std::vector<bool> handOver(const std::vector<item_t*>& items, QThread* target) {
    for (item_t* i : items)
        i->moveToThread(target);
    return repeatedNames(items);
}

// Empties a worker's result list into a new vector for the taker: the old
// one's memory came from the worker's heap, and giving it back from the GUI
// thread can make the allocator trim that whole heap there.
template <typename item_t> std::vector<item_t*> takeItems(std::vector<item_t*>& items) {
    std::vector<item_t*> taken(items.begin(), items.end());
    items.clear();
    return taken;
}

// When the project file of a survey list may be written and read.
struct surveyFileGuard_t {
    // Set while the file is written or a load starts; the timer clears it
    // after 5000 ms if the operation does not.
    bool configOpInProgress = false;
    QTimer* timer = nullptr;
    // A load or an import thread runs.
    bool threadRunning = false;
    // From the start of a load until its items are in the list; the timer
    // does not clear it, so no save ever writes a partial list.
    bool loadRunning = false;
    // A project was set while a thread ran: its load starts once that thread
    // has ended, and what the thread brings is the former project's.
    bool reloadPending = false;
    // The last load found a file it could not read.
    bool fileUnreadable = false;

    void start() {
        configOpInProgress = true;
        timer->start();
    }
    void reset() {
        configOpInProgress = false;
        timer->stop();
    }
    // The list does not hold the current project's items: their load runs,
    // or waits for a thread. A save then would write that list over the
    // project's file, and what is added would be lost.
    bool projectLoading() const { return loadRunning || reloadPending; }
    bool saveDropped() const { return configOpInProgress || projectLoading(); }
    bool loadRefused() const { return configOpInProgress || threadRunning; }
};

}
