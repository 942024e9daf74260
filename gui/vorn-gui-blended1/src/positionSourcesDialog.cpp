/*
 * Wraps a position source list widget in a dialog for one device. The widget is created first so
 * buildSourcesWindow can place it, and the device is set last, once the widget sits in the window.
 */
#include <vorn-gui-blended1/positionSourcesDialog.h>

#include <vorn-gui-blended1/blendedSourcesWidget.h>
#include <vorn-gui-blended1/positionSourcesWidget.h>

positionSourcesDialog_t::positionSourcesDialog_t(vorn_common_qt::remoteBlendedDevice_t* device, QWidget* parent)
    : QDialog(parent) {
    sourcesWidget_ = new positionSourcesWidget_t(this);
    sourcesWidget_->setObjectName(QStringLiteral("sourcesWidget"));
    buildSourcesWindow(this, sourcesWidget_, QStringLiteral("positionSourcesDialog"), tr("Position Sources"));
    sourcesWidget_->setDevice(device);
}

positionSourcesDialog_t::~positionSourcesDialog_t() = default;
positionSourcesWidget_t* positionSourcesDialog_t::sourcesWidget() const { return sourcesWidget_; }
