/*
 * Edits the shared guiSettings_t: distance and speed units, latitude/longitude format, night mode,
 * time offset, and the two alarm sound switches. updateUi copies the settings into the widgets.
 * submit copies the widgets back and emits configurationModified. Apply calls submit, Reset
 * reloads the widgets and drops unapplied edits, and Close hides the dialog. saveSettings and
 * loadSettings persist the global settings plus per-index alarm flags.
 */
#include <hestrel1/dlgGeneralSettings.h>

#include <lxconfig4/config.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace hestrel::qc {

using vorn_common_qt_gui::guiSettings_t;

struct dlgGeneralSettings_t::private_t {
    QComboBox* distance = nullptr;
    QComboBox* speed = nullptr;
    QComboBox* latLon = nullptr;
    QCheckBox* night = nullptr;
    QSpinBox* offset = nullptr;
    QCheckBox* general = nullptr;
    QCheckBox* quality = nullptr;
};

dlgGeneralSettings_t::dlgGeneralSettings_t(context_t* context, QWidget* parent)
    : mainWindowDialog_t(context, parent), d(new private_t) {
    setObjectName(QStringLiteral("dlgGeneralSettings"));
    setWindowTitle(tr("General Settings"));
    auto* form = new QFormLayout(this);
    d->distance = new QComboBox(this);
    // Each unit item carries its enum value as item data, so updateUi finds it with findData
    // whatever the list order.
    for (auto u : {vorn_common_qt::distanceMetres, vorn_common_qt::distanceUsSurveyFeet,
                   vorn_common_qt::distanceInternationalFeet})
        d->distance->addItem(vorn_common_qt::distanceUnitString(u), int(u));
    d->speed = new QComboBox(this);
    for (auto u : {vorn_common_qt::speedKnots, vorn_common_qt::speedMetresPerSecond,
                   vorn_common_qt::speedKilometresPerHour})
        d->speed->addItem(vorn_common_qt::speedUnitString(u), int(u));
    d->latLon = new QComboBox(this);
    // These items have no data, and the item index is used as the latLonFormat_t value. The order
    // must follow the enumerators.
    d->latLon->addItems({tr("Degrees"), tr("Degrees Minutes"), tr("Degrees Minutes Seconds")});
    d->night = new QCheckBox(this);
    d->offset = new QSpinBox(this);
    // The offset is in seconds, limited to plus or minus 14 hours, which is -50400 to 50400.
    d->offset->setRange(-14 * 3600, 14 * 3600);
    d->offset->setSuffix(tr(" s"));
    d->general = new QCheckBox(this);
    d->quality = new QCheckBox(this);
    form->addRow(tr("Distance Unit:"), d->distance);
    form->addRow(tr("Speed Unit:"), d->speed);
    form->addRow(tr("Latitude/Longitude Format:"), d->latLon);
    form->addRow(tr("Night Mode:"), d->night);
    form->addRow(tr("Time Offset:"), d->offset);
    form->addRow(tr("General Alarm Sound:"), d->general);
    form->addRow(tr("Quality Alarm Sound:"), d->quality);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::Close, this);
    form->addRow(buttons);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &dlgGeneralSettings_t::submit);
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &dlgGeneralSettings_t::updateUi);
    // Close has the reject role, so it emits rejected and the dialog is hidden rather than
    // destroyed.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::hide);
    updateUi();
}

dlgGeneralSettings_t::~dlgGeneralSettings_t() { delete d; }

void dlgGeneralSettings_t::updateUi() {
    const guiSettings_t& gui = guiSettings_t::get();
    // If the stored unit is not among the items, findData returns -1 and the combo shows no
    // selection.
    d->distance->setCurrentIndex(d->distance->findData(int(gui.distanceUnit())));
    d->speed->setCurrentIndex(d->speed->findData(int(gui.speedUnit())));
    d->latLon->setCurrentIndex(int(gui.latLonFormat()));
    d->night->setChecked(gui.nightMode());
    d->offset->setValue(gui.timeOffset());
    d->general->setChecked(gui.generalAlertSoundSettings().enabled);
    d->quality->setChecked(gui.qualityAlertSoundSettings().enabled);
}

void dlgGeneralSettings_t::submit() {
    guiSettings_t& gui = guiSettings_t::get();
    gui.setDistanceUnit(vorn_common_qt::distanceUnit_t(d->distance->currentData().toInt()));
    gui.setSpeedUnit(vorn_common_qt::speedUnit_t(d->speed->currentData().toInt()));
    gui.setLatLonFormat(vorn_common_qt::latLonFormat_t(d->latLon->currentIndex()));
    gui.setNightMode(d->night->isChecked());
    gui.setTimeOffset(d->offset->value());
    // The whole sound settings struct is copied and only enabled is changed, so its other fields
    // keep their values.
    auto general = gui.generalAlertSoundSettings();
    general.enabled = d->general->isChecked();
    gui.setGeneralAlertSoundSettings(general);
    auto quality = gui.qualityAlertSoundSettings();
    quality.enabled = d->quality->isChecked();
    gui.setQualityAlertSoundSettings(quality);
    emit configurationModified();
}

void dlgGeneralSettings_t::saveSettings(lxconfig::config_t& cfg, int index) {
    mainWindowDialog_t::saveSettings(cfg, index);
    const guiSettings_t& gui = guiSettings_t::get();
    gui.saveSettings(cfg);
    // The alarm flags are also written under keys built by outputKey for this index, on top of
    // what gui.saveSettings stores.
    cfg.setValue(outputKey("general_alarm_enabled", index), gui.generalAlertSoundSettings().enabled);
    cfg.setValue(outputKey("quality_alarm_enabled", index), gui.qualityAlertSoundSettings().enabled);
}

void dlgGeneralSettings_t::loadSettings(lxconfig::config_t& cfg, int index) {
    mainWindowDialog_t::loadSettings(cfg, index);
    guiSettings_t& gui = guiSettings_t::get();
    gui.loadSettings(cfg);
    bool on = false;
    // getValue leaves the setting from gui.loadSettings in place when the key is absent.
    if (cfg.getValue(outputKey("general_alarm_enabled", index), on)) {
        auto s = gui.generalAlertSoundSettings();
        s.enabled = on;
        gui.setGeneralAlertSoundSettings(s);
    }
    if (cfg.getValue(outputKey("quality_alarm_enabled", index), on)) {
        auto s = gui.qualityAlertSoundSettings();
        s.enabled = on;
        gui.setQualityAlertSoundSettings(s);
    }
    // The widgets are refreshed so they show the loaded values rather than stale edits.
    updateUi();
}

void dlgGeneralSettings_t::useDefaults() {
    guiSettings_t::get().useDefaults();
    updateUi();
}

}
