/*
 * Map controller for picking the measurement ends. While it is installed the view shows a cross
 * cursor; a left press emits leftMousePos and a right press emits rightMousePos, each with the map
 * coordinate under the pointer. fini restores the cursor and emits uninstalled.
 */
#include <hestrel-overhead1/pointToPointViewController.h>

#include <lxgeoview2/view.h>

#include <QMouseEvent>

namespace hestrel::overhead {

pointToPointViewController_t::pointToPointViewController_t(QObject* parent) : lxgeoview::viewController_t(parent) {}
pointToPointViewController_t::~pointToPointViewController_t() = default;

void pointToPointViewController_t::init(lxgeoview::viewContext_t context) {
    lxgeoview::viewController_t::init(context);
    if (lxgeoview::view_t* v = view())
        v->setCursor(Qt::CrossCursor);
}

void pointToPointViewController_t::fini() {
    if (lxgeoview::view_t* v = view())
        v->unsetCursor();
    lxgeoview::viewController_t::fini();
    emit uninstalled();
}

void pointToPointViewController_t::implMousePressEvent(QMouseEvent* event) {
    // Other buttons are ignored so that the event can reach other handlers.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        event->ignore();
        return;
    }
    // The pixel is mapped through the current view context, so the coordinate is in the view's
    // projected system.
    const lxgeodesy::coordXY_t position = viewContext().pixelToCoord(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        emit leftMousePos(position);
    else
        emit rightMousePos(position);
    event->accept();
}

}
