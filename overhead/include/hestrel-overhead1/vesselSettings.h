#pragma once
// vesselSettings_t: everything the operator configures about one vessel:
// name, MMSI, status, watch circle, datum name, colour, outline, input device,
// primary and trail offsets, trail, prediction, steer vector, edge badge,
// position-filter time constant, heading line and desired heading.
//
// The outline points are metres in vessel axes (x starboard, y bow); each has
// a boundary offset with the raw arm (x, y, 0), owned here. The input device
// and the two offsets are watched, not owned. Times are seconds, angles
// radians. Saved under the vessel's key prefix (vesselKeyPrefix); a missing
// key leaves its field as it was. GUI thread only.

#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/shipShapeType.h>

#include <lxconfig4/config.h>
#include <lxgeoview2/shape.h>

#include <QColor>
#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QVector>
#include <string>
#include <vector>

namespace hestrel { class device_t; }

namespace hestrel::overhead {

// "vessel_" + the name with blanks as "_", lower-cased, + "_".
std::string vesselKeyPrefix(const QString& vesselName);
// Two names that would share settings keys (they differ only in letter case
// or blank against underscore) count as the same vessel name.
bool isSameVesselName(const QString& a, const QString& b);

class vesselSettings_t : public QObject {
    Q_OBJECT
public:
    vesselSettings_t();
    vesselSettings_t(const vesselSettings_t& other);
    vesselSettings_t& operator=(const vesselSettings_t& other);
    ~vesselSettings_t() override;

    const QString& shipName() const;
    unsigned mmsi() const;
    const QString& status() const;
    bool watchCircleEnabled() const;
    double watchCircle() const;
    const QString& datumName() const;
    const QColor& shipColor() const;
    bool isVisible() const;
    shipShapeType_t shipShapeType() const;
    lxgeoview::shape_t shipShape() const;
    hestrel::device_t* inputDevice() const;
    // The port of a stored input device not present (not reported yet, or
    // dropped by the engine), or -1.
    int pendingInputPortId() const;
    offset_t* sensorOffset() const;
    offset_t* trailOffset() const;
    const QVector<QPointF>& shipPoints() const;
    std::vector<offset_t>& shipBoundaries();
    const std::vector<offset_t>& shipBoundaries() const;
    bool showPositionPrediction() const;
    unsigned positionPredictionTime() const;
    unsigned trailDuration() const;
    bool showSteerVector() const;
    bool showEdgeBadge() const;
    unsigned posFilterTimeConstant() const;
    bool showHeadingLine() const;
    double desiredHeading() const;

    // Empties points and boundaries; the shape keeps its path.
    void clearPoints();

    void saveSettings(const std::string& prefix, lxconfig::config_t& config) const;
    void loadSettings(const std::string& prefix, const lxconfig::config_t& config);

public slots:
    void setShipName(const QString& name);
    void setMmsi(unsigned mmsi);
    void setStatus(const QString& status);
    void setWatchCircleEnabled(bool enabled);
    void setWatchCircle(double radius);
    void setDatumName(const QString& name);
    void setShipColor(const QColor& color);
    // Nothing for the preset in force; a preset other than the custom one replaces the points.
    void setShipShapeType(hestrel::overhead::shipShapeType_t type);
    // The outline through the points, closed; no points leave the shape's path as it was.
    void setPoints(const QVector<QPointF>& points);
    void setVisible(bool visible);
    void setShowSteerVector(bool show);
    void setShowPositionPrediction(bool show);
    void setPositionPredictionTime(unsigned seconds);
    void setTrailDuration(unsigned seconds);
    void setShowEdgeBadge(bool show);
    void setPosFilterTimeConstant(unsigned seconds);
    void setInputDevice(hestrel::device_t* device);
    void setSensorOffset(hestrel::overhead::offset_t* offset);
    void setTrailOffset(hestrel::overhead::offset_t* offset);
    void setShowHeadingLine(bool show);
    void setDesiredHeading(double heading);
    void createShipShape(const QPainterPath& path);

signals:
    void settingsModified();
    void mmsiChanged(unsigned oldMmsi_, unsigned newMmsi_);

private slots:
    void noticeInputDeviceDeleted();
    void noticeOffsetDeleted(QObject* offset);

private:
    void copyFrom(const vesselSettings_t& other);
    // The port is given: a copy may be made from settings whose device is
    // being destroyed (a settings change it announces), and must not ask it.
    void bindInputDevice(hestrel::device_t* device, int portId);
    struct private_t;
    private_t* d;
};

}
