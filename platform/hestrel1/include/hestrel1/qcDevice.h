#pragma once

#include <hestrel1/device.h>

namespace hestrel::qc {

// A device watched by quality control: besides the device it keeps a quality
// grade (the texts of widgetQuality_t) that the style sheets colour.
class qcDevice_t : public device_t {
    Q_OBJECT
public:
    qcDevice_t(context_t* context, const QString& deviceType, QObject* parent = nullptr);
    ~qcDevice_t() override;

    void initialize() override;
    const QString& quality() const;
    void setQuality(const QString& quality);

signals:
    void qualityChanged(const QString& quality);

private:
    QString quality_;
};

}
