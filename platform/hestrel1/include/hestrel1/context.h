#pragma once

#include <QObject>
#include <QString>

#include <string>

namespace hestrel {

class controllerContext_t;

// The monitor context: who the application is, where its data, settings and
// sounds live, the link to the engine and the console's once-a-second tick.
class context_t : public QObject {
    Q_OBJECT
public:
    // The single-instance id of the console.
    static const QString defaultAppName;

    // With clearConfig the console starts from empty settings: an existing
    // settings file is moved aside (kept as "<file>.cleared"), never deleted.
    context_t(int appType, const std::string& resourceName, const std::string& version, bool clearConfig,
              const std::string& geodesyResourceName, QObject* parent = nullptr);
    ~context_t() override;

    int appType() const;
    // The last part of the resource name ("resource/Dravel" gives "Dravel").
    const QString& appName() const;
    const QString& version() const;
    bool clearConfig() const;
    const QString& geodesyResourceName() const;

    // The data directory, ending with a separator; created when missing.
    const QString& appDataDir() const;
    // The main settings file (it may not exist yet).
    const QString& currentSettingsFile() const;
    // The folder of the alert sounds, ending with a separator.
    const QString& soundsDir() const;
    // A sound's full path in the sounds folder; empty for a name that would
    // leave it (a separator or "..").
    QString soundFilePath(const QString& fileName) const;

    controllerContext_t* controllerContext() const;

    // The tick runs once a second from construction; tests stop it and tick by hand.
    void stopClock();
    void startClock();

public slots:
    void tick();

signals:
    void clockTimeout();

private:
    struct private_t;
    private_t* d;
};

}
