/*
 * Shows the applied report-logging and alert-logging settings as labels beside editors, and
 * applies the editors on Apply. Each update* method refreshes a label from overheadSettings_t or
 * reportLoggingManager_t and then calls its reset* partner to put the editor back to that value;
 * signals from those singletons and from the display unit call the update* methods. submit checks
 * the password and the trigger of the selected mode, then writes all values at once. Only the two
 * alert settings go into the project configuration here.
 */
#include <hestrel-overhead1/dlgLogging.h>

#include "settingRows.h"

#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/reportLoggingManager.h>

#include <lxconfig4/config.h>
#include <vorn-common-qt-gui1/distanceEdit.h>
#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hestrel::overhead {

namespace {
// Keys of the alert settings in the project configuration.
const char* const minAlertLevelKey = "min_alert_level";
const char* const alertLoggingKey = "alert_logging_enabled";
// Both trigger limits are inclusive: submit accepts 1 to 100 metres and 1 to 60 seconds.
constexpr double minDistanceTrigger = 1.0;     // metres
constexpr double maxDistanceTrigger = 100.0;   // metres
constexpr unsigned maxTimeTrigger = 60;        // seconds

// Distances are shown and edited in the operator's display unit but stored in metres.
vorn_common_qt::distanceUnit_t displayUnit() { return vorn_common_qt_gui::guiSettings_t::get().distanceUnit(); }
}

struct dlgLogging_t::private_t {
    // The labels show applied values; the combos and edits hold pending ones until Apply.
    QLabel *reportEnabled = nullptr, *mode = nullptr, *timeTrigger = nullptr, *distanceTrigger = nullptr,
           *plot = nullptr, *alertLogging = nullptr, *minimumLevel = nullptr;
    QComboBox *reportEnabledCombo = nullptr, *modeCombo = nullptr, *plotCombo = nullptr, *alertLoggingCombo = nullptr,
              *levelCombo = nullptr;
    QLineEdit* timeEdit = nullptr;
    vorn_common_qt_gui::distanceEdit_t* distanceEdit = nullptr;
    QPushButton* clearReports = nullptr;
    QDialogButtonBox* buttons = nullptr;
};

