// A plug-in that names the device-GUI interface in its metadata but whose
// root object does not offer it.
#include <vorn-common-qt-gui1/hestrelDeviceGuiFactory.h>

#include <QObject>

class hollowRoot_t : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID hestrelDeviceGuiFactory_iid FILE "noInterface.json")
};

#include "noInterface.moc"
