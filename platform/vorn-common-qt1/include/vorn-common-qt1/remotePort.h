#pragma once
// remotePort_t: an engine port as the console sees it. The controller owns it
// for as long as a device model lives on it; its connection is what the
// engine host feeds the port's device from, as the engine's device list says.

#include <vorn-codec/linkFrame.h>

#include <QString>

namespace vorn_common_qt {

class remoteController_t;

// Port ids are one byte on the wire; 255 stands for "no port".
constexpr unsigned noPortId = 255;

class remotePort_t {
public:
    remotePort_t(unsigned id, const QString& name, remoteController_t* controller,
                 vorn::link::connection_t connection = vorn::link::connectionNone)
        : id_(id), name_(name), controller_(controller), connection_(connection) {}

    unsigned id() const { return id_; }
    const QString& name() const { return name_; }
    remoteController_t* controller() const { return controller_; }
    vorn::link::connection_t connection() const { return connection_; }
    void setConnection(vorn::link::connection_t connection) { connection_ = connection; }

private:
    unsigned id_;
    QString name_;
    remoteController_t* controller_;
    vorn::link::connection_t connection_;
};

}
