#pragma once
// deviceInfo_t: the console's description of one engine device kind. Each
// client-model library derives one per kind and keeps a single instance of it;
// a kind without a client model is described by what the engine reports.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vorn_common_qt {

struct alarmInfo_t {
    bool flag = false;
    QString text;
};

class deviceInfo_t {
public:
    deviceInfo_t();
    virtual ~deviceInfo_t();
    deviceInfo_t(const deviceInfo_t&) = default;
    deviceInfo_t& operator=(const deviceInfo_t&) = default;

    void addAlarm(bool flag, const QString& text);
    // Every bit of the mask is set in the capability word.
    bool hasCapabilities(uint32_t mask) const { return (capabilities & mask) == mask; }

    QString typeName;      // the engine's name of the kind
    QString deviceName;    // the console's name of the kind (the deviceName* texts)
    QString displayName;   // for people
    QStringList qualityNames;
    std::vector<alarmInfo_t> alarms;
    // Two values each kind sets for its own use; the library only keeps them.
    bool kindFlag = false;
    uint32_t kindNumber = 0;
    uint32_t capabilities = 0;
    // Serial settings in the engine's codes: a new device's and those offered.
    uint32_t defaultBaud = 9600;
    uint8_t defaultCharSize = 1;
    uint8_t defaultParity = 0;
    uint8_t defaultStopBits = 0;
    std::vector<uint32_t> bauds;
    std::vector<uint8_t> charSizes;
    std::vector<uint8_t> parities;
    std::vector<uint8_t> stopBits;

protected:
    // The serial offer every client-model kind shares: 8 bits, no parity, one
    // stop bit by default, at the given default baud; bauds 1200 to 115200.
    void setStandardSerial(uint32_t defaultBaudRate);
};

}
