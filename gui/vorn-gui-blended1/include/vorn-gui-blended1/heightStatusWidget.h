#pragma once

#include <vorn-gui-blended1/solutionStatusWidget.h>

namespace vorn_common_qt_gui {

// The "Ellipsoidal Height" solution of the blended status page.
class heightStatusWidget_t : public solutionStatusWidget_t {
    Q_OBJECT
public:
    explicit heightStatusWidget_t(QWidget* parent = nullptr);
    ~heightStatusWidget_t() override;

    QString valueText(vorn_common_qt::blendedParamId_t param, double value) const override;
};

}
