/*
 * A widget that shows a model through a shared view context holding centre, scale and heading,
 * from which the pixel and coordinate bounds are worked out at each paint. Changes to centre, zoom
 * or orientation are stored as pending values and applied at the start of the next paint, which
 * also emits the change signals. Animated changes instead run property animations on zoomScale and
 * center. Update requests only set a flag that a 200 ms timer turns into one repaint per tick,
 * while controller signals repaint at once. Input events go to the installed view controller, and
 * hover and context-menu positions go through hit detectors to tooltips and menus.
 */
#include <lxgeoview2/view.h>

#include "defaultViewController.h"

#include <lxgeoview2/actionTable.h>
#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitContext.h>
#include <lxgeoview2/hitDetector.h>
#include <lxgeoview2/hittable.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/viewController.h>

#include <QCursor>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QToolTip>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <memory>
#include <limits>

namespace lxgeoview {

namespace {

constexpr double twoPi = 2.0 * M_PI;
constexpr double noValue = std::numeric_limits<double>::max();

// Linear blend for the centre animation: progress 0.25 from (0,0) to (100,40) gives (25,10).
QVariant interpolateCoord(const lxgeodesy::coordXY_t& from, const lxgeodesy::coordXY_t& to, qreal progress) {
    return QVariant::fromValue(lxgeodesy::coordXY_t(from.x + (to.x - from.x) * progress,
                                                    from.y + (to.y - from.y) * progress));
}

// The centre animation runs between two QPointF values; the property it writes
// is a projected coordinate, so Qt must know how to turn one into the other and
// how to step between two coordinates.
void registerCoordType() {
    // The static initializer makes the registration run once, when the first view is built.
    static const bool done = [] {
        qRegisterMetaType<lxgeodesy::coordXY_t>();
        QMetaType::registerConverter<QPointF, lxgeodesy::coordXY_t>(
            [](const QPointF& p) { return lxgeodesy::coordXY_t(p.x(), p.y()); });
        qRegisterAnimationInterpolator<lxgeodesy::coordXY_t>(interpolateCoord);
        return true;
    }();
    (void)done;
}

double wrapAngle(double angle) {
    // fmod keeps the argument's sign, so -π/2 becomes 3π/2. The second check catches a tiny
    // negative remainder that, plus 2π, rounds to 2π; the result is always in [0, 2π).
    double o = std::fmod(angle, twoPi);
    if (o < 0.0)
        o += twoPi;
    if (o >= twoPi)
        o -= twoPi;
    return o;
}

double degrees(double radians) { return radians * 180.0 / 3.141592653589793; }
double radians(double degrees) { return degrees * 3.141592653589793 / 180.0; }

}

struct view_t::private_t {
    model_t* model = nullptr;
    // Shared with every viewContext_t handed out, so a handle kept after the
    // view is gone still reads a live record (whose view pointer is then null).
    std::shared_ptr<viewContextRecord_t> context = std::make_shared<viewContextRecord_t>();
    drawRecord_t draw;
    bool zoomable = true;
    bool pannable = true;
    bool zoomAnimation = true;
    bool panAnimation = false;
    QPropertyAnimation* zoomAnimator = nullptr;
    QPropertyAnimation* centerAnimator = nullptr;
    double zoomMin = 0.001;
    double zoomMax = 1000.0;
    viewController_t* controller = nullptr;
    defaultViewController_t* defaultController = nullptr;
    hitDetector_t* menuDetector = nullptr;
    QMenu* menu = nullptr;
    hitDetector_t* hoverDetector = nullptr;
    QCursor savedCursor;
    lxgeodesy::coordXY_t pendingCenter{noValue, noValue};
    double pendingOrientation = 0.0;
    double pendingZoom = 1.0;
    bool centerPending = false;
    bool orientationPending = false;
    bool zoomPending = false;
    // Set by requests and cleared by manageUpdate, which turns it into one repaint.
    bool updateRequested = false;
    QTimer* updateTimer = nullptr;

