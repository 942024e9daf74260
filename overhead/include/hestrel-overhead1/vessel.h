#pragma once
// vessel_t: one vessel of the overhead view (primary vessel, ghost ship,
// auxiliary vessel or AIS target). Owns its settings, its live value store,
// its offsets and bearing lines, its map item, its pages and its menu; follows
// its input device's client model and, for the primary vessel, the current
// point; saves itself under its key prefix.
//
// Every clock tick (handleClockTimeout) reads heading, attitude, position and
// height from the input device, filters the primary offset and writes the
// results into the data store with the tick's data time; the ghost ship's
// values carry time 0 instead. A value older than 3 s counts as none.
// Positions are radians (raw or display datum) or metres in the display
// projection; unset is the largest double; a heading of -1 means none.
// GUI thread only; nothing is reported: missing devices, points or offsets
// leave their references empty.

#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/navAlertType.h>
#include <hestrel-overhead1/vesselSettings.h>
#include <hestrel-overhead1/vesselType.h>

#include <lxconfig4/config.h>
#include <lxgeodesy1/coordLL.h>

#include <QObject>
#include <QPolygonF>
#include <QString>

class QAction;
class QMenu;
class QWidgetAction;

namespace hestrel {
class device_t;
}
namespace vorn_common_qt {
class remoteController_t;
class remoteDevice_t;
}
namespace vorn_common_qt_gui {
class attitudeQualityDisplayWidget_t;
}

namespace hestrel::overhead {

class bearingLineManager_t;
class offsetManager_t;
class overheadVesselItem_t;

class vessel_t : public QObject {
    Q_OBJECT
public:
    explicit vessel_t(vesselType_t type, QObject* parent = nullptr);
    ~vessel_t() override;

    vesselType_t type() const;
    dataStore_t& dataStore();
    const vesselSettings_t& vesselSettings() const;
    offsetManager_t& offsetManager() const;
    bearingLineManager_t& bearingLineManager() const;
    overheadVesselItem_t* overheadVesselItem() const;
    // The primary vessel's roll, pitch and heave display; null for the others.
    vorn_common_qt_gui::attitudeQualityDisplayWidget_t* attitudeQualityWidget() const;
    // The outline in display-projection metres; empty without heading or position.
    const QPolygonF& vesselPolygon() const;
    const QString& shipName() const;
    const QString& datumName() const;

    QMenu* vesselMenu() const;
    QWidgetAction* nameAction() const;
    QAction* clearTrailsAction() const;
    QAction* vesselBearingLinesAction() const;
    QAction* vesselOffsetsAction() const;
    QAction* vesselOffsetPositionsAction() const;
    QAction* vesselSettingsAction() const;
    QAction* vesselShapeAction() const;

    // The input device's client model, or null.
    vorn_common_qt::remoteDevice_t* remoteDevice() const;
    // True and grid heading of the last tick (radians), -1 when none.
    double heading() const;
    double gridHeading() const;
    // Datum position of the last tick: raw datum, and display datum after the filter.
    const lxgeodesy::coordLL_t& rawDatumPosition() const;
    const lxgeodesy::coordLL_t& filteredDatumPosition() const;

    void setVesselSettings(const vesselSettings_t& settings);
    void setController(vorn_common_qt::remoteController_t* controller);
    void saveSettings(lxconfig::config_t& config);
    void loadSettings(lxconfig::config_t& config);
    void saveBearingLines(lxconfig::config_t& config);
    void loadBearingLines(lxconfig::config_t& config);
    void closeAll();
    // Runs the navigation-alert check when the flag changes.
    void setCoverageNavAlert(bool alert);

public slots:
    void handleClockTimeout();
    void updateHeading(double now);
    void updateAttitude(double now);
    void updateDatumPosition(double now);
    void smoothPrimaryOffset(double now);
    void storePositions(double now);
    void updateRangeBearing(double now);
    void updateGhostShipPosition();
    void updateOffsetPositions();
    void updateSensorOffsetPosition();
    void updateVesselPolygon();

signals:
    void settingsModified();
    void mmsiChanged(unsigned oldMmsi_, unsigned newMmsi_);
    void positionChanged();
    // The outline polygon was rebuilt (the ship manager recomputes the coverage).
    void vesselPolygonChanged();
    void clearTrails();
    void configurationModified();
    void projectConfigurationModified();
    void hideAllSubWindows();
    void newAlertMessage(const QString& message_, unsigned alertLevel_);
    void navAlert(hestrel::overhead::navAlertType_t type_);
    void clearNavAlerts();

private slots:
    void handleVesselSettingsChanged();
    void adoptPendingInputDevice(hestrel::device_t* device);
    void handleNewRemoteDevice();
    void handleInputDeviceOffsetsChanged();
    void updateCurrentPoint();
    void noticeInputDeviceDeleted();
    void noticeRemoteDeviceDeleted();
    void noticeCurrentPointDeleted();
    void noticeOffsetDeleted(QObject* offset);
    void createBearingLine(const QString& offsetName, const QString& pointName);

private:
    void updateName();
    void resetPositions(double time);
    void clearPositionData();
    void forgetRangeBearing();
    void checkNavAlerts();
    void buildPagesAndMenu();
    std::string outputKey(const std::string& key) const;

    struct private_t;
    private_t* d;
};

}
