/*
 * Saves and loads the five report logging settings in a project configuration under fixed keys.
 * The mode is stored by its display name rather than its number.
 */
#include <hestrel-overhead1/reportLoggingSettings.h>

#include <lxconfig4/config.h>

namespace hestrel::overhead {

namespace {
const char* const enabledKey = "report_logging_enabled";
const char* const modeKey = "report_logging_mode";
const char* const timeTriggerKey = "report_logging_time_trigger";
const char* const distanceTriggerKey = "report_logging_distance_trigger";
const char* const plotPositionsKey = "report_logging_plot_positions";
}

void reportLoggingSettings_t::saveProjectSettings(lxconfig::config_t& cfg) const {
    cfg.setValue(enabledKey, enabled);
    cfg.setValue(modeKey, reportLoggingModeString(mode));
    cfg.setValue(timeTriggerKey, timeTrigger);
    cfg.setValue(distanceTriggerKey, distanceTrigger, 2);
    cfg.setValue(plotPositionsKey, plotPositions);
}

// The mode is assigned only when the key is read. A name that matches no mode yields
// reportLoggingModeCount, which starts neither the timer nor the distance trigger in the manager.
reportLoggingSettings_t reportLoggingSettings_t::fromProjectSettings(const lxconfig::config_t& cfg) {
    reportLoggingSettings_t s;
    cfg.getValue(enabledKey, s.enabled);
    QString mode;
    if (cfg.getValue(modeKey, mode))
        s.mode = reportLoggingModeFromString(mode);
    cfg.getValue(timeTriggerKey, s.timeTrigger);
    cfg.getValue(distanceTriggerKey, s.distanceTrigger);
    cfg.getValue(plotPositionsKey, s.plotPositions);
    return s;
}

}
