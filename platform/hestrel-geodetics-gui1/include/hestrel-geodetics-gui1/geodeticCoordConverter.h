#pragma once

#include <vorn-common-qt1/remoteController.h>

#include <QObject>

namespace hestrel { class context_t; }

namespace hestrel::geodetics {

// Turns device positions (input datum) into display-datum positions with the
// console's geodetic settings; installed on the engine controller.
class geodeticCoordConverter_t : public QObject, public vorn_common_qt::coordConverter_t {
    Q_OBJECT
public:
    explicit geodeticCoordConverter_t(QObject* parent = nullptr);
    geodeticCoordConverter_t(context_t* context, QObject* parent);
    ~geodeticCoordConverter_t() override;

    bool inputToDisplay(double lat, double lon, double& displayLat, double& displayLon) const override;
};

}