dlgLogging_t::dlgLogging_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setObjectName(QStringLiteral("dlgLogging"));
    setWindowTitle(tr("Logging"));
    resize(587, 416);

    auto* reportGroup = new QGroupBox(tr("Report Logging"), this);
    auto* reportGrid = new QGridLayout(reportGroup);
    d->reportEnabled = makeValueLabel(reportGroup);
    d->reportEnabledCombo = makeNoYesCombo(reportGroup, "reportEnabledCombo");
    d->mode = makeValueLabel(reportGroup);
    QStringList modes;
    for (unsigned m = 0; m < reportLoggingModeCount; ++m)
        modes << reportLoggingModeString(reportLoggingMode_t(m));
    d->modeCombo = makeCombo(reportGroup, modes, "modeCombo");
    d->timeTrigger = makeValueLabel(reportGroup);
    d->timeEdit = new QLineEdit(reportGroup);
    d->timeEdit->setObjectName(QStringLiteral("timeEdit"));
    // Three required digits with blanks shown as spaces; values are written zero-padded to fit.
    d->timeEdit->setInputMask(QStringLiteral("999; "));
    d->timeEdit->setText(QStringLiteral("000"));
    d->distanceTrigger = makeValueLabel(reportGroup);
    d->distanceEdit = new vorn_common_qt_gui::distanceEdit_t(reportGroup);
    d->distanceEdit->setObjectName(QStringLiteral("distanceEdit"));
    d->distanceEdit->setMinimumSize(175, 20);
    d->distanceEdit->allowNegative(false);
    d->plot = makeValueLabel(reportGroup);
    d->plotCombo = makeNoYesCombo(reportGroup, "plotCombo");
    d->clearReports = new QPushButton(tr("Clear Reports"), reportGroup);
    addSettingRow(reportGrid, tr("Enable Report Logging:"), d->reportEnabled, d->reportEnabledCombo);
    addSettingRow(reportGrid, tr("Logging Mode:"), d->mode, d->modeCombo);
    addSettingRow(reportGrid, tr("Time Trigger (seconds):"), d->timeTrigger, d->timeEdit);
    addSettingRow(reportGrid, tr("Distance Trigger:"), d->distanceTrigger, d->distanceEdit);
    addSettingRow(reportGrid, tr("Plot Report Positions:"), d->plot, d->plotCombo);
    // Clear Reports sits alone in the next row and acts at once through the manager, without Apply
    // or a password.
    reportGrid->addWidget(d->clearReports, reportGrid->rowCount(), 0);

    auto* alertGroup = new QGroupBox(tr("Alert Logging"), this);
    auto* alertGrid = new QGridLayout(alertGroup);
    d->alertLogging = makeValueLabel(alertGroup);
    d->alertLoggingCombo = makeNoYesCombo(alertGroup, "alertLoggingCombo");
    d->minimumLevel = makeValueLabel(alertGroup);
    QStringList levels;
    // Entries run upwards from MIN_ALERT_LEVEL; resetMinimumAlertLevel and submit convert between
    // level and index by subtracting and adding one.
    for (unsigned level = overheadSettings_t::MIN_ALERT_LEVEL; level <= overheadSettings_t::MAX_ALERT_LEVEL; ++level)
        levels << QString::number(level);
    d->levelCombo = makeCombo(alertGroup, levels, "levelCombo");
    addSettingRow(alertGrid, tr("Enable Alert Logging:"), d->alertLogging, d->alertLoggingCombo);
    addSettingRow(alertGrid, tr("Minimum Alert Level:"), d->minimumLevel, d->levelCombo);

    auto* buttonGroup = new QGroupBox(this);
    d->buttons =
        new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::Cancel, buttonGroup);
    (new QVBoxLayout(buttonGroup))->addWidget(d->buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reportGroup);
    layout->addWidget(alertGroup);
    layout->addWidget(buttonGroup);
    QWidget* order[] = {d->buttons, d->reportEnabledCombo, d->modeCombo, d->timeEdit, d->distanceEdit,
                        d->plotCombo, d->clearReports, d->alertLoggingCombo, d->levelCombo};
    // Chains each widget's tab stop to the next in the array, starting from the button box.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(d->buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &dlgLogging_t::submit);
    // Cancel only hides; pending editor values remain until Reset or an update.
    connect(d->buttons, &QDialogButtonBox::rejected, this, &QWidget::hide);
    connect(d->buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &dlgLogging_t::reset);
    reportLoggingManager_t& reports = reportLoggingManager_t::instance();
    connect(d->clearReports, &QPushButton::clicked, &reports, &reportLoggingManager_t::clearReports);
    // Changing either combo re-evaluates which editors are enabled.
    connect(d->reportEnabledCombo, &QComboBox::currentIndexChanged, this, &dlgLogging_t::checkReportLoggingEnabled);
    connect(d->modeCombo, &QComboBox::currentIndexChanged, this, &dlgLogging_t::checkReportLoggingMode);
    overheadSettings_t& settings = overheadSettings_t::instance();
    // Outside changes refresh both the label and the editor, overwriting pending edits.
    connect(&settings, &overheadSettings_t::minimumAlertLevelChanged, this, &dlgLogging_t::updateMinimumAlertLevel);
    connect(&settings, &overheadSettings_t::alertLoggingEnabledChanged, this,
            &dlgLogging_t::updateAlertLoggingEnabled);
    connect(&reports, &reportLoggingManager_t::reportLoggingSettingsChanged, this,
            &dlgLogging_t::updateReportLoggingSettings);
    // A unit change redisplays the distance label and editor in the new unit.
    connect(&vorn_common_qt_gui::guiSettings_t::get(), &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this,
            &dlgLogging_t::updateReportLoggingSettings);
    updateUi();
    // Applies the enable rules to the initial editor values.
    checkReportLoggingEnabled();
}

dlgLogging_t::~dlgLogging_t() { delete d; }

void dlgLogging_t::updateUi() {
    updateAlertLoggingEnabled();
    updateMinimumAlertLevel();
    updateReportLoggingSettings();
}

void dlgLogging_t::reset() {
    // Only the editors are reset; the labels already show the applied values.
    resetAlertLoggingEnabled();
    resetMinimumAlertLevel();
    resetReportLoggingSettings();
}

void dlgLogging_t::updateAlertLoggingEnabled() {
    d->alertLogging->setText(yesNoText(overheadSettings_t::instance().alertLoggingEnabled()));
    resetAlertLoggingEnabled();
}
void dlgLogging_t::resetAlertLoggingEnabled() {
    d->alertLoggingCombo->setCurrentIndex(overheadSettings_t::instance().alertLoggingEnabled() ? 1 : 0);
}

void dlgLogging_t::updateMinimumAlertLevel() {
    d->minimumLevel->setText(QString::number(overheadSettings_t::instance().minimumAlertLevel()));
    resetMinimumAlertLevel();
}
void dlgLogging_t::resetMinimumAlertLevel() {
    // Level 1 selects index 0.
    d->levelCombo->setCurrentIndex(int(overheadSettings_t::instance().minimumAlertLevel()) - 1);
}

void dlgLogging_t::updateReportLoggingSettings() {
    const reportLoggingSettings_t s = reportLoggingManager_t::instance().reportLoggingSettings();
    d->reportEnabled->setText(yesNoText(s.enabled));
    d->mode->setText(reportLoggingModeString(s.mode));
    d->timeTrigger->setText(QString::number(s.timeTrigger));
    d->distanceTrigger->setText(vorn_common_qt::distanceString(s.distanceTrigger, displayUnit(), 2));
    d->plot->setText(yesNoText(s.plotPositions));
    resetReportLoggingSettings();
}

