#pragma once

#include <hestrel1/qcInfoPage.h>

namespace hestrel::qc {

// The satellite almanac as the engine reports it.
class dlgAlmanacInfo_t : public qcInfoPage_t {
    Q_OBJECT
public:
    dlgAlmanacInfo_t(context_t* context, QWidget* parent = nullptr);
};

}
