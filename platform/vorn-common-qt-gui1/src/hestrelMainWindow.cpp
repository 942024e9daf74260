/*
 * Main window base that saves and restores its geometry as base64 text under
 * "<objectName>_geometry", using the class name when the object has no name. Showing it emits
 * dlgClosed(false) and hiding it emits dlgClosed(true); closeAll does nothing here.
 */
#include <vorn-common-qt-gui1/hestrelMainWindow.h>

#include <lxconfig4/config.h>

#include <QKeyEvent>

namespace vorn_common_qt_gui {

hestrelMainWindow_t::hestrelMainWindow_t(QWidget* parent) : QMainWindow(parent) {}
hestrelMainWindow_t::~hestrelMainWindow_t() = default;

std::string hestrelMainWindow_t::settingsKey(const std::string& name) const {
    const std::string base = objectName().isEmpty() ? std::string(metaObject()->className())
                                                    : objectName().toStdString();
    return base + "_" + name;
}

void hestrelMainWindow_t::saveSettings(lxconfig::config_t& cfg) {
    cfg.setValue(settingsKey("geometry"), saveGeometry().toBase64().toStdString());
}

void hestrelMainWindow_t::loadSettings(lxconfig::config_t& cfg) {
    std::string geometry;
    if (cfg.getValue(settingsKey("geometry"), geometry))
        restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(geometry)));
}

void hestrelMainWindow_t::closeAll() {}

void hestrelMainWindow_t::keyPressEvent(QKeyEvent* event) { QMainWindow::keyPressEvent(event); }

void hestrelMainWindow_t::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The signal is sent after the base show handling, so listeners see the window already shown.
    emit dlgClosed(false);
}

void hestrelMainWindow_t::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    emit dlgClosed(true);
}

}
