/*
 * Default mouse handling for a view. A left press starts a pan, a drag with only the left button
 * moves it, and a left release ends it. A left or right release then asks the view for the context
 * menu at the mouse position. Events left unaccepted go on to the widget's own handlers.
 */
#include "defaultViewController.h"

#include <lxgeoview2/view.h>

#include <QMouseEvent>

defaultViewController_t::defaultViewController_t(QObject* parent) : viewController_t(parent) {}

void defaultViewController_t::init(lxgeoview::viewContext_t context) { viewController_t::init(context); }

void defaultViewController_t::implMouseDoubleClickEvent(QMouseEvent* event) {
    // Needs a view that allows zooming; otherwise the event stays ignored.
    if (event->button() == Qt::LeftButton && view() && view()->isZoomable()) {
        view()->zoomIn();
        event->accept();
    }
}

void defaultViewController_t::implMousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    initPan(event->position().toPoint());
    event->accept();
}

void defaultViewController_t::implMouseMoveEvent(QMouseEvent* event) {
    // The comparison is exact, so a drag with another button also held does not pan.
    if (event->buttons() != Qt::LeftButton)
        return;
    updatePan(event->position().toPoint());
    event->accept();
}

void defaultViewController_t::implMouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        updatePan(pos);
        finiPan();
    } else if (event->button() != Qt::RightButton) {
        return;
    }
    // A click on an item opens its menu as a right click does.
    if (view())
        view()->showContextMenu(pos);
    event->accept();
}