    // Clamps to [zoomMin, zoomMax]. If the limits are inverted, zoomMin wins.
    double limitZoom(double scale) const { return std::max(std::min(scale, zoomMax), zoomMin); }
};

view_t::view_t(model_t* model, QWidget* parent) : QWidget(parent), d(new private_t) {
    registerCoordType();
    d->model = model;
    d->updateTimer = new QTimer(this);
    if (model) {
        connect(model, &model_t::coordSystemChanged, this, &view_t::handleCoordSystemChanged);
        connect(model, &model_t::requestUpdate, this, &view_t::requestUpdate);
    }
    connect(d->updateTimer, &QTimer::timeout, this, &view_t::manageUpdate);
    // The record points back at this view so that handles given out can reach it.
    d->context->view = this;
    d->zoomAnimator = new QPropertyAnimation(this, "zoomScale", this);
    d->context->scale = 1.0;
    d->context->heading = 0.0;
    d->centerAnimator = new QPropertyAnimation(this, "center", this);
    d->context->center = lxgeodesy::coordXY_t(0.0, 0.0);
    setAttribute(Qt::WA_MouseTracking);
    QPalette colours = palette();
    colours.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::black));
    colours.setBrush(QPalette::All, QPalette::WindowText, QBrush(Qt::white));
    setPalette(colours);
    setFocusPolicy(Qt::StrongFocus);
    d->savedCursor = cursor();
    d->menuDetector = new hitDetector_t(this);
    connect(d->menuDetector, &hitDetector_t::hitDetected, this, &view_t::contextMenuHit);
    d->menu = new QMenu(this);
    d->hoverDetector = new hitDetector_t(this);
    connect(d->hoverDetector, &hitDetector_t::hitDetected, this, &view_t::hoverInfoHit);
    // Both detectors read the same shared context as the painting.
    d->menuDetector->setViewContext(viewContext());
    d->hoverDetector->setViewContext(viewContext());
    d->defaultController = new defaultViewController_t(this);
    // A controller is installed before any event arrives, because the event handlers call
    // d->controller without a null check.
    installViewController(d->defaultController);
    // Pending non-animated changes and update requests are painted at most every 200 ms.
    d->updateTimer->start(200);
}

view_t::~view_t() {
    // The controllers (the default one among the children) must not call back
    // into a view that is half gone.
    if (d->controller)
        disconnect(d->controller, nullptr, this, nullptr);
    disconnect(d->defaultController, nullptr, this, nullptr);
    delete d;
    d = nullptr;
}

const model_t* view_t::model() const { return d->model; }
viewContext_t view_t::viewContext() const { return viewContext_t(d->context); }

double view_t::zoomScale() const { return d->context->scale; }
double view_t::orientation() const { return d->context->heading; }

lxgeodesy::coordXY_t view_t::center() const {
    // Read from the bounds worked out at the last paint, so it lags a pending setCenter;
    // nextCenter reports the target.
    const QPointF c = d->context->coordBounds.center();
    return lxgeodesy::coordXY_t(c.x(), c.y());
}

double view_t::nextZoomScale() const {
    // Reports the scale the view is heading for: an animation's end, else the pending zoom
    // clamped, else the current scale.
    if (d->zoomAnimator->state() == QAbstractAnimation::Running)
        return d->zoomAnimator->endValue().toDouble();
    return d->zoomPending ? d->limitZoom(d->pendingZoom) : zoomScale();
}

lxgeodesy::coordXY_t view_t::nextCenter() const {
    if (d->centerAnimator->state() == QAbstractAnimation::Running) {
        const QPointF end = d->centerAnimator->endValue().toPointF();
        return lxgeodesy::coordXY_t(end.x(), end.y());
    }
    return d->centerPending ? d->pendingCenter : center();
}

void view_t::viewBounds(double& xMin, double& yMin, double& xMax, double& yMax) const {
    const QRectF& b = d->context->coordBounds;
    xMin = b.left();
    yMin = b.top();
    xMax = b.left() + b.width();
    yMax = b.top() + b.height();
}

bool view_t::isZoomable() const { return d->zoomable; }
bool view_t::isPannable() const { return d->pannable; }

void view_t::setZoomLimits(double minimum, double maximum) {
    // The limits are not checked, and the current scale is not clamped again until the next
    // change.
    d->zoomMin = minimum;
    d->zoomMax = maximum;
}

double view_t::zoomStep() const { return 2.0; }

void view_t::enableZoom(bool enable_) { d->zoomable = enable_; }
void view_t::enableZoomAnimation(bool enable) { d->zoomAnimation = enable; }
// zoomIn halves the scale and zoomOut doubles it; both are clamped when applied.
void view_t::zoomIn() { setZoomScale(zoomScale() * 0.5); }
void view_t::zoomOut() { setZoomScale(zoomScale() * 2.0); }
// Dividing by the factor: 2 halves the scale, like zoomIn.
void view_t::setZoomFactor(double factor_) { setZoomScale(zoomScale() / factor_); }

