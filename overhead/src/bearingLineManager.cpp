/*
 * Owns the list of bearing lines and gives each a numbered id. It also holds a hidden steer vector
 * that is kept outside the list. When the point, object or offset lists change, lines with a
 * missing end are bound again by name. The offset manager is found on demand as a direct child of
 * the parent, and the first successful lookup connects its list signal. Lines are saved to config
 * keys by name and loaded back, binding the ends found now and keeping names for the rest.
 */
#include <hestrel-overhead1/bearingLineManager.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/pointManager.h>

#include <algorithm>

namespace hestrel::overhead {

struct bearingLineManager_t::private_t {
    unsigned lastId = 0;
    std::vector<bearingLine_t*> lines;
    // Not in lines, so it is never saved, compared or rebound here; the constructor hides it and
    // its text.
    bearingLine_t steerVector;
    offsetManager_t* offsets = nullptr;
};

bearingLineManager_t::bearingLineManager_t(QObject* parent) : QObject(parent), d(new private_t) {
    d->steerVector.setVisible(false);
    d->steerVector.setTextVisible(false);
    connect(&pointManager_t::instance(), &pointManager_t::pointListChanged, this, &bearingLineManager_t::rebindLines);
    connect(&objectManager_t::instance(), &objectManager_t::objectListChanged, this,
            &bearingLineManager_t::rebindLines);
}

bearingLineManager_t::~bearingLineManager_t() {
    clearBearingLines();
    delete d;
}

const std::vector<bearingLine_t*>& bearingLineManager_t::bearingLines() const { return d->lines; }
bearingLine_t& bearingLineManager_t::steerVector() { return d->steerVector; }
bool bearingLineManager_t::isEmpty() const { return d->lines.empty(); }

// Searched again on every call until one is found. The pointer is cleared when that manager is
// destroyed, so a later call can find a replacement.
offsetManager_t* bearingLineManager_t::offsetManager() {
    if (!d->offsets && parent()) {
        d->offsets = parent()->findChild<offsetManager_t*>(QString(), Qt::FindDirectChildrenOnly);
        if (d->offsets) {
            connect(d->offsets, &offsetManager_t::offsetListChanged, this, &bearingLineManager_t::rebindLines);
            connect(d->offsets, &QObject::destroyed, this, [this] { d->offsets = nullptr; });
        }
    }
    return d->offsets;
}

// A point takes precedence over an object with the same name.
corePoint_t* bearingLineManager_t::targetForName(const QString& name) {
    if (point_t* p = pointManager_t::instance().pointForName(name))
        return p;
    return objectManager_t::instance().objectForName(name);
}

bool bearingLineManager_t::bearingLineExists(const bearingLine_t& line) const {
    return std::any_of(d->lines.begin(), d->lines.end(), [&](const bearingLine_t* l) { return *l == line; });
}

// Duplicates, by operator==, are dropped. The stored copy gets the next id, which is 1 after a
// clear. No signal is emitted here.
void bearingLineManager_t::addBearingLine(const bearingLine_t& line) {
    offsetManager();   // from now on, offsets that come back rebind
    if (bearingLineExists(line))
        return;
    auto* copy = new bearingLine_t(line);
    copy->setId(++d->lastId);
    d->lines.push_back(copy);
}

// The manager stores copies, so the caller keeps its own lines. One signal follows the whole
// batch.
void bearingLineManager_t::setBearingLines(const std::vector<bearingLine_t*>& lines) {
    clearBearingLines();
    for (const bearingLine_t* l : lines)
        addBearingLine(*l);
    emit bearingLineListChanged();
}

// Resets lastId so numbering restarts at 1; no signal is emitted.
void bearingLineManager_t::clearBearingLines() {
    for (bearingLine_t* l : d->lines)
        delete l;
    d->lines.clear();
    d->lastId = 0;
}

// Emits the list signal even when no line has that id.
void bearingLineManager_t::deleteBearingLine(unsigned id) {
    if (d->lines.empty())
        return;
    auto it = std::find_if(d->lines.begin(), d->lines.end(), [&](const bearingLine_t* l) { return l->id() == id; });
    if (it != d->lines.end()) {
        delete *it;
        d->lines.erase(it);
    }
    emit bearingLineListChanged();
}

bearingLine_t* bearingLineManager_t::bearingLineForId(unsigned id) const {
    for (bearingLine_t* l : d->lines)
        if (l->id() == id)
            return l;
    return nullptr;
}

void bearingLineManager_t::editBearingLineForId(unsigned id) { emit editBearingLine(id); }

void bearingLineManager_t::triggerSignal() { emit bearingLineListChanged(); }

// Only ends that are missing and still have a stored name are looked up. The signal fires once,
// only if something was bound.
void bearingLineManager_t::rebindLines() {
    offsetManager_t* offsets = offsetManager();
    bool rebound = false;
    for (bearingLine_t* l : d->lines) {
        if (!l->point() && !l->pointName().isEmpty())
            if (corePoint_t* p = targetForName(l->pointName())) {
                l->setPoint(p);
                rebound = true;
            }
        if (!l->offset() && !l->offsetName().isEmpty() && offsets)
            if (offset_t* o = offsets->offsetForName(l->offsetName())) {
                l->setOffset(o);
                rebound = true;
            }
    }
    if (rebound)
        emit bearingLineListChanged();
}

namespace {
// For example, prefix "p_", n 2 and name "offset" give "p_bearingLine_2_offset".
std::string lineKey(const std::string& prefix, unsigned n, const char* name) {
    return prefix + "bearingLine_" + std::to_string(n) + "_" + name;
}
}

void bearingLineManager_t::saveBearingLines(std::string prefix_, lxconfig::config_t& cfg_) {
    unsigned n = 0;
    for (const bearingLine_t* l : d->lines) {
        // A missing end is written by name: the line binds again when the
        // project next loads with that point and offset.
        if (l->offsetName().isEmpty() || l->pointName().isEmpty())
            continue;
        cfg_.setValue(lineKey(prefix_, n, "offset"), l->offsetName());
        cfg_.setValue(lineKey(prefix_, n, "point"), l->pointName());
        // n counts only the lines written, so the indices stay contiguous; loading stops at the
        // first missing index.
        ++n;
    }
}

// Reading stops at the first index without a point key or an offset value. Entries with an empty
// name are skipped, and duplicates are dropped by addBearingLine.
void bearingLineManager_t::loadBearingLines(std::string prefix_, lxconfig::config_t& cfg_) {
    clearBearingLines();
    offsetManager_t* offsets = offsetManager();
    for (unsigned n = 0; cfg_.hasKey(lineKey(prefix_, n, "point")); ++n) {
        QString offsetName, pointName;
        if (!cfg_.getValue(lineKey(prefix_, n, "offset"), offsetName))
            break;
        cfg_.getValue(lineKey(prefix_, n, "point"), pointName);
        if (offsetName.isEmpty() || pointName.isEmpty())
            continue;
        bearingLine_t line;
        if (offset_t* o = offsets ? offsets->offsetForName(offsetName) : nullptr)
            line.setOffset(o);
        else
            line.setOffsetName(offsetName);
        if (corePoint_t* p = targetForName(pointName))
            line.setPoint(p);
        else
            line.setPointName(pointName);
        addBearingLine(line);
    }
    emit bearingLineListChanged();
}

}
