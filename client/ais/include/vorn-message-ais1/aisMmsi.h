#pragma once
// aisMmsi_t: one AIS target of the console's AIS model, by MMSI. Each field
// is a data item (valid flag, time of the latest set, value) in the units the
// AIS decoding gives: latitude, longitude, course and heading in radians,
// speed in metres per second, dimensions in metres. A setter always refreshes
// the item's time and the target's last-update time, and emits the field's
// signal only when the item was not valid before or its value changed.
// GUI thread only; the device model owns it (parent).

#include <lxais0/positionReportA.h>
#include <lxais0/shipVoyageData.h>

#include <vorn-common-qt1/dataItem.h>
#include <vorn-common-qt1/position.h>

#include <QObject>

#include <cstdint>
#include <string>

namespace vorn_common_qt {

class aisMmsi_t : public QObject {
    Q_OBJECT
public:
    using navigationStatus_t = lxais::positionReportA_t::navigationStatusCode_t;

    aisMmsi_t(unsigned mmsi, QObject* parent = nullptr);
    ~aisMmsi_t() override;

    unsigned mmsi() const;
    double lastUpdateTime() const;

    const dataItem_t<position_t>& position() const;
    const dataItem_t<float>& speedOverGround() const;
    const dataItem_t<float>& courseOverGround() const;
    const dataItem_t<float>& heading() const;
    const dataItem_t<bool>& hasRaim() const;
    const dataItem_t<std::string>& callSign() const;
    const dataItem_t<std::string>& vesselName() const;
    const dataItem_t<lxais::shipType_t>& shipType() const;
    const dataItem_t<navigationStatus_t>& navigationStatus() const;
    const dataItem_t<unsigned>& dimensionToBow() const;
    const dataItem_t<unsigned>& dimensionToStern() const;
    const dataItem_t<unsigned>& dimensionToPort() const;
    const dataItem_t<unsigned>& dimensionToStbd() const;

public slots:
    void setPosition(const vorn_common_qt::position_t& value, double time);
    void setSpeedOverGround(float value, double time);
    void setCourseOverGround(float value, double time);
    void setHeading(float value, double time);
    void setHasRaim(bool value, double time);
    void setCallSign(const std::string& value, double time);
    void setVesselName(const std::string& value, double time);
    void setShipType(lxais::shipType_t value, double time);
    void setNavigationStatus(lxais::positionReportA_t::navigationStatusCode_t value, double time);
    void setDimensionToBow(unsigned value, double time);
    void setDimensionToStern(unsigned value, double time);
    void setDimensionToPort(unsigned value, double time);
    void setDimensionToStbd(unsigned value, double time);

signals:
    void positionChanged();
    void speedOverGroundChanged();
    void courseOverGroundChanged();
    void headingChanged();
    void hasRaimChanged();
    void callSignChanged();
    void vesselNameChanged();
    void shipTypeChanged();
    void navigationStatusChanged();
    void shipDimensionsChanged();

private:
    struct private_t;
    private_t* d;
};

}
