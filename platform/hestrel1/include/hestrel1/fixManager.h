#pragma once

#include <hestrel1/fix.h>

#include <QList>
#include <QObject>

namespace hestrel::fixes {

// All fixes of the console, in the order they were made.
//
// Fixes file (.cnf): settings-store lines "fix_count=<n>", then for each fix
// i from 0 "fix_<i>_id", "fix_<i>_time" (s), "fix_<i>_type", "fix_<i>_latitude"
// and "fix_<i>_longitude" (radians), "fix_<i>_height" (m) and
// "fix_<i>_description". A fix with a missing or broken field is skipped.
class fixManager_t : public QObject {
    Q_OBJECT
public:
    static fixManager_t& instance();

    const QList<fix_t*>& fixes() const;
    // Id 0 takes the next free id.
    fix_t* addFix(unsigned id, double time, unsigned type, const lxgeodesy::coordLL_t& rawPosition, double height,
                  const QString& description);
    void removeFix(fix_t* fix);
    void clearFixes();

    // Writes every fix, replacing the file whole; false (file unchanged) on failure.
    bool saveFixes(const QString& path);
    // Replaces the fixes by the file's; false (fixes unchanged) when the file
    // cannot be read or is no fixes file.
    bool loadFixes(const QString& path);
    // Why the last save or load failed, or what it skipped.
    const QString& errorString() const;
    unsigned skippedOnLastLoad() const;

signals:
    void fixListChanged();

private:
    fixManager_t();
    ~fixManager_t() override;
    struct private_t;
    private_t* d;
};

}
