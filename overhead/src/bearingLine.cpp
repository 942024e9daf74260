/*
 * A line from an offset to a core point that keeps live pointers to both ends and also their
 * names. When an end is deleted, its name lets a later lookup bind the line again. Setting either
 * end moves the signal connections to it and recomputes range and bearing through the geodetic
 * settings' inverse. positionChanged fires only when that computation succeeds. Copies take the
 * id, the visibility flags and each end, by pointer when bound and by name otherwise.
 */
#include <hestrel-overhead1/bearingLine.h>
#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/offset.h>

#include <hestrel-geodetics1/geodeticSettings.h>

namespace hestrel::overhead {

struct bearingLine_t::private_t {
    unsigned id = 0;
    corePoint_t* point = nullptr;
    offset_t* offset = nullptr;
    QString pointName;
    QString offsetName;
    double range = 0;
    double bearing = 0;
    bool textVisible = true;
    bool visible = true;
};

bearingLine_t::bearingLine_t() : d(new private_t) {}

// The copy has no QObject parent.
bearingLine_t::bearingLine_t(const bearingLine_t& other) : QObject(), d(new private_t) { copyFrom(other); }

bearingLine_t& bearingLine_t::operator=(const bearingLine_t& other) {
    if (this != &other)
        copyFrom(other);
    return *this;
}

bearingLine_t::~bearingLine_t() { delete d; }

// Range and bearing are not copied; setting the ends on the copy recomputes them and emits its
// signals.
void bearingLine_t::copyFrom(const bearingLine_t& other) {
    d->id = other.d->id;
    d->textVisible = other.d->textVisible;
    d->visible = other.d->visible;
    if (other.d->point)
        setPoint(other.d->point);
    else
        setPointName(other.d->pointName);
    if (other.d->offset)
        setOffset(other.d->offset);
    else
        setOffsetName(other.d->offsetName);
}

// Names must match. A null pointer on either side matches any pointer, so an unbound line equals a
// bound one with the same names.
bool bearingLine_t::operator==(const bearingLine_t& other) const {
    auto sameEnd = [](const QObject* a, const QObject* b) { return !a || !b || a == b; };
    return d->pointName == other.d->pointName && d->offsetName == other.d->offsetName &&
           sameEnd(d->point, other.d->point) && sameEnd(d->offset, other.d->offset);
}

unsigned bearingLine_t::id() const { return d->id; }
void bearingLine_t::setId(unsigned id) { d->id = id; }
corePoint_t* bearingLine_t::point() const { return d->point; }
offset_t* bearingLine_t::offset() const { return d->offset; }
const QString& bearingLine_t::pointName() const { return d->pointName; }
const QString& bearingLine_t::offsetName() const { return d->offsetName; }
double bearingLine_t::range() const { return d->range; }
double bearingLine_t::bearing() const { return d->bearing; }
bool bearingLine_t::visible() const { return d->visible; }
bool bearingLine_t::textVisible() const { return d->textVisible; }

void bearingLine_t::setVisible(bool visible) {
    d->visible = visible;
    emit detailsChanged();
}

void bearingLine_t::setTextVisible(bool visible) {
    d->textVisible = visible;
    emit detailsChanged();
}

void bearingLine_t::setPoint(corePoint_t* point) {
    // Every connection from the old point is removed, so a replaced point no longer updates this
    // line.
    if (d->point)
        disconnect(d->point, nullptr, this, nullptr);
    d->point = point;
    d->pointName = point ? point->name() : QString();
    if (point) {
        connect(point, &QObject::destroyed, this, &bearingLine_t::noticeCorePointDeleted);
        connect(point, &corePoint_t::detailsChanged, this, &bearingLine_t::noticePointDetails);
    }
    emit detailsChanged();
    calculateRangeBearing();
}

void bearingLine_t::setOffset(offset_t* offset) {
    if (d->offset)
        disconnect(d->offset, nullptr, this, nullptr);
    d->offset = offset;
    d->offsetName = offset ? offset->name() : QString();
    if (offset) {
        connect(offset, &QObject::destroyed, this, &bearingLine_t::noticeOffsetDeleted);
        connect(offset, &offset_t::positionChanged, this, &bearingLine_t::calculateRangeBearing);
        connect(offset, &offset_t::detailsChanged, this, &bearingLine_t::noticeOffsetDetails);
    }
    emit detailsChanged();
    calculateRangeBearing();
}

// Clearing the point also clears the name, so the name is set only afterwards.
void bearingLine_t::setPointName(const QString& name) {
    setPoint(nullptr);
    d->pointName = name;
}

void bearingLine_t::setOffsetName(const QString& name) {
    setOffset(nullptr);
    d->offsetName = name;
}

void bearingLine_t::noticeCorePointDeleted() {
    d->point = nullptr;   // the name stays: a point of that name may come back
    calculateRangeBearing();
}

// The offset name stays as well, so rebinding can find an offset of that name.
void bearingLine_t::noticeOffsetDeleted() {
    d->offset = nullptr;
    calculateRangeBearing();
}

void bearingLine_t::noticePointDetails() {
    if (d->point)
        d->pointName = d->point->name();
    calculateRangeBearing();
}

// Only the stored name follows the offset; range and bearing are not recomputed here.
void bearingLine_t::noticeOffsetDetails() {
    if (d->offset)
        d->offsetName = d->offset->name();
}

void bearingLine_t::calculateRangeBearing() {
    // Range and bearing read 0 while either end is missing or the inverse fails, and no
    // positionChanged is emitted in those cases.
    d->range = 0;
    d->bearing = 0;
    if (!d->point || !d->offset)
        return;
    const lxgeodesy::coordUV_t start(d->offset->projectedPosition());
    const lxgeodesy::coordUV_t end(d->point->projectedRefPosition());
    double range = 0, bearing = 0;
    if (!hestrel::geodetics::geodeticSettings_t::instance().displayInverse(start, end, range, bearing))
        return;
    d->range = range;
    d->bearing = bearing;
    emit positionChanged();
}

}
