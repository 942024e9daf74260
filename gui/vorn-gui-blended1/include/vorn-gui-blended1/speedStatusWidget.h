#pragma once

#include <vorn-gui-blended1/solutionStatusWidget.h>

namespace vorn_common_qt_gui {

// The "Speed" solution of the blended status page.
class speedStatusWidget_t : public solutionStatusWidget_t {
    Q_OBJECT
public:
    explicit speedStatusWidget_t(QWidget* parent = nullptr);
    ~speedStatusWidget_t() override;

    QString valueText(vorn_common_qt::blendedParamId_t param, double value) const override;
};

}
