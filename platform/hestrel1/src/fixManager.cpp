/*
 * Owns the shared list of fixes, assigns ids, and saves and loads the list as a config file. Every
 * change emits fixListChanged. Save and load record their outcome in errorString, and the last
 * load's count of dropped entries in skippedOnLastLoad. A load builds a complete new list before
 * replacing the old one, so a failed read or a non-fixes file leaves the current fixes untouched.
 */
#include <hestrel1/fixManager.h>

#include <lxconfig4/config.h>

#include <cmath>

namespace hestrel::fixes {

namespace {
// Builds keys such as fix_2_latitude, where the number is the list position and not the fix id.
std::string fixKey(unsigned i, const char* field) { return "fix_" + std::to_string(i) + "_" + field; }
}

struct fixManager_t::private_t {
    QList<fix_t*> fixes;
    QString error;
    unsigned skipped = 0;

    // Gives one above the largest id, so ids 1 and 5 give 6, and an empty list gives 1.
    unsigned nextId() const {
        unsigned next = 1;
        for (fix_t* f : fixes)
            next = std::max(next, f->id() + 1);
        return next;
    }
};

fixManager_t& fixManager_t::instance() {
    static fixManager_t* self = new fixManager_t;
    return *self;
}

fixManager_t::fixManager_t() : d(new private_t) {}

fixManager_t::~fixManager_t() {
    qDeleteAll(d->fixes);
    delete d;
}

const QList<fix_t*>& fixManager_t::fixes() const { return d->fixes; }
const QString& fixManager_t::errorString() const { return d->error; }
unsigned fixManager_t::skippedOnLastLoad() const { return d->skipped; }

fix_t* fixManager_t::addFix(unsigned id, double time, unsigned type, const lxgeodesy::coordLL_t& rawPosition,
                            double height, const QString& description) {
    // An id of 0 asks for the next free id.
    auto* fix = new fix_t(id ? id : d->nextId(), time, fixType_t(type), rawPosition, height, description, this);
    d->fixes.append(fix);
    emit fixListChanged();
    return fix;
}

void fixManager_t::removeFix(fix_t* fix) {
    // A pointer that is not in the list is ignored, without a signal.
    if (!d->fixes.removeOne(fix))
        return;
    delete fix;
    emit fixListChanged();
}

void fixManager_t::clearFixes() {
    qDeleteAll(d->fixes);
    d->fixes.clear();
    emit fixListChanged();
}

bool fixManager_t::saveFixes(const QString& path) {
    lxconfig::config_t cfg("fixes");
    cfg.setValue("fix_count", unsigned(d->fixes.size()));
    unsigned i = 0;
    for (fix_t* f : d->fixes) {
        cfg.setValue(fixKey(i, "id"), f->id());
        cfg.setValue(fixKey(i, "time"), f->time(), 3);
        cfg.setValue(fixKey(i, "type"), unsigned(f->type()));
        cfg.setValue(fixKey(i, "latitude"), f->rawPosition().latitude, 12);
        cfg.setValue(fixKey(i, "longitude"), f->rawPosition().longitude, 12);
        cfg.setValue(fixKey(i, "height"), f->height(), 3);
        cfg.setValue(fixKey(i, "description"), f->description());
        ++i;
    }
    if (cfg.write(path)) {
        d->error.clear();
        return true;
    }
    d->error = tr("Failed to write the fixes file\n%1").arg(path);
    return false;
}

bool fixManager_t::loadFixes(const QString& path) {
    lxconfig::config_t cfg("fixes");
    unsigned count = 0;
    if (!cfg.read(path)) {
        d->error = tr("Failed to read the fixes file\n%1").arg(path);
        return false;
    }
    if (!cfg.getValue("fix_count", count)) {
        d->error = tr("The file\n%1\nis not a fixes file.").arg(path);
        return false;
    }
    QList<fix_t*> loaded;
    unsigned skipped = 0;
    for (unsigned i = 0; i < count; ++i) {
        unsigned id = 0, type = 0;
        double time = 0, lat = 0, lon = 0, height = 0;
        QString description;
        // The six fields are required; the && stops at the first missing one.
        const bool ok = cfg.getValue(fixKey(i, "id"), id) && cfg.getValue(fixKey(i, "time"), time) &&
                        cfg.getValue(fixKey(i, "type"), type) && cfg.getValue(fixKey(i, "latitude"), lat) &&
                        cfg.getValue(fixKey(i, "longitude"), lon) && cfg.getValue(fixKey(i, "height"), height);
        // The description is optional, and an empty string is used when it is absent.
        cfg.getValue(fixKey(i, "description"), description);
        // The coordLL_t constructor takes longitude first, then latitude.
        const lxgeodesy::coordLL_t pos(lon, lat);
        // An entry with a missing field, an invalid position, or a non-finite time or height is
        // counted and dropped, and loading carries on.
        if (!ok || !pos.isValid() || !std::isfinite(time) || !std::isfinite(height)) {
            ++skipped;
            continue;
        }
        loaded.append(new fix_t(id, time, fixType_t(type), pos, height, description, this));
    }
    // The old fixes are deleted only once the file has been fully read.
    qDeleteAll(d->fixes);
    d->fixes = loaded;
    d->skipped = skipped;
    // Success can still set a message: with 2 dropped entries, errorString reports 2 broken fixes
    // while the function returns true.
    d->error = skipped ? tr("%n broken fix(es) in\n%1\nwere skipped.", nullptr, int(skipped)).arg(path) : QString();
    emit fixListChanged();
    return true;
}

}
