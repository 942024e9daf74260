/*
 * Base for input handlers on a view: each Qt event handler calls a virtual impl hook, and the
 * defaults ignore the event. Some handlers add work of their own. A mouse move restarts a
 * one-second single-shot timer whose timeout asks the view for hover info at the last position,
 * and leaving stops it. A wheel event the hook leaves unaccepted zooms the view. initPan,
 * updatePan and finiPan are meant to be called in that order by subclasses; they turn a drag into
 * newCenter signals using the context bound by init.
 */
#include <lxgeoview2/viewController.h>

#include <lxgeoview2/view.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>

namespace lxgeoview {

struct viewController_t::private_t {
    viewContext_t context;
    // The context's record dies with its view; this pointer tells whether it still lives.
    QPointer<view_t> view;
    bool panning = false;
    QPoint lastPan{0, 0};
    // Whether the current drag has passed the start threshold; finiPan reports it.
    bool moved = false;
    QTimer* hoverTimer = nullptr;
    QPoint hoverPos{0, 0};
};

viewController_t::viewController_t(QObject* parent) : QObject(parent), d(new private_t) {
    // Parented to the controller, so it is deleted with it.
    d->hoverTimer = new QTimer(this);
    d->hoverTimer->setSingleShot(true);
    d->hoverTimer->setInterval(1000);
    connect(d->hoverTimer, &QTimer::timeout, this, &viewController_t::requestHoverInfo);
}

viewController_t::~viewController_t() { delete d; }

// Only the view is tracked through the guarded pointer; the context is kept as given.
void viewController_t::init(viewContext_t context) {
    d->context = context;
    d->view = context.view();
    d->panning = false;
}

void viewController_t::fini() {}

view_t* viewController_t::view() const { return d->view.data(); }
viewContext_t viewController_t::viewContext() const { return d->context; }

void viewController_t::keyPressEvent(QKeyEvent* event) { implKeyPressEvent(event); }
void viewController_t::enterEvent(QEvent* event) { implEnterEvent(event); }

void viewController_t::leaveEvent(QEvent* event) {
    d->hoverTimer->stop();
    implLeaveEvent(event);
}

void viewController_t::mouseDoubleClickEvent(QMouseEvent* event) { implMouseDoubleClickEvent(event); }
void viewController_t::mousePressEvent(QMouseEvent* event) { implMousePressEvent(event); }

void viewController_t::mouseMoveEvent(QMouseEvent* event) {
    d->hoverPos = event->position().toPoint();
    // Restarted on every move, so hover info appears only after one second without movement.
    d->hoverTimer->start(1000);
    implMouseMoveEvent(event);
}

void viewController_t::mouseReleaseEvent(QMouseEvent* event) { implMouseReleaseEvent(event); }

void viewController_t::wheelEvent(QWheelEvent* event) {
    // The subclass gets the first chance; the default hook ignores the event, which lets the zoom
    // below run.
    implWheelEvent(event);
    if (event->isAccepted())
        return;
    view_t* v = view();
    if (!v || !v->isZoomable())
        return;
    // angleDelta is in eighths of a degree, so one notch of 120 is one step and -240 gives -2,
    // that is zoomStep to the power -2. Integer division drops partial notches: a touchpad delta
    // of 40 gives 0 steps, a factor of 1, and the event is still accepted.
    const int steps = (event->angleDelta().y() / 8) / 15;   // whole notches of 15 degrees
    v->setZoomFactor(std::pow(v->zoomStep(), steps));
    event->accept();
}

void viewController_t::initPan(const QPoint& pos) {
    d->moved = false;
    // Panning starts only on a pannable view; lastPan holds the press point.
    d->panning = view() && view()->isPannable();
    d->lastPan = pos;
}

void viewController_t::updatePan(const QPoint& pos) {
    if (!d->panning || !view())
        return;
    const QPoint delta = pos - d->lastPan;
    // A drag counts only once its Manhattan distance from the press exceeds 5 pixels: (3,3) gives
    // 6 and starts it, (2,3) gives 5 and does not. After that every move pans.
    if (!d->moved)
        d->moved = std::abs(delta.x()) + std::abs(delta.y()) > 5;
    if (!d->moved)
        return;
    // The new centre is the map point under the screen centre shifted by minus delta, so the
    // content follows the cursor; lastPan then moves on, so each delta is relative to the previous
    // move.
    const QRect& b = d->context.pixelBounds();
    const QPoint centre((b.left() + b.right()) / 2, (b.top() + b.bottom()) / 2);
    const lxgeodesy::coordXY_t c = d->context.pixelToCoord(centre - delta);
    d->lastPan = pos;
    emit newCenter(c);
}

// Lets the caller tell a click from a drag.
bool viewController_t::finiPan() {
    d->panning = false;
    return d->moved;
}

void viewController_t::uninstall() {
    if (view_t* v = view())
        v->uninstallViewController(this);
}

void viewController_t::requestHoverInfo() {
    if (view_t* v = view())
        v->showHoverInfo(d->hoverPos);
}

// The default hooks ignore their events, so they propagate and the wheel fallback zooms.
void viewController_t::implKeyPressEvent(QKeyEvent* event) { event->ignore(); }
void viewController_t::implEnterEvent(QEvent* event) { event->ignore(); }
void viewController_t::implLeaveEvent(QEvent* event) { event->ignore(); }
void viewController_t::implMouseDoubleClickEvent(QMouseEvent* event) { event->ignore(); }
void viewController_t::implMousePressEvent(QMouseEvent* event) { event->ignore(); }
void viewController_t::implMouseMoveEvent(QMouseEvent* event) { event->ignore(); }
void viewController_t::implMouseReleaseEvent(QMouseEvent* event) { event->ignore(); }
void viewController_t::implWheelEvent(QWheelEvent* event) { event->ignore(); }

}
