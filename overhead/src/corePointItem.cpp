/*
 * Draws a corePoint on the map and offers its context menu. The item keeps only a guarded pointer
 * to the point, so a deleted point reads as null. Instead of connecting to the point, it compares
 * the point's current mark and NoGo flags with what it last saw whenever it is asked or drawn. It
 * rebuilds the proximity rings for the current point and blinks on a 500 ms timer while a NoGo
 * flag is set. Menu actions go to the point or object manager by name, and anything that rebuilds
 * the layer is deferred to the event loop.
 */
#include <hestrel-overhead1/corePointItem.h>

#include <hestrel-overhead1/alert.h>
#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/overheadDialog.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/pointManager.h>
#include <lxgeoview2/decorationList.h>
#include <lxgeoview2/rangeRing.h>

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <QWidgetAction>

#include <memory>

namespace hestrel::overhead {

// Always three rings, in the order white, yellow, red, each with the enabled flag and value from
// its alert setting.
std::array<proximityRing_t, 3> corePointItem_t::proximityRings() {
    const alertManager_t& alerts = alertManager_t::instance();
    auto ring = [&](alertType_t type, Qt::GlobalColor colour) {
        const alert_t& a = alerts.alert(type);
        return proximityRing_t{colour, a.enabled, a.value};
    };
    return {ring(alertWhite, Qt::white), ring(alertYellow, Qt::yellow), ring(alertRed, Qt::red)};
}

double corePointItem_t::firstEnabledProximityDistance() {
    const auto rings = proximityRings();
    // Red is checked first, then yellow, then white. For example, with white at 100 enabled,
    // yellow disabled and red at 50 enabled, the result is 50. With none enabled, it returns 0.
    for (int i = 2; i >= 0; --i)
        if (rings[i].enabled)
            return rings[i].distance;
    return 0;
}

// The context menu's entries, made when the menu is first asked for.
struct corePointItem_t::menu_t {
    QWidgetAction* title = nullptr;
    QAction* current = nullptr;
    QAction* edit = nullptr;
    QAction* remove = nullptr;
    QAction* center = nullptr;
    QAction* visibility = nullptr;
};

struct corePointItem_t::private_t {
    QPointer<corePoint_t> point;
    QString name;   // at construction: the menu's title
    lxgeoview::decorationList_t* decorations = nullptr;
    // The alert settings the rings were made from, while the point is current.
    std::unique_ptr<std::array<proximityRing_t, 3>> ringsFrom;
    std::unique_ptr<menu_t> menu;
    QTimer* flashTimer = nullptr;
    bool isPoint = true;
    bool showInfo = true;
    bool alertFlash = false;
    bool warnFlash = false;
    // The point's NoGo flags when the item last looked.
    bool alertSeen = false;
    bool warnSeen = false;
};

corePointItem_t::corePointItem_t(corePoint_t* point, const std::string& typeName, QObject* parent)
    : lxgeoview::item_t(typeName, parent), d(new private_t) {
    d->point = point;
    // Without a point, the item keeps its defaults: no rings, no flashing, and a menu titled with
    // an empty name.
    if (!point) {
        qWarning("corePointItem with no corePoint");
        return;
    }
    // The name and kind are captured once, so the menu title and labels keep them even if the
    // point changes later.
    d->name = point->name();
    d->isPoint = point->isPoint();
    // Builds rings at once if the point is already current, and starts flashing if a NoGo flag is
    // already set.
    followPoint();
}

corePointItem_t::~corePointItem_t() { delete d; }

void corePointItem_t::setShowInfo(bool show) { d->showInfo = show; }
bool corePointItem_t::showInfo() const { return d->showInfo; }
corePoint_t* corePointItem_t::corePoint() const { return d->point; }
// False until the decoration list has been created, and while it is empty.
bool corePointItem_t::hasDecorations() const { return d->decorations && d->decorations->numDecorations() != 0; }

bool corePointItem_t::warnFlashActive() const {
    // Checking the point first makes the answer reflect its latest flags.
    followPoint();
    return d->warnFlash;
}

bool corePointItem_t::alertFlashActive() const {
    followPoint();
    return d->alertFlash;
}

lxgeoview::decorationList_t* corePointItem_t::decorationList() const {
    followPoint();
    return rings();
}

lxgeoview::decorationList_t* corePointItem_t::rings() const {
    // Created lazily on first request; const_cast lets the const getters create and cache it.
    if (!d->decorations)
        d->decorations = const_cast<corePointItem_t*>(this)->createDecorationList();
    return d->decorations;
}

// A map holds thousands of these items: rather than a connection each to its
// point, the item reads the point's current mark and NoGo flags whenever it
// draws or is asked, and the main map redraws when those change.
void corePointItem_t::followPoint() const {
    const corePoint_t* p = d->point;
    if (!p)
        return;
    auto* self = const_cast<corePointItem_t*>(this);
    // Rebuilds when the point is current and has no rings or the alert settings changed, for
    // example a yellow distance changed from 200 to 300. Also rebuilds when the point is no longer
    // current but rings are still held.
    if (p->currentPoint() ? !d->ringsFrom || *d->ringsFrom != proximityRings() : d->ringsFrom != nullptr)
        self->makeRings();
    // Any flag change since the last look restarts the flash from its on state.
    if (p->noGoWarnActive() != d->warnSeen || p->noGoAlertActive() != d->alertSeen)
        self->startFlash();
}

// A hidden point is drawn at alpha 51 of 255; with no point, the item is drawn opaque.
int corePointItem_t::transparencyValue() const { return !d->point || d->point->isVisible() ? 255 : 51; }

std::list<QAction*> corePointItem_t::actions() const {
    if (!d->showInfo)
        return {};
    if (!d->menu) {
        auto* self = const_cast<corePointItem_t*>(this);
        d->menu = std::make_unique<menu_t>();
        menu_t& m = *d->menu;
        // The title label becomes the widget action's default widget, and the actions are parented
        // to the item, so they live as long as the item does.
        auto* label = new QLabel(d->name);
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        font.setPointSize(10);
        font.setWeight(QFont::Bold);
        label->setFont(font);
        m.title = new QWidgetAction(self);
        m.title->setDefaultWidget(label);
        m.current = new QAction(tr("Set as Current Point"), self);
        m.edit = new QAction(tr("Edit Details..."), self);
        m.remove = new QAction(d->isPoint ? tr("Delete Point") : tr("Delete Object"), self);
        m.center = new QAction(tr("Center Map on %1").arg(d->isPoint ? tr("Point") : tr("Object")), self);
        m.visibility = new QAction(tr("Toggle Visibility"), self);
        connect(m.edit, &QAction::triggered, self, &corePointItem_t::editPoint);
        connect(m.remove, &QAction::triggered, self, &corePointItem_t::deletePoint);
        connect(m.current, &QAction::triggered, self, &corePointItem_t::makeCurrentPoint);
        connect(m.center, &QAction::triggered, self, &corePointItem_t::centerMap);
        connect(m.visibility, &QAction::triggered, self, &corePointItem_t::toggleVisibility);
    }
    const menu_t& m = *d->menu;
    std::list<QAction*> list{m.title, m.edit, m.center};
    // The current point offers only title, edit and centre: it cannot be made current again,
    // hidden or deleted.
    if (!d->point || !d->point->currentPoint()) {
        list.push_back(m.current);
        list.push_back(m.visibility);
        list.push_back(m.remove);
    }
    return list;
}

void corePointItem_t::checkCurrentPoint() {
    if (!d->point)
        return;
    // Rebuilds the rings even if the alert settings are unchanged, then asks for a redraw.
    makeRings();
    emit requestUpdate();
}

// One ring per enabled White, Yellow and Red alert around the current point;
// none around any other. Quietly: the caller asks for the redraw, if any.
void corePointItem_t::makeRings() {
    // Expects a non-null point; every caller here checks d->point before calling.
    if (!d->point->currentPoint()) {
        d->ringsFrom.reset();
        if (d->decorations) {
            const QSignalBlocker quiet(d->decorations);
            d->decorations->clear();
        }
        return;
    }
    d->ringsFrom = std::make_unique<std::array<proximityRing_t, 3>>(proximityRings());
    lxgeoview::decorationList_t* list = rings();
    // Blocking the list's signals stops each clear and add from signalling on its own.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const proximityRing_t& alert : *d->ringsFrom) {
        if (!alert.enabled)
            continue;
        auto* ring = new lxgeoview::rangeRing_t;
        ring->color(alert.color);
        // One ring with the alert's value as its radius.
        ring->addRings(float(alert.distance), 1);
        list->addDecoration(ring);
    }
}



