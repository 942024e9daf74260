#pragma once
// The five report logging settings, used as a value. A trigger of 0 for the
// chosen mode means no trigger: nothing is logged in that mode.

#include <hestrel-overhead1/reportLoggingMode.h>

namespace lxconfig { class config_t; }

namespace hestrel::overhead {

struct reportLoggingSettings_t {
    bool enabled = true;
    reportLoggingMode_t mode = reportLoggingTime;
    unsigned timeTrigger = 60;        // seconds
    double distanceTrigger = 100.0;   // metres
    bool plotPositions = false;

    bool operator==(const reportLoggingSettings_t&) const = default;

    // The project keys "report_logging_*"; reading starts from the defaults
    // and takes each key that is present.
    void saveProjectSettings(lxconfig::config_t& cfg) const;
    static reportLoggingSettings_t fromProjectSettings(const lxconfig::config_t& cfg);
};

}