void view_t::setZoomScale(double scale_) {
    if (!d->zoomAnimation) {
        // Without animation, the change waits for the next timer-driven repaint and is clamped
        // there.
        d->pendingZoom = scale_;
        d->zoomPending = true;
        d->updateRequested = true;
        return;
    }
    // The new animation starts from the current scale, so it can interrupt a running one. The end
    // value is clamped here.
    d->zoomAnimator->stop();
    d->zoomAnimator->setStartValue(zoomScale());
    d->zoomAnimator->setEndValue(d->limitZoom(scale_));
    d->zoomAnimator->start();
}

void view_t::enablePan(bool enable) { d->pannable = enable; }
void view_t::enablePanAnimation(bool enable) { d->panAnimation = enable; }

void view_t::setCenter(const lxgeodesy::coordXY_t& centerXY_) {
    if (!d->panAnimation) {
        d->pendingCenter = centerXY_;
        d->centerPending = true;
        d->updateRequested = true;
        return;
    }
    const lxgeodesy::coordXY_t from = center();
    d->centerAnimator->stop();
    d->centerAnimator->setStartValue(QPointF(from.x, from.y));
    d->centerAnimator->setEndValue(QPointF(centerXY_.x, centerXY_.y));
    d->centerAnimator->start();
}

void view_t::setCenter(const lxgeodesy::coordLL_t& centerLL_) {
    // Ignored without a model or when the position does not project.
    if (!d->model)
        return;
    const lxgeodesy::coordSystemXY_t system = d->model->coordSystem();
    lxgeodesy::coordXY_t xy;
    if (system.fromStandard(centerLL_, xy))
        setCenter(xy);
}

void view_t::setOrientation(double orientation_) {
    // Orientation is never animated; it always waits for the next timer-driven repaint.
    d->pendingOrientation = orientation_;
    d->orientationPending = true;
    d->updateRequested = true;
}

void view_t::showHoverInfo(const QPoint& pos_) { d->hoverDetector->findHit(pos_); }
void view_t::showContextMenu(const QPoint& pos_) { d->menuDetector->findHit(pos_); }
void view_t::requestUpdate() { d->updateRequested = true; }

void view_t::handleCoordSystemChanged() {
    // The flag is read by items during the next paint and cleared when that paint ends.
    d->context->coordSystemChanged = true;
    update();
}

void view_t::contextMenuHit(const hit_t* hit_) {
    if (!hit_ || !hit_->item() || !d->model)
        return;
    const std::list<QAction*> typeActions = d->model->actionTable()->actions(hit_->item()->type());
    const std::list<QAction*> own = hit_->item()->actions();
    // The menu is cleared before the early return, so old actions never remain in it.
    d->menu->clear();
    if (typeActions.empty() && own.empty())
        return;
    // The item's own actions come first, then a separator only if both groups exist, then the
    // actions registered for the item's type.
    for (QAction* action : own)
        d->menu->addAction(action);
    if (!own.empty() && !typeActions.empty())
        d->menu->addSeparator();
    for (QAction* action : typeActions)
        d->menu->addAction(action);
    d->menu->popup(mapToGlobal(hit_->context()->pixelHit()));
}

void view_t::hoverInfoHit(const hit_t* hit) {
    if (!hit || !hit->item())
        return;
    const QString text = QString::fromStdString(hit->item()->info(hit));
    if (!text.isEmpty())
        QToolTip::showText(mapToGlobal(hit->context()->pixelHit()), text);
}

void view_t::installViewController(viewController_t* controller) {
    // Installing the current controller, or a null one, does nothing. Otherwise the old controller
    // is finished and disconnected first.
    if (!controller || controller == d->controller)
        return;
    if (d->controller)
        detachController(d->controller);
    connectController(controller);
}

void view_t::detachController(viewController_t* controller) {
    // Disconnecting first keeps any signal the controller emits while finishing from reaching the
    // view.
    disconnect(controller, nullptr, this, nullptr);
    controller->fini();
    d->controller = nullptr;
    setCursor(d->savedCursor);
}