void corePointItem_t::makeCurrentPoint() {
    if (d->point)
        overheadSettings_t::instance().setCurrentPoint(d->point.data());
}

void corePointItem_t::editPoint() {
    if (!d->point)
        return;
    // The manager looks the entry up by name, so two entries with one name resolve to whichever it
    // finds.
    if (d->point->isPoint())
        pointManager_t::instance().editPointForName(d->point->name());
    else
        objectManager_t::instance().editObjectForName(d->point->name());
}

void corePointItem_t::centerMap() {
    if (!d->point)
        return;
    const bool ok = d->point->isPoint() ? pointManager_t::instance().centerOnPoint(d->point->name())
                                        : objectManager_t::instance().centerOnObject(d->point->name());
    if (!ok)
        operatorPrompts_t::current().warning(
            tr("Invalid Position Coordinates"),
            tr("The position of the selected point/object is invalid  in this coordinate system and cannot be "
               "centered on."));
}

namespace {
// Saves and rebuilds the list once the menu handler has returned: the rebuild
// deletes this item.
void saveAndRebuild(bool isPoint) {
    if (isPoint) {
        pointManager_t::instance().savePoints();
        QTimer::singleShot(0, &pointManager_t::instance(), &pointManager_t::triggerSignal);
    } else {
        objectManager_t::instance().saveObjects();
        QTimer::singleShot(0, &objectManager_t::instance(), &objectManager_t::triggerSignal);
    }
}
}

