/*
 * Builds the application context: the application name is the last path section of the resource
 * name, and a data directory is created for it under the writable generic data location. The
 * settings file and sounds folder are named from that directory. When clearing is asked for, an
 * existing settings file is moved aside. The constructor then creates a controller context and a
 * one-second timer whose ticks are re-emitted as clockTimeout. The accessors return references
 * into the private struct, which lives as long as the context.
 */
#include <hestrel1/context.h>
#include <hestrel1/controllerContext.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

namespace hestrel {

const QString context_t::defaultAppName = QStringLiteral("com.pendrix.dravel.console");

struct context_t::private_t {
    int appType = 0;
    QString appName, version, geodesy;
    bool clearConfig = false;
    QString dataDir, settingsFile, soundsDir;
    controllerContext_t* controller = nullptr;
    QTimer* clock = nullptr;
};

namespace {
// Adds a trailing '/' only when missing, so later concatenation never joins two names; an empty
// string becomes "/".
QString withSeparator(const QString& dir) {
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

// Installed sounds sit beside the program (../share/dravel/sounds); a
// user's own folder in the data directory serves when those are missing.
QString findSoundsDir(const QString& dataDir) {
    // cleanPath folds the "bin/.." step away, so both the existence check and the returned path
    // are plain, e.g. "/opt/d/bin/../share/dravel/sounds" becomes "/opt/d/share/dravel/sounds".
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/dravel/sounds"));
    if (QDir(installed).exists())
        return withSeparator(installed);
    // dataDir already ends in '/'; this folder is not created here.
    return dataDir + QStringLiteral("sounds/");
}
}

context_t::context_t(int appType, const std::string& resourceName, const std::string& version, bool clearConfig,
                     const std::string& geodesyResourceName, QObject* parent)
    : QObject(parent), d(new private_t) {
    d->appType = appType;
    // section(-1) keeps the text after the last '/': "res/Console" gives "Console", while "res/"
    // gives an empty name and so the fallback.
    d->appName = QString::fromStdString(resourceName).section(QLatin1Char('/'), -1);
    if (d->appName.isEmpty())
        d->appName = QStringLiteral("Dravel");
    d->version = QString::fromStdString(version);
    d->geodesy = QString::fromStdString(geodesyResourceName);
    d->clearConfig = clearConfig;

    // For a data location of "/home/u/.local/share" and the name "Console" this gives
    // "/home/u/.local/share/Console/".
    d->dataDir = withSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) +
                 d->appName + QLatin1Char('/');
    QDir().mkpath(d->dataDir);
    // With that name the settings file is ".../Console/Console.ini".
    d->settingsFile = d->dataDir + d->appName + QStringLiteral(".ini");
    d->soundsDir = findSoundsDir(d->dataDir);

    // QFile::rename does not overwrite, so an older ".cleared" copy is removed first. Only one
    // set-aside copy is ever kept.
    if (clearConfig && QFile::exists(d->settingsFile)) {
        const QString aside = d->settingsFile + QStringLiteral(".cleared");
        QFile::remove(aside);
        if (!QFile::rename(d->settingsFile, aside))
            qWarning("Could not move the settings file %s aside", qPrintable(d->settingsFile));
    }

    // The controller context and the timer are children of this object, so Qt deletes them with
    // it.
    d->controller = new controllerContext_t(this);
    d->clock = new QTimer(this);
    d->clock->setInterval(1000);
    connect(d->clock, &QTimer::timeout, this, &context_t::tick);
    d->clock->start();
}

context_t::~context_t() { delete d; }

int context_t::appType() const { return d->appType; }
const QString& context_t::appName() const { return d->appName; }
const QString& context_t::version() const { return d->version; }
bool context_t::clearConfig() const { return d->clearConfig; }
const QString& context_t::geodesyResourceName() const { return d->geodesy; }
const QString& context_t::appDataDir() const { return d->dataDir; }
const QString& context_t::currentSettingsFile() const { return d->settingsFile; }
const QString& context_t::soundsDir() const { return d->soundsDir; }
controllerContext_t* context_t::controllerContext() const { return d->controller; }

// Only a bare file name is accepted, so the result stays inside soundsDir: "beep.wav" maps to
// soundsDir + "beep.wav", while "", ".", "..", "a/b" or "a\\b" give an empty string.
QString context_t::soundFilePath(const QString& fileName) const {
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName == QLatin1String("..") || fileName == QLatin1String("."))
        return QString();
    return d->soundsDir + fileName;
}

void context_t::stopClock() { d->clock->stop(); }
// QTimer::start restarts the full one-second interval even when the timer is already running.
void context_t::startClock() { d->clock->start(); }
void context_t::tick() { emit clockTimeout(); }

}