void dlgLogging_t::resetReportLoggingSettings() {
    const reportLoggingSettings_t s = reportLoggingManager_t::instance().reportLoggingSettings();
    d->reportEnabledCombo->setCurrentIndex(s.enabled ? 1 : 0);
    // A stored mode outside the list shows no selection, which submit turns back into
    // reportLoggingModeCount.
    d->modeCombo->setCurrentIndex(s.mode < reportLoggingModeCount ? int(s.mode) : -1);
    // Padded to three digits for the input mask: 7 becomes "007".
    d->timeEdit->setText(QStringLiteral("%1").arg(s.timeTrigger, 3, 10, QLatin1Char('0')));
    const vorn_common_qt::distanceUnit_t unit = displayUnit();
    // The stored metres are converted to the display unit and shown with two decimals.
    d->distanceEdit->setDistance(vorn_common_qt::convertDistance(s.distanceTrigger, vorn_common_qt::distanceMetres, unit),
                                 unit, 2);
    d->plotCombo->setCurrentIndex(s.plotPositions ? 1 : 0);
    // setCurrentIndex emits no change signal when the index is unchanged, so the enable rules are
    // applied explicitly.
    checkReportLoggingEnabled();
}

void dlgLogging_t::checkReportLoggingEnabled() {
    // Index 0 is "No"; mode and plot editors follow this combo.
    const bool enabled = d->reportEnabledCombo->currentIndex() != 0;
    d->modeCombo->setEnabled(enabled);
    d->plotCombo->setEnabled(enabled);
    checkReportLoggingMode();
}

void dlgLogging_t::checkReportLoggingMode() {
    const bool enabled = d->reportEnabledCombo->currentIndex() != 0;
    const int mode = d->modeCombo->currentIndex();
    // Each trigger editor is enabled only for its own mode; other modes disable both.
    d->timeEdit->setEnabled(enabled && mode == reportLoggingTime);
    d->distanceEdit->setEnabled(enabled && mode == reportLoggingDistance);
}

void dlgLogging_t::submit() {
    if (!checkPassword())
        return;
    const int index = d->modeCombo->currentIndex();
    // No selection becomes reportLoggingModeCount, which matches neither trigger check below.
    const auto mode = index < 0 ? reportLoggingModeCount : reportLoggingMode_t(index);
    vorn_common_qt_gui::errorText_t error;
    const double metres = d->distanceEdit->meters();
    bool ok = false;
    // A blank or non-numeric field leaves ok false, so time mode rejects it.
    const unsigned seconds = d->timeEdit->text().trimmed().toUInt(&ok);
    // Only the trigger of the selected mode is validated; both errors can be collected before the
    // single warning, and nothing is applied if any exist.
    if (mode == reportLoggingDistance && !(metres >= minDistanceTrigger && metres <= maxDistanceTrigger))
        error << tr("Distance Value for Report Logging must be less than ")
              << vorn_common_qt::distanceString(maxDistanceTrigger, d->distanceEdit->unit(), 2) << "\n";
    // "000" fails because zero is outside the range.
    if (mode == reportLoggingTime && !(ok && seconds > 0 && seconds <= maxTimeTrigger))
        error << tr("Time Value for Report Logging must be less than 60 seconds.") << "\n";
    if (!error.isEmpty()) {
        operatorPrompts_t::current().warning(tr("Error"), error.text().trimmed());
        return;
    }
    overheadSettings_t& settings = overheadSettings_t::instance();
    settings.setMinimumAlertLevel(unsigned(d->levelCombo->currentIndex() + 1));
    settings.setAlertLoggingEnabled(d->alertLoggingCombo->currentIndex() != 0);
    reportLoggingManager_t& reports = reportLoggingManager_t::instance();
    // Starting from the current settings keeps any fields this dialog does not edit.
    reportLoggingSettings_t s = reports.reportLoggingSettings();
    s.enabled = d->reportEnabledCombo->currentIndex() != 0;
    s.mode = mode;
    // The trigger of the unselected mode is stored as zero.
    s.timeTrigger = mode == reportLoggingTime ? seconds : 0;
    s.distanceTrigger = mode == reportLoggingDistance ? metres : 0.0;
    s.plotPositions = d->plotCombo->currentIndex() != 0;
    reports.setReportLoggingSettings(s);
    emit projectConfigurationModified();
    emit newAlertMessage(tr("Logging Settings updated"), 5);
}

void dlgLogging_t::saveProjectSettings(lxconfig::config_t& cfg) {
    const overheadSettings_t& settings = overheadSettings_t::instance();
    // Report settings are not written here; only the two alert settings.
    cfg.setValue(minAlertLevelKey, settings.minimumAlertLevel());
    cfg.setValue(alertLoggingKey, settings.alertLoggingEnabled());
}

void dlgLogging_t::loadProjectSettings(lxconfig::config_t& cfg) {
    overheadSettings_t& settings = overheadSettings_t::instance();
    unsigned level = 0;
    // getValue reports whether the key was found; a missing key leaves the current setting
    // untouched.
    if (cfg.getValue(minAlertLevelKey, level))
        settings.setMinimumAlertLevel(level);
    bool enabled = false;
    if (cfg.getValue(alertLoggingKey, enabled))
        settings.setAlertLoggingEnabled(enabled);
}

}
