/*
 * Declares the solution control page: a rovanUiNoConfigPage_t whose constructor takes only the
 * receiver device.
 */
#pragma once

#include <vorn-gui-rovan2/rovanUiNoConfigPage.h>

namespace vorn_common_qt_gui {

// The receiver's "Solution Control" page.
class rovanUiSolutionControl_t : public rovanUiNoConfigPage_t {
    Q_OBJECT
public:
    explicit rovanUiSolutionControl_t(vorn_common_qt::remoteRovanDevice_t* device);
    ~rovanUiSolutionControl_t() override;
};

}
