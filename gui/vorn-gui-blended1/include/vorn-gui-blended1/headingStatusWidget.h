#pragma once

#include <vorn-gui-blended1/solutionStatusWidget.h>

namespace vorn_common_qt_gui {

// The "Heading" solution of the blended status page.
class headingStatusWidget_t : public solutionStatusWidget_t {
    Q_OBJECT
public:
    explicit headingStatusWidget_t(QWidget* parent = nullptr);
    ~headingStatusWidget_t() override;

    QString valueText(vorn_common_qt::blendedParamId_t param, double value) const override;
};

}
