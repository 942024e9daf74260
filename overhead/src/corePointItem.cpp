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
#include <QTimer>
#include <QWidgetAction>

#include <memory>

namespace hestrel::overhead {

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
    std::unique_ptr<menu_t> menu;
    QTimer* flashTimer = nullptr;
    QMetaObject::Connection alertsWatch;
    bool isPoint = true;
    bool showInfo = true;
    bool alertFlash = false;
    bool warnFlash = false;
};

corePointItem_t::corePointItem_t(corePoint_t* point, const std::string& typeName, QObject* parent)
    : lxgeoview::item_t(typeName, parent), d(new private_t) {
    d->point = point;
    if (!point) {
        qWarning("corePointItem with no corePoint");
    } else {
        d->name = point->name();
        d->isPoint = point->isPoint();
        connect(point, &corePoint_t::currentPointChanged, this, &corePointItem_t::checkCurrentPoint);
        connect(point, &corePoint_t::detailsChanged, this, &lxgeoview::hittable_t::requestUpdate);
        connect(point, &corePoint_t::noGoActiveStatusChanged, this, &corePointItem_t::checkNoGoFlash);
    }
    checkCurrentPoint();
    checkNoGoFlash();
}

corePointItem_t::~corePointItem_t() { delete d; }

void corePointItem_t::setShowInfo(bool show) { d->showInfo = show; }
bool corePointItem_t::showInfo() const { return d->showInfo; }
bool corePointItem_t::warnFlashActive() const { return d->warnFlash; }
bool corePointItem_t::alertFlashActive() const { return d->alertFlash; }
corePoint_t* corePointItem_t::corePoint() const { return d->point; }
bool corePointItem_t::hasDecorations() const { return d->decorations && d->decorations->numDecorations() != 0; }

lxgeoview::decorationList_t* corePointItem_t::decorationList() const {
    if (!d->decorations)
        d->decorations = const_cast<corePointItem_t*>(this)->createDecorationList();
    return d->decorations;
}

int corePointItem_t::transparencyValue() const { return !d->point || d->point->isVisible() ? 255 : 51; }

std::list<QAction*> corePointItem_t::actions() const {
    if (!d->showInfo)
        return {};
    if (!d->menu) {
        auto* self = const_cast<corePointItem_t*>(this);
        d->menu = std::make_unique<menu_t>();
        menu_t& m = *d->menu;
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
    if (!d->point || !d->point->currentPoint()) {
        list.push_back(m.current);
        list.push_back(m.visibility);
        list.push_back(m.remove);
    }
    return list;
}

// The rings follow the alert settings while the point is current.
void corePointItem_t::followAlertSettings(bool follow) {
    if (follow == bool(d->alertsWatch))
        return;
    if (follow)
        d->alertsWatch = connect(&alertManager_t::instance(), &alertManager_t::alertsModified, this,
                                 &corePointItem_t::checkCurrentPoint);
    else
        disconnect(d->alertsWatch);
}

void corePointItem_t::checkCurrentPoint() {
    if (!d->point)
        return;
    const bool current = d->point->currentPoint();
    followAlertSettings(current);
    if (current || hasDecorations()) {
        lxgeoview::decorationList_t* rings = decorationList();
        rings->clear();
        if (current) {
            for (const proximityRing_t& alert : proximityRings()) {
                if (!alert.enabled)
                    continue;
                auto* ring = new lxgeoview::rangeRing_t;
                ring->color(alert.color);
                ring->addRings(float(alert.distance), 1);
                rings->addDecoration(ring);
            }
        }
    }
    emit requestUpdate();
}



void corePointItem_t::makeCurrentPoint() {
    if (d->point)
        overheadSettings_t::instance().setCurrentPoint(d->point.data());
}

void corePointItem_t::editPoint() {
    if (!d->point)
        return;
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
    if (!d->point || !overheadDialog_t::authorize(nullptr) || !d->point)
        return;
    d->point->setVisible(!d->point->isVisible());
    saveAndRebuild(d->point->isPoint());
}

void corePointItem_t::deletePoint() {
    if (!d->point)
        return;
    const bool isPoint = d->point->isPoint();
    const bool yes = isPoint ? operatorPrompts_t::current().question(tr("Delete Point"),
                                                                    tr("Do you really want to delete this point?"))
                             : operatorPrompts_t::current().question(tr("Delete Object"),
                                                                    tr("Do you really want to delete this object?"));
    if (!yes || !d->point || !overheadDialog_t::authorize(nullptr) || !d->point)
        return;
    const QString name = d->point->name();
    // Deleting the point rebuilds the layer that holds this item: after the handler.
    if (isPoint) {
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
    if (d->point && (d->point->noGoAlertActive() || d->point->noGoWarnActive())) {
        if (!d->flashTimer) {
            d->flashTimer = new QTimer(this);
            connect(d->flashTimer, &QTimer::timeout, this, &corePointItem_t::flash);
        }
        d->flashTimer->start(500);
        d->alertFlash = d->point->noGoAlertActive();
        d->warnFlash = d->point->noGoWarnActive();
    } else {
        if (d->flashTimer)
            d->flashTimer->stop();
        d->alertFlash = false;
        d->warnFlash = false;
    }
    emit requestUpdate();
}

void corePointItem_t::flash() {
    if (!d->point)
        return;
    if (d->point->noGoWarnActive())
        d->warnFlash = !d->warnFlash;
    if (d->point->noGoAlertActive())
        d->alertFlash = !d->alertFlash;
    emit requestUpdate();
}

}
