#pragma once

#include <lxgeoview2/viewContext.h>

#include <QMetaType>
#include <QWidget>

class QEnterEvent;

namespace lxgeoview {

class hit_t;
class model_t;
class viewController_t;

// The map widget showing one model, centred on a projected coordinate, at a
// zoom scale in projected units per pixel, turned by an orientation (radians,
// the grid bearing that points up). Set values are pending until the next
// paint; repaint requests are gathered and served every 200 ms. The model must
// outlive the view.
class view_t : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double zoomScale READ zoomScale WRITE instantZoomScale)
    Q_PROPERTY(lxgeodesy::coordXY_t center READ center WRITE instantCenter)
public:
    explicit view_t(model_t* model, QWidget* parent = nullptr);
    ~view_t() override;

    const model_t* model() const;
    viewContext_t viewContext() const;

    // The values applied by the last paint.
    double zoomScale() const;
    double orientation() const;
    lxgeodesy::coordXY_t center() const;
    // Where the view is going: the values set since the last paint or the end
    // of a running animation, else the applied ones (a hidden view does not
    // paint, yet keeps what it was given).
    double nextZoomScale() const;
    lxgeodesy::coordXY_t nextCenter() const;
    void viewBounds(double& xMin, double& yMin, double& xMax, double& yMax) const;

    bool isZoomable() const;
    bool isPannable() const;
    void setZoomLimits(double minimum, double maximum);
    double zoomStep() const;

    void installViewController(viewController_t* controller);
    void uninstallViewController(viewController_t* controller);

public slots:
    void enableZoom(bool enable_);
    void enableZoomAnimation(bool enable);
    void zoomIn();
    void zoomOut();
    void setZoomFactor(double factor_);
    void setZoomScale(double scale_);
    void enablePan(bool enable);
    void enablePanAnimation(bool enable);
    void setCenter(const lxgeodesy::coordXY_t& centerXY_);
    void setCenter(const lxgeodesy::coordLL_t& centerLL_);
    void setOrientation(double orientation_);
    void showHoverInfo(const QPoint& pos_);
    void showContextMenu(const QPoint& pos_);
    void requestUpdate();

signals:
    void mouseCoord(const lxgeodesy::coordXY_t& coord_);
    void headingChanged(double heading_);
    void orientationChanged(double orientation_);
    void zoomChanged(double scaleFactor_);

private slots:
    void handleCoordSystemChanged();
    void contextMenuHit(const lxgeoview::hit_t* hit_);
    void hoverInfoHit(const lxgeoview::hit_t* hit);
    void viewControllerCleanup();
    void instantCenter(const lxgeodesy::coordXY_t& center_);
    void instantOrientation(double orientation);
    void instantZoomScale(double scale_);
    void instantZoomFactor(double factor_);
    void manageUpdate();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void initUpdate(QPainter* painter);
    void finiUpdate();
    void calcLLBounds();
    void connectController(viewController_t* controller);
    void detachController(viewController_t* controller);

    struct private_t;
    private_t* d;
};

}

// Also declared by the overhead data store; one declaration per translation unit.
#ifndef LXGEODESY_COORDXY_METATYPE
#define LXGEODESY_COORDXY_METATYPE
Q_DECLARE_METATYPE(lxgeodesy::coordXY_t)
#endif
