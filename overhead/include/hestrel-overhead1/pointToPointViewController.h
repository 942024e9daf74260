#pragma once
// While installed on the main map's view: a cross cursor, and each left or
// right mouse press becomes a projected map position (metres, display
// coordinate system). GUI thread only.

#include <hestrel-overhead1/coordMetaTypes.h>
#include <lxgeodesy1/coordXY.h>
#include <lxgeoview2/viewController.h>

namespace hestrel::overhead {

class pointToPointViewController_t : public lxgeoview::viewController_t {
    Q_OBJECT
public:
    explicit pointToPointViewController_t(QObject* parent = nullptr);
    ~pointToPointViewController_t() override;

    void init(lxgeoview::viewContext_t context) override;
    void fini() override;

signals:
    void leftMousePos(const lxgeodesy::coordXY_t& pos_);
    void rightMousePos(const lxgeodesy::coordXY_t& pos_);
    void uninstalled();

protected:
    void implMousePressEvent(QMouseEvent* event) override;
};

}
