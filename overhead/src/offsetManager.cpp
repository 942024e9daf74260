/*
 * Owns the datum offset and two lists of heap-allocated offset copies: display offsets, whose
 * first entry stays the datum, and input offsets. Callers pass offsets in and the manager stores
 * its own copies, forwarding each added display offset's newBearingLine. updateOffsetPositions
 * recomputes the arm and position of each non-current display offset and each input offset from
 * one datum position and attitude. saveOffsets and loadOffsets persist the non-datum display
 * offsets as numbered config keys.
 */
#include <hestrel-overhead1/offsetManager.h>

#include <algorithm>

namespace hestrel::overhead {

struct offsetManager_t::private_t {
    // Lives inside the manager and is never deleted through the lists.
    offset_t datum;
    std::vector<offset_t*> offsets;
    std::vector<offset_t*> inputOffsets;
};

offsetManager_t::offsetManager_t(QObject* parent) : QObject(parent), d(new private_t) {
    // Named CRP and flagged as the datum, so setOffsets, saveOffsets and the offset items treat it
    // specially.
    d->datum.setName(QStringLiteral("CRP"));
    d->datum.setDatumOffset(true);
    d->offsets.push_back(&d->datum);
}

offsetManager_t::~offsetManager_t() {
    clearOffsets();
    clearInputOffsets();
    delete d;
}

offset_t& offsetManager_t::datumOffset() { return d->datum; }
const offset_t& offsetManager_t::datumOffset() const { return d->datum; }
const std::vector<offset_t*>& offsetManager_t::offsets() const { return d->offsets; }
const std::vector<offset_t*>& offsetManager_t::inputOffsets() const { return d->inputOffsets; }

offset_t* offsetManager_t::offsetForName(const QString& name) const {
    for (offset_t* o : d->offsets)
        if (o->name() == name)
            return o;
    return nullptr;
}

void offsetManager_t::addOffset(const offset_t& offset) {
    // Names are unique in the display list, so a duplicate, including one matching the datum's
    // name, is dropped silently.
    if (offsetForName(offset.name()))
        return;
    // The manager stores and owns a copy, so later changes to the caller's offset do not reach it.
    auto* copy = new offset_t(offset);
    connect(copy, &offset_t::newBearingLine, this, &offsetManager_t::newBearingLine);
    d->offsets.push_back(copy);
}

void offsetManager_t::setOffsets(const std::vector<offset_t*>& offsets) {
    clearOffsets();
    // Datum-flagged entries are skipped so the manager's own datum is not duplicated.
    for (const offset_t* o : offsets)
        if (!o->datumOffset())
            addOffset(*o);
    emit offsetListChanged();
}

void offsetManager_t::setInputOffsets(const std::vector<offset_t*>& offsets) {
    clearInputOffsets();
    for (const offset_t* o : offsets)
        d->inputOffsets.push_back(new offset_t(*o));
    emit inputOffsetListChanged();
}

void offsetManager_t::clearOffsets() {
    // Only the manager's own datum offset stays: a copy that happens to carry
    // the datum flag is still owned here and must not leak.
    for (offset_t* o : d->offsets)
        if (o != &d->datum)
            delete o;
    // Resets the list to just the datum.
    d->offsets.assign(1, &d->datum);
}

void offsetManager_t::clearInputOffsets() {
    for (offset_t* o : d->inputOffsets)
        delete o;
    d->inputOffsets.clear();
}

void offsetManager_t::deleteOffset(const QString& name) {
    auto it = std::find_if(d->offsets.begin(), d->offsets.end(),
                           [&](offset_t* o) { return o != &d->datum && o->name() == name; });
    if (it == d->offsets.end())
        return;
    offset_t* o = *it;
    d->offsets.erase(it);
    // No offsetListChanged is emitted here; triggerSignal emits it when the caller is ready.
    delete o;
}

void offsetManager_t::triggerSignal() { emit offsetListChanged(); }

void offsetManager_t::updateOffsetPositions(const lxgeodesy::coordLL_t& datumDisplayPosition, double heading,
                                            double pitch, double roll) {
    auto place = [&](offset_t* o) {
        // The arm is computed first, because updatePosition converts through the adjusted arm and
        // its validity.
        o->calculateAdjustedOffsets(heading, pitch, roll);
        o->updatePosition(datumDisplayPosition);
    };
    for (offset_t* o : d->offsets)
        if (!o->currentOffset())
            place(o);
    for (offset_t* o : d->inputOffsets)
        place(o);
}

namespace {
std::string offsetKey(const std::string& prefix, unsigned index, const char* field) {
    // For example, prefix "a." with index 2 and field "name" gives "a.offset_2_name".
    return prefix + "offset_" + std::to_string(index) + "_" + field;
}
}

void offsetManager_t::saveOffsets(const std::string& prefix, lxconfig::config_t& config) const {
    unsigned index = 0;
    // The datum is skipped and index counts only saved entries, so keys run contiguously from 0,
    // as loadOffsets expects.
    for (const offset_t* o : d->offsets) {
        if (o->datumOffset())
            continue;
        config.setValue(offsetKey(prefix, index, "name"), o->name());
        config.setValue(offsetKey(prefix, index, "color"), o->color().name());
        config.setValue(offsetKey(prefix, index, "fill"), o->fill());
        config.setValue(offsetKey(prefix, index, "symbol"), offsetSymbolString(o->symbol()));
        config.setValue(offsetKey(prefix, index, "watch_circle_enabled"), o->watchCircleEnabled());
        config.setValue(offsetKey(prefix, index, "watch_circle_radius"), o->watchCircle(), 2);
        config.setValue(offsetKey(prefix, index, "x_offset"), o->rawOffsets().x, 3);
        config.setValue(offsetKey(prefix, index, "y_offset"), o->rawOffsets().y, 3);
        config.setValue(offsetKey(prefix, index, "z_offset"), o->rawOffsets().z, 3);
        ++index;
    }
}

void offsetManager_t::loadOffsets(const std::string& prefix, const lxconfig::config_t& config) {
    clearOffsets();
    // Reading stops at the first index that has no name key.
    for (unsigned index = 0; config.hasKey(offsetKey(prefix, index, "name")); ++index) {
        QString name, color, symbol;
        bool fill = false, circleEnabled = false;
        double radius = 0;
        vorn_common_qt::xyz_t arm;
        const bool complete = config.getValue(offsetKey(prefix, index, "name"), name) &&
                              config.getValue(offsetKey(prefix, index, "color"), color) &&
                              config.getValue(offsetKey(prefix, index, "fill"), fill) &&
                              config.getValue(offsetKey(prefix, index, "symbol"), symbol) &&
                              config.getValue(offsetKey(prefix, index, "watch_circle_enabled"), circleEnabled) &&
                              config.getValue(offsetKey(prefix, index, "watch_circle_radius"), radius) &&
                              config.getValue(offsetKey(prefix, index, "x_offset"), arm.x) &&
                              config.getValue(offsetKey(prefix, index, "y_offset"), arm.y) &&
                              config.getValue(offsetKey(prefix, index, "z_offset"), arm.z);
        // An entry missing any field is skipped, but later indices are still read.
        if (!complete)
            continue;
        offset_t o;
        o.setName(name);
        o.setColor(QColor(color));
        o.setFill(fill);
        o.setSymbol(offsetSymbolFromString(symbol));
        o.setWatchCircleEnabled(circleEnabled);
        o.setWatchCircle(radius);
        o.setRawOffsets(arm);
        // The adjusted arm starts equal to the raw arm until the first attitude update.
        o.setAdjustedOffsets(arm);
        // addOffset also drops any loaded entry whose name already exists.
        addOffset(o);
    }
    emit offsetListChanged();
}

}
