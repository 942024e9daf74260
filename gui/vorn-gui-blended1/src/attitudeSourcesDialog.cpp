/*
 * Wraps an attitudeSourcesWidget_t in a window with a Close button through buildSourcesWindow. The
 * widget is created first so buildSourcesWindow can reparent it and place it in the layout; the
 * device is handed to it last.
 */
#include <vorn-gui-blended1/attitudeSourcesDialog.h>

#include <vorn-gui-blended1/attitudeSourcesWidget.h>

attitudeSourcesDialog_t::attitudeSourcesDialog_t(vorn_common_qt::remoteBlendedDevice_t* device, QWidget* parent)
    : QDialog(parent) {
    sourcesWidget_ = new attitudeSourcesWidget_t(this);
    sourcesWidget_->setObjectName(QStringLiteral("sourcesWidget"));
    buildSourcesWindow(this, sourcesWidget_, QStringLiteral("attitudeSourcesDialog"), tr("Attitude Sources"));
    sourcesWidget_->setDevice(device);
}

attitudeSourcesDialog_t::~attitudeSourcesDialog_t() = default;
attitudeSourcesWidget_t* attitudeSourcesDialog_t::sourcesWidget() const { return sourcesWidget_; }
