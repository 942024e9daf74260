/*
 * Builds and queries a menu bar by title. Menus and submenus share one map keyed by title with '&'
 * removed, so "&File" and "File" name the same menu. Adding an action or separator to an unknown
 * title creates a top-level menu first. Action lookups also compare texts without '&'. The insert
 * methods append when the anchor is not found and return false.
 */
#include <hestrel1/menuManager.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <map>

namespace hestrel {

namespace {
// Removes mnemonic markers, so "&Edit" becomes "Edit".
QString plain(QString text) { return text.remove(QLatin1Char('&')); }
}

struct menuManager_t::private_t {
    QMenuBar* bar = nullptr;
    std::map<QString, QMenu*> menus;

    // A known submenu title resolves to that submenu, because submenus are in the same map.
    QMenu* menuOrAdd(menuManager_t* self, const QString& title) {
        QMenu* m = self->menu(title);
        return m ? m : self->addMenu(title);
    }
};

menuManager_t::menuManager_t(QMenuBar* menuBar, QObject* parent) : QObject(parent), d(new private_t) {
    d->bar = menuBar;
}

menuManager_t::~menuManager_t() { delete d; }

QMenuBar* menuManager_t::menuBar() const { return d->bar; }

QMenu* menuManager_t::menu(const QString& title) const {
    auto it = d->menus.find(plain(title));
    return it == d->menus.end() ? nullptr : it->second;
}

QMenu* menuManager_t::addMenu(const QString& title) {
    if (QMenu* m = menu(title))
        return m;
    QMenu* m = d->bar->addMenu(title);
    d->menus[plain(title)] = m;
    return m;
}

QMenu* menuManager_t::addSubMenu(const QString& menuTitle, const QString& subTitle) {
    // A new submenu is always created, and its map entry replaces any earlier menu with the same
    // plain title.
    QMenu* sub = d->menuOrAdd(this, menuTitle)->addMenu(subTitle);
    d->menus[plain(subTitle)] = sub;
    return sub;
}

void menuManager_t::addMenuAction(const QString& menuTitle, QAction* action) {
    d->menuOrAdd(this, menuTitle)->addAction(action);
}

void menuManager_t::addMenuSeparator(const QString& menuTitle) { d->menuOrAdd(this, menuTitle)->addSeparator(); }

QAction* menuManager_t::findAction(const QString& menuTitle, const QString& text) const {
    QMenu* m = menu(menuTitle);
    if (!m)
        return nullptr;
    for (QAction* a : m->actions())
        if (!a->isSeparator() && plain(a->text()) == plain(text))
            return a;
    return nullptr;
}

bool menuManager_t::insertMenuAction(const QString& menuTitle, const QString& beforeText, QAction* action) {
    return insertMenuAction(menuTitle, findAction(menuTitle, beforeText), action);
}

bool menuManager_t::insertMenuAction(const QString& menuTitle, QAction* before, QAction* action) {
    QMenu* m = d->menuOrAdd(this, menuTitle);
    // The anchor must belong to this menu; otherwise nothing is passed to insertAction.
    const bool found = before && m->actions().contains(before);
    // QMenu::insertAction with a null anchor appends the action at the end.
    m->insertAction(found ? before : nullptr, action);
    return found;
}

bool menuManager_t::insertMenuSeparator(const QString& menuTitle, const QString& beforeText) {
    return insertMenuSeparator(menuTitle, findAction(menuTitle, beforeText));
}

bool menuManager_t::insertMenuSeparator(const QString& menuTitle, QAction* before) {
    QMenu* m = d->menuOrAdd(this, menuTitle);
    const bool found = before && m->actions().contains(before);
    m->insertSeparator(found ? before : nullptr);
    return found;
}

QStringList menuManager_t::entryTexts(const QString& menuTitle) const {
    QStringList out;
    if (QMenu* m = menu(menuTitle))
        for (QAction* a : m->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : plain(a->text()));
    return out;
}

}
