#pragma once
// rovanUiNavInfoPage_t: a receiver's live navigation values: position (in
// the GUI's latitude/longitude form), ellipsoidal height, fix mode, HDOP,
// course, speed and the age of the position, refreshed every 1000 ms at the
// current data time. A value that is missing or more than 3 s old shows the
// no-data text (the age shows while there is a position at all). The
// receiver is held by a guarded pointer. GUI thread only.

#include <QWidget>

namespace vorn_common_qt { class remoteRovanDevice_t; }

namespace vorn_common_qt_gui {

class rovanUiNavInfoPage_t : public QWidget {
    Q_OBJECT
public:
    rovanUiNavInfoPage_t(vorn_common_qt::remoteRovanDevice_t* device, const QString& title);
    ~rovanUiNavInfoPage_t() override;

public slots:
    void refresh(double now);
    void refresh();

private:
    struct private_t;
    private_t* d;
};

}
