/*
 * Declares the antenna information page, whose constructor takes only the receiver device and
 * whose behaviour comes from rovanUiNoConfigPage_t.
 */
#pragma once

#include <vorn-gui-rovan2/rovanUiNoConfigPage.h>

namespace vorn_common_qt_gui {

// The receiver's "Antenna Information" page.
class rovanUiAntennaIdentification_t : public rovanUiNoConfigPage_t {
    Q_OBJECT
public:
    explicit rovanUiAntennaIdentification_t(vorn_common_qt::remoteRovanDevice_t* device);
    ~rovanUiAntennaIdentification_t() override;
};

}
