#pragma once
// offset_t: a named lever arm on a vessel (an antenna, a crane tip, a moon
// pool) and where it lies now.
//
// The raw arm is in vessel axes (x starboard, y bow, z up, metres) from the
// vessel datum; the adjusted arm is the same arm turned by heading and
// attitude into grid axes (x east, y north, z up). Positions: raw datum,
// display datum (radians) and display projection (metres); unset is the
// largest double. An offset is placed only while its vessel has a heading,
// unless its arm is zero: without one its positions stay unset rather than
// drawn as if the vessel headed north. GUI thread only. Two offsets are equal
// when their names are.

#include <hestrel-overhead1/offsetSymbol.h>

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordXY.h>
#include <vorn-common-qt1/xyz.h>

#include <QColor>
#include <QObject>
#include <QString>

namespace hestrel { class device_t; }

namespace hestrel::overhead {

class offset_t : public QObject {
    Q_OBJECT
public:
    offset_t();
    offset_t(const offset_t& other);
    offset_t& operator=(const offset_t& other);
    ~offset_t() override;
    bool operator==(const offset_t& other) const;

    const QString& name() const;
    const QColor& color() const;
    bool currentOffset() const;
    bool datumOffset() const;
    bool fill() const;
    offsetSymbol_t symbol() const;
    bool watchCircleEnabled() const;
    double watchCircle() const;
    const vorn_common_qt::xyz_t& rawOffsets() const;
    const vorn_common_qt::xyz_t& adjustedOffsets() const;
    // The adjusted arm belongs to a known heading (or the arm is zero).
    bool adjustedOffsetsValid() const;
    const lxgeodesy::coordLL_t& position() const;
    const lxgeodesy::coordLL_t& displayPosition() const;
    const lxgeodesy::coordXY_t& projectedPosition() const;
    hestrel::device_t* inputDevice() const;
    // The offset belongs to an input device.
    bool inputOffset() const;

    // Silent setters.
    void setDatumOffset(bool datum);
    void setAdjustedOffsets(const vorn_common_qt::xyz_t& adjusted);
    // Takes the device's name and colour and follows their changes; not owned.
    void setInputDevice(hestrel::device_t* device);

    // The raw arm turned by pitch, roll and grid heading. A heading outside
    // 0 to 2*pi is no heading: a non-zero arm then has no valid adjusted arm.
    void calculateAdjustedOffsets(double heading, double pitch, double roll);
    // Places the offset from the vessel datum's display position; an invalid
    // datum position or no valid adjusted arm unsets all three positions
    // without a signal.
    void updatePosition(const lxgeodesy::coordLL_t& datumDisplayPosition);
    // Asks for a bearing line from this offset to the named point or object.
    void createBearingLine(const QString& pointName);

public slots:
    void setName(const QString& name);
    void setColor(const QColor& color);
    void setFill(bool fill);
    void setSymbol(hestrel::overhead::offsetSymbol_t symbol);
    void setWatchCircleEnabled(bool enabled);
    void setWatchCircle(double radius);
    // Ignores a change of at most 0.001 m in every component.
    void setRawOffsets(const vorn_common_qt::xyz_t& offsets);
    void setCurrentOffset(bool current);

protected slots:
    // Display and projected positions from the raw one; positionChanged
    // unless a conversion fails.
    void projectPosition();

private slots:
    void noticeInputDeviceDeleted();
    void takeDeviceDetails();

signals:
    void detailsChanged();
    void currentOffsetChanged(bool curOffset_);
    void positionChanged();
    void newBearingLine(const QString& offset_, const QString& target_);

private:
    void copyFrom(const offset_t& other);
    struct private_t;
    private_t* d;
};

}
