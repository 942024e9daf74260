#pragma once
// remotePort_t: an engine port as the console sees it. The controller owns it
// for as long as a device model lives on it.

#include <QString>

namespace vorn_common_qt {

class remoteController_t;

// Port ids are one byte on the wire; 255 stands for "no port".
constexpr unsigned noPortId = 255;

class remotePort_t {
public:
    remotePort_t(unsigned id, const QString& name, remoteController_t* controller)
        : id_(id), name_(name), controller_(controller) {}

    unsigned id() const { return id_; }
    const QString& name() const { return name_; }
    remoteController_t* controller() const { return controller_; }

private:
    unsigned id_;
    QString name_;
    remoteController_t* controller_;
};

}
