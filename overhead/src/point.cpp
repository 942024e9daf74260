/*
 * Keeps a survey point's extra details (watch circle, joined flag and the no-go warn and alert
 * distances) in a private record beside the core point. Every setter assigns through change and
 * emits detailsChanged only when the stored value really differs. Setting the type also recolours
 * the point from its type.
 */
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointType.h>

namespace hestrel::overhead {

struct point_t::private_t {
    double watchCircle = 0;
    bool joined = false;
    double noGoWarn = 0;
    double noGoAlert = 0;
};

point_t::point_t() : d(new private_t) {
    setIsPoint(true);
    setType(pointWellhead);
}

// Copying takes a separate private record, so the copies never share details, and it emits
// nothing.
point_t::point_t(const point_t& other) : corePoint_t(other), d(new private_t(*other.d)) {}

point_t& point_t::operator=(const point_t& other) {
    corePoint_t::operator=(other);
    *d = *other.d;
    // Assignment always announces new details, even when every value was already equal.
    emit detailsChanged();
    return *this;
}

point_t::~point_t() { delete d; }

namespace {
// Returns whether the field changed; an equal value leaves it untouched, so setters can skip a
// needless signal.
template <typename T> bool change(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}
}

double point_t::watchCircle() const { return d->watchCircle; }
void point_t::setWatchCircle(double metres) {
    if (change(d->watchCircle, metres))
        emit detailsChanged();
}

bool point_t::joinedPoint() const { return d->joined; }
void point_t::setJoinedPoint(bool joined) {
    if (change(d->joined, joined))
        emit detailsChanged();
}

double point_t::noGoWarnDistance() const { return d->noGoWarn; }
void point_t::setNoGoWarnDistance(double metres) {
    if (change(d->noGoWarn, metres))
        emit detailsChanged();
}

double point_t::noGoAlertDistance() const { return d->noGoAlert; }
void point_t::setNoGoAlertDistance(double metres) {
    if (change(d->noGoAlert, metres))
        emit detailsChanged();
}

void point_t::setType(unsigned type) {
    corePoint_t::setType(type);
    // The colour always follows the type, so a type change alone is enough to recolour the point.
    setColor(pointTypeColor(pointType_t(type)));
}

}