void corePointItem_t::toggleVisibility() {
    // The point is checked again after authorize, so a point deleted in the meantime is not
    // touched.
    if (!d->point || !overheadDialog_t::authorize(nullptr) || !d->point)
        return;
    d->point->setVisible(!d->point->isVisible());
    saveAndRebuild(d->point->isPoint());
}

void corePointItem_t::deletePoint() {
    if (!d->point)
        return;
    const bool isPoint = d->point->isPoint();
    // The operator confirms before authorization is asked for.
    const bool yes = isPoint ? operatorPrompts_t::current().question(tr("Delete Point"),
                                                                    tr("Do you really want to delete this point?"))
                             : operatorPrompts_t::current().question(tr("Delete Object"),
                                                                    tr("Do you really want to delete this object?"));
    if (!yes || !d->point || !overheadDialog_t::authorize(nullptr) || !d->point)
        return;
    // The name, not the pointer, goes into the deferred call, since neither the item nor the point
    // may exist when it runs.
    const QString name = d->point->name();
    // Deleting the point rebuilds the layer that holds this item: after the handler.
    if (isPoint) {
        // The manager is the context object, so the call is dropped if the manager no longer
        // exists when it would run.
        QTimer::singleShot(0, &pointManager_t::instance(), [name] {
            pointManager_t& m = pointManager_t::instance();
            m.deletePoint(name);
            m.savePoints();
            m.triggerSignal();
        });
    } else {
        QTimer::singleShot(0, &objectManager_t::instance(), [name] {
            objectManager_t& m = objectManager_t::instance();
            m.deleteObject(name);
            m.saveObjects();
            m.triggerSignal();
        });
    }
}

void corePointItem_t::checkNoGoFlash() {
    startFlash();
    emit requestUpdate();
}

// A set flag shows at once and blinks from then on, 500 ms on and 500 ms off;
// with both clear the blink stops. The timer is made for the first flag.
void corePointItem_t::startFlash() {
    // Both flash states start on, so a newly set flag is visible before the first tick.
    const bool alert = d->point && d->point->noGoAlertActive(), warn = d->point && d->point->noGoWarnActive();
    d->alertSeen = alert;
    d->warnSeen = warn;
    d->alertFlash = alert;
    d->warnFlash = warn;
    if (alert || warn) {
        if (!d->flashTimer) {
            d->flashTimer = new QTimer(this);
            connect(d->flashTimer, &QTimer::timeout, this, &corePointItem_t::flash);
        }
        // Calling start again restarts the 500 ms interval from now.
        d->flashTimer->start(500);
    } else if (d->flashTimer) {
        d->flashTimer->stop();
    }
}

void corePointItem_t::flash() {
    if (!d->point)
        return;
    // A flag that changed since the last look starts the blink afresh (or ends it).
    if (d->point->noGoWarnActive() != d->warnSeen || d->point->noGoAlertActive() != d->alertSeen) {
        checkNoGoFlash();
        return;
    }
    // Only a flag that is set toggles; a clear flag's flash stays off.
    if (d->warnSeen)
        d->warnFlash = !d->warnFlash;
    if (d->alertSeen)
        d->alertFlash = !d->alertFlash;
    emit requestUpdate();
}

}
