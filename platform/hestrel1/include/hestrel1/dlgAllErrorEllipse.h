#pragma once

#include <hestrel1/qcInfoPage.h>

namespace hestrel::qc {

// The position error ellipses of every input device.
class dlgAllErrorEllipse_t : public qcInfoPage_t {
    Q_OBJECT
public:
    dlgAllErrorEllipse_t(context_t* context, QWidget* parent = nullptr);
};

}
