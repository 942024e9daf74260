/*
 * Non-modal top-level dialog used as a page, which saves and restores its window geometry under a
 * key built from its object name. Escape hides it instead of rejecting it. useDefaults, updateUi,
 * updateWindowTitle and handleClockTimeout do nothing in this base.
 */
#include <vorn-common-qt-gui1/hestrelDialog.h>

#include <lxconfig4/config.h>

#include <QKeyEvent>

namespace vorn_common_qt_gui {

hestrelDialog_t::hestrelDialog_t(QWidget* parent) : QDialog(parent) {
    // A page is a window of its own beside the main window, never modal.
    setWindowFlags(Qt::Window);
    setModal(false);
}

hestrelDialog_t::~hestrelDialog_t() = default;

// Object name "gps", index 2 and name "geometry" give "gps_2_geometry"; index -1 gives
// "gps_geometry". With no object name, the class name is used as the base.
std::string hestrelDialog_t::outputKey(const std::string& name, int index) const {
    std::string key = objectName().isEmpty() ? std::string(metaObject()->className())
                                             : objectName().toStdString();
    if (index >= 0) {
        key += '_';
        key += std::to_string(index);
    }
    key += '_';
    return key + name;
}

void hestrelDialog_t::saveSettings(lxconfig::config_t& cfg, int index) {
    // The geometry bytes are stored as base64 text so the config holds a plain string.
    cfg.setValue(outputKey("geometry", index), saveGeometry().toBase64().toStdString());
}

void hestrelDialog_t::loadSettings(lxconfig::config_t& cfg, int index) {
    std::string geometry;
    // Without a stored key the window keeps its current geometry.
    if (cfg.getValue(outputKey("geometry", index), geometry))
        restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(geometry)));
}

void hestrelDialog_t::useDefaults() {}
void hestrelDialog_t::updateUi() {}
void hestrelDialog_t::updateWindowTitle() {}
void hestrelDialog_t::handleClockTimeout() {}

void hestrelDialog_t::keyPressEvent(QKeyEvent* event) {
    // Escape hides a page; it never ends it as a rejected dialog would.
    if (event->key() == Qt::Key_Escape) {
        hide();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void hestrelDialog_t::hideEvent(QHideEvent* event) { QDialog::hideEvent(event); }

}
