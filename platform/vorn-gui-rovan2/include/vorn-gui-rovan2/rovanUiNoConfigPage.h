#pragma once
// rovanUiNoConfigPage_t: a receiver page whose settings this receiver does
// not take: it names the page and says so. The receiver is not owned.
// GUI thread only.

#include <QWidget>

namespace vorn_common_qt { class remoteRovanDevice_t; }

namespace vorn_common_qt_gui {

class rovanUiNoConfigPage_t : public QWidget {
    Q_OBJECT
public:
    static const QString noConfigText;

    rovanUiNoConfigPage_t(vorn_common_qt::remoteRovanDevice_t* device, const QString& title);
    ~rovanUiNoConfigPage_t() override;
};

}
