#pragma once
// The overhead view's operating settings and the settings lock: one
// process-wide object that announces every change by its own signal and by an
// alert message. It stores nothing itself; live mode, the lock's state and the
// password are never written to a settings file.

#include <hestrel-overhead1/rotationMode.h>
#include <hestrel-overhead1/vesselTrackingMode.h>

#include <QObject>
#include <QString>

namespace hestrel::overhead {

class corePoint_t;

class overheadSettings_t : public QObject {
    Q_OBJECT
public:
    static constexpr unsigned MIN_ALERT_LEVEL = 1;
    static constexpr unsigned MAX_ALERT_LEVEL = 10;
    // An authorisation lasts this long after the most recent correct entry.
    static constexpr int PASSWORD_EXPIRY_MS = 300000;

    static overheadSettings_t& instance();

    bool liveMode() const;
    unsigned minimumAlertLevel() const;
    bool alertLoggingEnabled() const;
    rotationMode_t mapRotationMode() const;
    double mapRotationAngle() const;   // radians
    bool passwordEnabled() const;
    bool joinPoints() const;
    bool showGridlines() const;
    vesselTrackingMode_t vesselTrackingMode() const;
    corePoint_t* currentPoint() const;

    // True when protection is off or a correct password is still in force.
    bool isAuthorized() const;

public slots:
    void setLiveMode(bool live);
    void setMinimumAlertLevel(unsigned level);
    void setAlertLoggingEnabled(bool enabled);
    void setMapRotationMode(rotationMode_t mode);
    void setMapRotationAngle(double radians);
    void setPasswordEnabled(bool enabled);
    void setJoinPoints(bool join);
    void setShowGridlines(bool show);
    void setVesselTrackingMode(vesselTrackingMode_t mode);

    // With protection on: authorises (and restarts the expiry) when the text is
    // the password, else ends any authorisation. Protection off: true.
    bool checkPassword(const QString& password);

    void setCurrentPoint(corePoint_t* point);
    // The first point (isPoint) or object of that exact name; an empty or
    // unknown name changes nothing.
    void setCurrentPoint(const QString& name, bool isPoint);
    // The first point, else the first object, else none.
    void determineNewCurrentPoint();

    void useDefaults();
    // The defaults of what a project keeps (alert level and logging, rotation,
    // joined points, grid lines, tracking); live mode and the lock stay.
    void useProjectDefaults();

signals:
    void newAlertMessage(const QString& message, unsigned level);
    void liveModeChanged(bool live);
    void minimumAlertLevelChanged(unsigned level);
    void alertLoggingEnabledChanged(bool enabled);
    void mapRotationModeChanged(hestrel::overhead::rotationMode_t mode);
    void mapRotationAngleChanged(double radians);
    void passwordEnabledChanged(bool enabled);
    void joinPointsChanged(bool join);
    void showGridlinesChanged(bool show);
    void vesselTrackingModeChanged(hestrel::overhead::vesselTrackingMode_t mode);
    void newCurrentPoint();

private slots:
    void expirePassword();
    void noticeCurrentPointDeleted();

private:
    overheadSettings_t();
    ~overheadSettings_t() override;
    void releaseCurrentPoint();
    struct private_t;
    private_t* d;
};

}