void view_t::connectController(viewController_t* controller) {
    // The cursor is saved so that detaching can restore whatever the controller changed.
    d->savedCursor = cursor();
    d->controller = controller;
    connect(controller, &QObject::destroyed, this, &view_t::viewControllerCleanup);
    connect(controller, &viewController_t::newCenter, this, &view_t::instantCenter);
    connect(controller, &viewController_t::newOrientation, this, &view_t::instantOrientation);
    connect(controller, &viewController_t::newZoomScale, this, &view_t::instantZoomScale);
    connect(controller, &viewController_t::newZoomFactor, this, &view_t::instantZoomFactor);
    controller->init(viewContext());
}

void view_t::uninstallViewController(viewController_t* controller) {
    // Only the installed controller can be uninstalled, and the default controller then takes its
    // place.
    if (!controller || controller != d->controller)
        return;
    detachController(controller);
    installViewController(d->defaultController);
}

void view_t::viewControllerCleanup() {
    // The controller is already being destroyed, so it is dropped without fini before the default
    // returns.
    d->controller = nullptr;
    setCursor(d->savedCursor);
    installViewController(d->defaultController);
}

void view_t::instantCenter(const lxgeodesy::coordXY_t& center_) {
    // Controller changes skip the timer and repaint at once. The values are applied in initUpdate.
    d->pendingCenter = center_;
    d->centerPending = true;
    update();
}

void view_t::instantOrientation(double orientation) {
    d->pendingOrientation = orientation;
    d->orientationPending = true;
    update();
}

void view_t::instantZoomScale(double scale_) {
    d->pendingZoom = scale_;
    d->zoomPending = true;
    update();
}

void view_t::instantZoomFactor(double factor_) { instantZoomScale(zoomScale() / factor_); }

void view_t::manageUpdate() {
    // Turns any number of requests since the last tick into a single update.
    if (!d->updateRequested)
        return;
    d->updateRequested = false;
    update();
}

void view_t::mousePressEvent(QMouseEvent* event) {
    // Events the controller leaves unaccepted go on to QWidget's default handling.
    d->controller->mousePressEvent(event);
    if (!event->isAccepted())
        QWidget::mousePressEvent(event);
}

void view_t::mouseReleaseEvent(QMouseEvent* event) {
    d->controller->mouseReleaseEvent(event);
    if (!event->isAccepted())
        QWidget::mouseReleaseEvent(event);
}

void view_t::mouseDoubleClickEvent(QMouseEvent* event) {
    d->controller->mouseDoubleClickEvent(event);
    if (!event->isAccepted())
        QWidget::mouseDoubleClickEvent(event);
}

void view_t::mouseMoveEvent(QMouseEvent* event) {
    // Uses the pixel-to-coordinate map from the last paint.
    const QPointF c = d->context->pixelToCoord.map(event->position());
    emit mouseCoord(lxgeodesy::coordXY_t(c.x(), c.y()));
    d->controller->mouseMoveEvent(event);
    if (!event->isAccepted())
        QWidget::mouseMoveEvent(event);
}

void view_t::wheelEvent(QWheelEvent* event) {
    d->controller->wheelEvent(event);
    if (!event->isAccepted())
        QWidget::wheelEvent(event);
}

void view_t::keyPressEvent(QKeyEvent* event) {
    d->controller->keyPressEvent(event);
    if (!event->isAccepted())
        QWidget::keyPressEvent(event);
}

void view_t::enterEvent(QEnterEvent* event) {
    d->controller->enterEvent(event);
    if (!event->isAccepted())
        QWidget::enterEvent(event);
}

void view_t::leaveEvent(QEvent* event) {
    d->controller->leaveEvent(event);
    if (!event->isAccepted())
        QWidget::leaveEvent(event);
}

void view_t::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setBackground(palette().brush(QPalette::Window));
    // Applies pending changes and works out bounds before the model draws. finiUpdate then clears
    // the change flags.
    initUpdate(&painter);
    if (d->model) {
        drawContext_t context(d->context, d->draw);
        d->model->draw(&context);
    }
    finiUpdate();
}

