#pragma once

#include <QWidget>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class QComboBox;

namespace vorn_common_qt { class remoteController_t; }

namespace vorn_common_qt_gui {

// A drop-down of the controller's engine devices, first entry "None". It
// offers only devices whose kind is allowed, that have the required
// capabilities and that are not excluded, and follows the controller's device
// list. The selection is a port id (noPortId for none); a port selected by the
// caller stays selected while its device is absent or not offered, shown as
// such, so that reading the selection back gives what was set.
class deviceSelectWidget_t : public QWidget {
    Q_OBJECT
public:
    explicit deviceSelectWidget_t(QWidget* parent = nullptr);
    ~deviceSelectWidget_t() override;

    // Not owned; null lists nothing.
    void init(vorn_common_qt::remoteController_t* controller);
    // Engine type names of the kinds offered; empty offers every kind.
    void setAllowedTypes(const std::set<std::string>& types);
    std::set<std::string> allowedTypes() const;
    // With all true a device needs every bit of the mask, otherwise one of
    // them; a mask of 0 requires nothing.
    void setRequiredCapabilities(uint32_t mask, bool all);
    void setExcludedDevices(const std::set<unsigned>& portIds);

    void selectDevice(unsigned portId);
    void selectNone();
    // The selected port, or noPortId.
    unsigned selectedDevice() const;

    // The offered ports in list order (after "None").
    std::vector<unsigned> offeredDevices() const;
    QComboBox* comboBox() const;

signals:
    // The operator picked an entry.
    void deviceSelected(unsigned portId);

private:
    void refresh();
    void picked(int index);
    struct private_t;
    private_t* d;
};

}
