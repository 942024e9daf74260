#pragma once

#include <vorn-gui-blended1/solutionStatusWidget.h>

namespace vorn_common_qt_gui {

// The "Pitch" solution of the blended status page.
class pitchStatusWidget_t : public solutionStatusWidget_t {
    Q_OBJECT
public:
    explicit pitchStatusWidget_t(QWidget* parent = nullptr);
    ~pitchStatusWidget_t() override;

    QString valueText(vorn_common_qt::blendedParamId_t param, double value) const override;
};

}
