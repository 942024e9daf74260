#pragma once

#include <lxgeoview2/viewController.h>

// The controller every view starts with and falls back to: a left drag pans, a
// left double click zooms in, and a button release asks for the context menu
// of the item under the mouse. Private to the library.
class defaultViewController_t : public lxgeoview::viewController_t {
public:
    explicit defaultViewController_t(QObject* parent = nullptr);
    void init(lxgeoview::viewContext_t context) override;

private:
    void implMouseDoubleClickEvent(QMouseEvent* event) override;
    void implMousePressEvent(QMouseEvent* event) override;
    void implMouseMoveEvent(QMouseEvent* event) override;
    void implMouseReleaseEvent(QMouseEvent* event) override;
};
