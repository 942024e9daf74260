#pragma once
// The overhead window's pages: relays their alert messages, map centring,
// project-settings changes and point requests to the window, and the map's
// clicks back to the pages.

#include <vorn-common-qt-gui1/hestrelPageGroup.h>

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordXY.h>

class QAction;

namespace hestrel::overhead {

class overheadPageGroup_t : public vorn_common_qt_gui::hestrelPageGroup_t {
    Q_OBJECT
public:
    explicit overheadPageGroup_t(QObject* parent = nullptr);
    ~overheadPageGroup_t() override;

    // Adds the page through the base and connects its dialog's relays; only
    // overhead pages take part in point requests.
    QAction* addPage(vorn_common_qt_gui::hestrelPage_t* page);

signals:
    void newAlertMessage(const QString& message, unsigned level);
    void projectConfigurationModified();
    void setMapCenter(const lxgeodesy::coordLL_t& center);
    void pointRequestPos(const lxgeodesy::coordXY_t& point);
    void setPointRequest();
    void cancelPointRequest();
};

}
