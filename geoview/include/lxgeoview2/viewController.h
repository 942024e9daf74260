#pragma once

#include <lxgeoview2/viewContext.h>

#include <QObject>
#include <QPoint>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace lxgeoview {

class view_t;

// What the mouse and keyboard mean on a map view. A view hands every event to
// its one installed controller, which moves the view through the signals below
// or through the view's slots. The base pans with the mouse, zooms with the
// wheel and asks for a hover tool tip once the mouse has rested for a second.
class viewController_t : public QObject {
    Q_OBJECT
public:
    explicit viewController_t(QObject* parent = nullptr);
    ~viewController_t() override;

    virtual void init(viewContext_t context);   // called by the view on installation
    virtual void fini();                        // called by the view on uninstallation

    view_t* view() const;   // null before the first installation and once the view is gone

    void keyPressEvent(QKeyEvent* event);
    void enterEvent(QEvent* event);
    void leaveEvent(QEvent* event);
    void mouseDoubleClickEvent(QMouseEvent* event);
    void mousePressEvent(QMouseEvent* event);
    void mouseMoveEvent(QMouseEvent* event);
    void mouseReleaseEvent(QMouseEvent* event);
    void wheelEvent(QWheelEvent* event);

signals:
    void newCenter(const lxgeodesy::coordXY_t& center_);
    void newOrientation(double orientation_);
    void newZoomScale(double zoomLevel_);
    void newZoomFactor(double zoomFactor_);

protected:
    viewContext_t viewContext() const;
    void initPan(const QPoint& pos);
    void updatePan(const QPoint& pos);
    bool finiPan();   // true when the press turned into a pan
    void uninstall();

private slots:
    void requestHoverInfo();

private:
    // Each default leaves the event ignored, so the widget's own handler runs.
    virtual void implKeyPressEvent(QKeyEvent* event);
    virtual void implEnterEvent(QEvent* event);
    virtual void implLeaveEvent(QEvent* event);
    virtual void implMouseDoubleClickEvent(QMouseEvent* event);
    virtual void implMousePressEvent(QMouseEvent* event);
    virtual void implMouseMoveEvent(QMouseEvent* event);
    virtual void implMouseReleaseEvent(QMouseEvent* event);
    virtual void implWheelEvent(QWheelEvent* event);

    struct private_t;
    private_t* d;
};

}
