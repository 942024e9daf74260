/*
 * Wraps a heading sources list in a dialog; the window is built around the widget before the
 * widget is given the device.
 */
#include <vorn-gui-blended1/headingSourcesDialog.h>

#include <vorn-gui-blended1/headingSourcesWidget.h>

headingSourcesDialog_t::headingSourcesDialog_t(vorn_common_qt::remoteBlendedDevice_t* device, QWidget* parent)
    : QDialog(parent) {
    sourcesWidget_ = new headingSourcesWidget_t(this);
    sourcesWidget_->setObjectName(QStringLiteral("sourcesWidget"));
    buildSourcesWindow(this, sourcesWidget_, QStringLiteral("headingSourcesDialog"), tr("Heading Sources"));
    // A null device leaves the list empty.
    sourcesWidget_->setDevice(device);
}

headingSourcesDialog_t::~headingSourcesDialog_t() = default;
headingSourcesWidget_t* headingSourcesDialog_t::sourcesWidget() const { return sourcesWidget_; }
