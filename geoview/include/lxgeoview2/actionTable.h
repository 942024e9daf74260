#pragma once

#include <list>
#include <string>

class QAction;

namespace lxgeoview {

// Context-menu actions registered per item type, in named groups; the groups
// of a type come out separated by one separator each. The registered actions
// are not owned.
class actionTable_t {
public:
    actionTable_t();
    ~actionTable_t();
    actionTable_t(const actionTable_t&) = delete;
    actionTable_t& operator=(const actionTable_t&) = delete;

    void registerActions(const std::string& type, const std::string& group, std::list<QAction*> actions);
    void unregisterActions(const std::string& type, const std::string& group, std::list<QAction*> actions);
    std::list<QAction*> actions(const std::string& type) const;

private:
    struct private_t;
    private_t* d;
};

}
