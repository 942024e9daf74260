#pragma once
// attitudeSourcesDialog_t: the "Attitude Sources" window: the list, bound to
// the device once, and Close. GUI thread only.

#include <QDialog>

class attitudeSourcesWidget_t;

namespace vorn_common_qt { class remoteBlendedDevice_t; }

class attitudeSourcesDialog_t : public QDialog {
    Q_OBJECT
public:
    explicit attitudeSourcesDialog_t(vorn_common_qt::remoteBlendedDevice_t* device, QWidget* parent = nullptr);
    ~attitudeSourcesDialog_t() override;
    attitudeSourcesWidget_t* sourcesWidget() const;

private:
    attitudeSourcesWidget_t* sourcesWidget_ = nullptr;
};
