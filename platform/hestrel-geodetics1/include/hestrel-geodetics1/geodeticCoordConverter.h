#pragma once
// geodeticCoordConverter_t: the device models' coordinate converter over the
// console's geodetic settings (input, display and standard datums, display
// projection). It holds no state of its own, so it follows every settings
// change at once; like the settings it may be used from any thread.
// Installed on the engine controller by the main window.

#include <vorn-common-qt1/coordConverter.h>

#include <QObject>

namespace hestrel { class context_t; }

namespace hestrel::geodetics {

class geodeticCoordConverter_t : public QObject, public vorn_common_qt::coordConverter_t {
    Q_OBJECT
public:
    explicit geodeticCoordConverter_t(QObject* parent = nullptr);
    geodeticCoordConverter_t(context_t* context, QObject* parent);
    ~geodeticCoordConverter_t() override;

    bool inputToDisplay(double lat, double lon, double& displayLat, double& displayLon) const override;
    bool xyPosition(const vorn_common_qt::position_t& input, double& x, double& y) const override;
    bool xy2input(double x, double y, vorn_common_qt::position_t& input) const override;
    bool convergence(double x, double y, double& convergence) const override;
    bool traverse(const vorn_common_qt::position_t& from, double distance, double azimuth,
                  vorn_common_qt::position_t& to) const override;
    bool standard2display(const vorn_common_qt::position_t& standard, vorn_common_qt::position_t& display) const override;
    bool display2standard(const vorn_common_qt::position_t& display, vorn_common_qt::position_t& standard) const override;
    bool input2standard(const vorn_common_qt::position_t& input, vorn_common_qt::position_t& standard) const override;
    bool standard2input(const vorn_common_qt::position_t& standard, vorn_common_qt::position_t& input) const override;
};

}
