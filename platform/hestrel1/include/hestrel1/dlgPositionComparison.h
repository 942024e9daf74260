#pragma once

#include <hestrel1/qcInfoPage.h>

namespace hestrel::qc {

// The input devices' positions plotted against each other.
class dlgPositionComparison_t : public qcInfoPage_t {
    Q_OBJECT
public:
    dlgPositionComparison_t(context_t* context, QWidget* parent = nullptr);
};

}
