/*
 * Holds a point or object's raw position and its derived display and grid positions, plus its
 * name, colour, type and flags, in a private block behind d. Each setter emits a signal only on a
 * real change: detailsChanged for details, currentPointChanged for the current flag, and
 * noGoActiveStatusChanged for the two NoGo flags. Positions are recomputed from the raw one
 * through the geodetic settings whenever it is set.
 */
#include <hestrel-overhead1/corePoint.h>

#include <hestrel-geodetics1/geodeticSettings.h>

#include <QMetaMethod>

#include <cmath>

namespace hestrel::overhead {

struct corePoint_t::private_t {
    lxgeodesy::coordLL_t raw;
    lxgeodesy::coordLL_t display;
    lxgeodesy::coordXY_t projected;
    bool current = false;
    QString name;
    bool isPoint = true;
    // A new entry is a visible yellow point of type 0 that is not current and has no NoGo flags.
    QColor color = QColor(Qt::yellow);
    unsigned type = 0;
    bool visible = true;
    bool noGoWarn = false;
    bool noGoAlert = false;
};

corePoint_t::corePoint_t() : d(new private_t) {}

// A fresh private block exists before the assignment; its current flag starts false, so copying
// the current point emits currentPointChanged.
corePoint_t::corePoint_t(const corePoint_t& other) : QObject(), d(new private_t) { *this = other; }

corePoint_t& corePoint_t::operator=(const corePoint_t& other) {
    if (this == &other)
        return *this;
    const bool current = d->current;
    *d = *other.d;
    d->current = current;
    setCurrentPoint(other.d->current);
    return *this;
}

corePoint_t::~corePoint_t() { delete d; }

bool corePoint_t::operator==(const corePoint_t& other) const {
    // Equality looks only at the name and at point versus object; position, colour and type are
    // ignored.
    return d->name == other.d->name && d->isPoint == other.d->isPoint;
}

// The reference getters return the same fields as position, displayPosition and projectedPosition.
const lxgeodesy::coordLL_t& corePoint_t::refPosition() const { return d->raw; }
const lxgeodesy::coordLL_t& corePoint_t::displayRefPosition() const { return d->display; }
const lxgeodesy::coordXY_t& corePoint_t::projectedRefPosition() const { return d->projected; }

void corePoint_t::setType(unsigned type) {
    if (d->type == type)
        return;
    d->type = type;
    emit detailsChanged();
}

const lxgeodesy::coordLL_t& corePoint_t::position() const { return d->raw; }
const lxgeodesy::coordLL_t& corePoint_t::displayPosition() const { return d->display; }
const lxgeodesy::coordXY_t& corePoint_t::projectedPosition() const { return d->projected; }

bool corePoint_t::isValidPosition(const lxgeodesy::coordLL_t& p) {
    return p.latitude >= -M_PI_2 && p.latitude <= M_PI_2 && p.longitude >= -M_PI && p.longitude <= M_PI;
}

void corePoint_t::setPosition(const lxgeodesy::coordLL_t& position) {
    // Out-of-range input is ignored silently and the old position is kept.
    if (!isValidPosition(position))
        return;
    d->raw = position;
    projectPosition();
}

void corePoint_t::projectPosition() {
    if (!isValidPosition(d->raw))
        return;
    const auto& geodetics = hestrel::geodetics::geodeticSettings_t::instance();
    lxgeodesy::coordLL_t display;
    // If the display conversion fails, both derived positions are cleared without a signal.
    if (!geodetics.rawToDisplay(d->raw, display)) {
        d->display = lxgeodesy::coordLL_t();
        d->projected = lxgeodesy::coordXY_t();
        return;
    }
    d->display = display;
    // A failed grid conversion clears only the grid position; detailsChanged is still emitted. It
    // is also emitted when the result has not changed.
    if (!geodetics.displayLL2XY(display, d->projected))
        d->projected = lxgeodesy::coordXY_t();
    emit detailsChanged();
}

const QString& corePoint_t::name() const { return d->name; }

void corePoint_t::setName(const QString& name) {
    if (d->name == name)
        return;
    d->name = name;
    emit detailsChanged();
}

bool corePoint_t::isPoint() const { return d->isPoint; }

void corePoint_t::setIsPoint(bool isPoint) {
    if (d->isPoint == isPoint)
        return;
    d->isPoint = isPoint;
    emit detailsChanged();
}

const QColor& corePoint_t::color() const { return d->color; }

void corePoint_t::setColor(const QColor& color) {
    if (d->color == color)
        return;
    d->color = color;
    emit detailsChanged();
}

unsigned corePoint_t::type() const { return d->type; }
bool corePoint_t::isVisible() const { return d->visible; }

void corePoint_t::setVisible(bool visible) {
    // The current point's visibility cannot be changed, and no signal is sent either way.
    if (!d->current)
        d->visible = visible;
}

bool corePoint_t::currentPoint() const { return d->current; }

bool corePoint_t::isFollowed() const {
    // The point counts as followed while anything is connected to its destroyed signal.
    static const QMetaMethod destroyedSignal = QMetaMethod::fromSignal(&QObject::destroyed);
    return isSignalConnected(destroyedSignal);
}

void corePoint_t::setCurrentPoint(bool current) {
    if (d->current == current)
        return;
    d->current = current;
    emit currentPointChanged(current);
}

bool corePoint_t::noGoWarnActive() const { return d->noGoWarn; }

void corePoint_t::setNoGoWarnActive(bool active) {
    if (d->noGoWarn == active)
        return;
    d->noGoWarn = active;
    emit noGoActiveStatusChanged();
}

bool corePoint_t::noGoAlertActive() const { return d->noGoAlert; }

void corePoint_t::setNoGoAlertActive(bool active) {
    if (d->noGoAlert == active)
        return;
    d->noGoAlert = active;
    emit noGoActiveStatusChanged();
}

}
