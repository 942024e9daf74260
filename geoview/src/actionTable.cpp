/*
 * Keeps named groups of actions for each item type name and returns them as one list, with
 * separators between the groups. Each registration creates its own separator action. The table
 * owns that separator and deletes it when its group empties or the table is destroyed. The listed
 * actions themselves are never deleted here.
 */
#include <lxgeoview2/actionTable.h>

#include <QAction>

#include <map>

namespace lxgeoview {

namespace {
struct group_t {
    std::string name;
    std::list<QAction*> actions;
    QAction* separator;
};
}

struct actionTable_t::private_t {
    // Groups of one type come out in the order they were registered.
    std::multimap<std::string, group_t> groups;
};

actionTable_t::actionTable_t() : d(new private_t) {}

actionTable_t::~actionTable_t() {
    for (auto& entry : d->groups)
        delete entry.second.separator;
    delete d;
}

// Registering the same type and group twice makes two groups, each with its own separator.
void actionTable_t::registerActions(const std::string& type, const std::string& group, std::list<QAction*> actions) {
    auto* separator = new QAction(QString(), nullptr);
    separator->setSeparator(true);
    d->groups.emplace(type, group_t{group, std::move(actions), separator});
}

void actionTable_t::unregisterActions(const std::string& type, const std::string& group, std::list<QAction*> actions) {
    auto [it, end] = d->groups.equal_range(type);
    while (it != end) {
        group_t& g = it->second;
        if (g.name != group) {
            ++it;
            continue;
        }
        // list::remove drops every copy of the action from the group.
        for (QAction* action : actions) {
            if (g.actions.empty())
                break;
            g.actions.remove(action);
        }
        // A group emptied by this call is erased along with its separator, so actions() no longer
        // shows it.
        if (g.actions.empty()) {
            delete g.separator;
            it = d->groups.erase(it);
        } else {
            ++it;
        }
    }
}

std::list<QAction*> actionTable_t::actions(const std::string& type) const {
    std::list<QAction*> result;
    auto [it, end] = d->groups.equal_range(type);
    for (; it != end; ++it) {
        result.insert(result.end(), it->second.actions.begin(), it->second.actions.end());
        result.push_back(it->second.separator);
    }
    // Drops the trailing separator, so groups A and B of one type give A's actions, one separator,
    // then B's actions.
    if (!result.empty())
        result.pop_back();
    return result;
}

}
