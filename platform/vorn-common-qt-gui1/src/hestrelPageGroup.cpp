/*
 * Owns a set of pages together with one menu action per page, kept in two parallel lists. addPage
 * takes the page over as a child, and the action shows the page. For a dialog page, the dialog's
 * configurationModified is passed on and the group's clockTimeout reaches the dialog. Settings and
 * defaults go to each dialog page; widget pages are skipped.
 */
#include <vorn-common-qt-gui1/hestrelPageGroup.h>
#include <vorn-common-qt-gui1/hestrelDialog.h>
#include <vorn-common-qt-gui1/hestrelPage.h>

#include <QAction>

namespace vorn_common_qt_gui {

struct hestrelPageGroup_t::private_t {
    QList<hestrelPage_t*> pages;
    QList<QAction*> actions;
};

hestrelPageGroup_t::hestrelPageGroup_t(QObject* parent) : QObject(parent), d(new private_t) {
    // Emitting hideAllSubWindows hides every page.
    connect(this, &hestrelPageGroup_t::hideAllSubWindows, this, &hestrelPageGroup_t::hideAll);
}

hestrelPageGroup_t::~hestrelPageGroup_t() { delete d; }

QAction* hestrelPageGroup_t::addPage(hestrelPage_t* page) {
    page->setParent(this);
    auto* action = new QAction(page->title(), this);
    connect(action, &QAction::triggered, page, &hestrelPage_t::show);
    if (hestrelDialog_t* dialog = page->dialog()) {
        connect(dialog, &hestrelDialog_t::configurationModified, this, &hestrelPageGroup_t::configurationModified);
        connect(this, &hestrelPageGroup_t::clockTimeout, dialog, &hestrelDialog_t::handleClockTimeout);
    }
    d->pages.append(page);
    d->actions.append(action);
    return action;
}

const QList<hestrelPage_t*>& hestrelPageGroup_t::pages() const { return d->pages; }

QAction* hestrelPageGroup_t::actionForTitle(const QString& title) const {
    // Index i of pages and actions belong together; the first page with a matching title wins, and
    // an unknown title gives null.
    for (int i = 0; i < d->pages.size(); ++i)
        if (d->pages[i]->title() == title)
            return d->actions[i];
    return nullptr;
}

void hestrelPageGroup_t::saveSettings(lxconfig::config_t& cfg) {
    for (hestrelPage_t* p : d->pages)
        if (p->dialog())
            p->dialog()->saveSettings(cfg, -1);
}

void hestrelPageGroup_t::loadSettings(lxconfig::config_t& cfg) {
    for (hestrelPage_t* p : d->pages)
        if (p->dialog())
            p->dialog()->loadSettings(cfg, -1);
}

void hestrelPageGroup_t::useDefaults() {
    for (hestrelPage_t* p : d->pages)
        if (p->dialog())
            p->dialog()->useDefaults();
}

void hestrelPageGroup_t::closeAll() { hideAll(); }

void hestrelPageGroup_t::hideAll() {
    for (hestrelPage_t* p : d->pages)
        p->hide();
}

void hestrelPageGroup_t::removeAllPages() {
    // The lists are cleared before anything is deleted, so they never hold pointers to deleted
    // pages or actions; actions go before their pages.
    const QList<hestrelPage_t*> pages = d->pages;
    const QList<QAction*> actions = d->actions;
    d->pages.clear();
    d->actions.clear();
    qDeleteAll(actions);
    qDeleteAll(pages);
}

}