void view_t::initUpdate(QPainter* painter) {
    viewContextRecord_t& c = *d->context;
    // All pending values are applied before calcXYBounds, so the bounds reflect them together.
    if (d->orientationPending) {
        c.heading = wrapAngle(d->pendingOrientation);
        c.headingChanged = true;
    }
    if (d->centerPending)
        c.center = d->pendingCenter;
    if (d->zoomPending)
        c.scale = d->limitZoom(d->pendingZoom);
    // Signals go out only after centre, scale and heading are all in place. A centre change emits
    // nothing here.
    if (d->orientationPending) {
        d->orientationPending = false;
        emit headingChanged(c.heading);
        emit orientationChanged(c.heading);
    }
    d->centerPending = false;
    if (d->zoomPending) {
        d->zoomPending = false;
        emit zoomChanged(c.scale);
    }
    d->draw.painter = painter;
    // The shadow pen takes the background colour, so shadow strokes set items apart from the
    // background.
    d->draw.shadowPen.setColor(painter->background().color());
    c.pixelBounds = painter->window();
    c.calcXYBounds();
    // The geographic bounds are recomputed only when the view bounds or the coordinate system
    // changed.
    if (c.boundsChanged || c.coordSystemChanged)
        calcLLBounds();
}

void view_t::finiUpdate() {
    // Flags last for one paint only, so each item sees a change exactly once.
    d->draw.painter = nullptr;
    d->context->boundsChanged = false;
    d->context->coordSystemChanged = false;
    d->context->headingChanged = false;
}

void view_t::calcLLBounds() {
    // Estimates the view's geographic box from a 3 by 3 grid of samples (corners, edge midpoints
    // and centre), then widens it to whole degrees plus one degree each side. It starts from the
    // whole globe, which is kept if there is no model, the system is invalid, or any sample fails
    // to convert.
    viewContextRecord_t& c = *d->context;
    c.latMin = -M_PI / 2;
    c.latMax = M_PI / 2;
    c.lonMin = -M_PI;
    c.lonMax = M_PI;
    if (!d->model)
        return;
    const lxgeodesy::coordSystemXY_t system = d->model->coordSystem();
    if (!system.isValid())
        return;
    const QRectF& b = c.coordBounds;
    const double xs[3] = {b.left(), b.center().x(), b.left() + b.width()};
    const double ys[3] = {b.top(), b.center().y(), b.top() + b.height()};
    lxgeodesy::coordLL_t ll[3][3];   // [x][y]
    double latMin = noValue, latMax = -noValue, lonMin = noValue, lonMax = -noValue;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (!system.toLL(lxgeodesy::coordXY_t(xs[i], ys[j]), ll[i][j]))
                return;
            latMin = std::min(latMin, ll[i][j].latitude);
            latMax = std::max(latMax, ll[i][j].latitude);
            lonMin = std::min(lonMin, ll[i][j].longitude);
            lonMax = std::max(lonMax, ll[i][j].longitude);
        }
    // A column whose middle latitude is above both of its ends is taken to hold the north pole,
    // and latMax goes to the pole; the same holds for the south.
    for (int i = 0; i < 3; ++i) {   // a pole inside the view
        const double middle = ll[i][1].latitude;
        if (middle > ll[i][0].latitude && middle > ll[i][2].latitude)
            latMax = M_PI / 2;
        if (middle < ll[i][0].latitude && middle < ll[i][2].latitude)
            latMin = -M_PI / 2;
    }
    bool crossesAntimeridian = false;
    // A right edge west of the left edge in any row means the view wraps past ±π. lonMax is then
    // raised by 2π so the range stays increasing: left 179° and right -179° give 179° to 181°.
    for (int j = 0; j < 3; ++j)
        crossesAntimeridian = crossesAntimeridian || ll[2][j].longitude < ll[0][j].longitude;
    if (crossesAntimeridian) {
        lonMin = std::min({ll[0][0].longitude, ll[0][1].longitude, ll[0][2].longitude});
        lonMax = std::max({ll[2][0].longitude, ll[2][1].longitude, ll[2][2].longitude}) + twoPi;
    }
    // Example: latMin 12.3° gives 12 - 1 = 11°, and latMax 47.6° gives 48 + 1 = 49°. Latitudes
    // clamp to the poles and longitudes to [-π, 2π].
    c.latMin = std::max(radians(std::floor(degrees(latMin)) - 1.0), -M_PI / 2);
    c.latMax = std::min(radians(std::ceil(degrees(latMax)) + 1.0), M_PI / 2);
    c.lonMin = std::max(radians(std::floor(degrees(lonMin)) - 1.0), -M_PI);
    c.lonMax = std::min(radians(std::ceil(degrees(lonMax)) + 1.0), twoPi);
}

}
