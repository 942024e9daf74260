#pragma once
// positionSourcesDialog_t: the "Position Sources" window: the source tree,
// bound to the device once, and Close. GUI thread only.

#include <QDialog>

class positionSourcesWidget_t;

namespace vorn_common_qt { class remoteBlendedDevice_t; }

class positionSourcesDialog_t : public QDialog {
    Q_OBJECT
public:
    explicit positionSourcesDialog_t(vorn_common_qt::remoteBlendedDevice_t* device, QWidget* parent = nullptr);
    ~positionSourcesDialog_t() override;
    positionSourcesWidget_t* sourcesWidget() const;

private:
    positionSourcesWidget_t* sourcesWidget_ = nullptr;
};
