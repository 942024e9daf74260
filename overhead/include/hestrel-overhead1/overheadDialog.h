#pragma once
// Base of the overhead view's pages: a fixed-size tool window above the
// overhead window, hidden by Esc, that can borrow a point from the map (a
// point request: the page is transparent while it waits), keeps its share of
// the project settings file through two hooks, and guards every change it
// submits with the overhead settings lock.

#include <hestrel1/mainWindowDialog.h>

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordXY.h>

namespace lxconfig { class config_t; }

namespace hestrel::overhead {

class overheadDialog_t : public hestrel::mainWindowDialog_t {
    Q_OBJECT
public:
    // The same question for a change made outside a dialog (the map's context
    // menu): true when authorised, false when the operator cancels.
    static bool authorize(QWidget* parent);
    overheadDialog_t(hestrel::context_t* context, QWidget* parent);
    ~overheadDialog_t() override;

    virtual void saveProjectSettings(lxconfig::config_t& cfg);
    virtual void loadProjectSettings(lxconfig::config_t& cfg);
    // What a project without a settings file starts from: the defaults of
    // what the page keeps in that file (the default keeps nothing).
    virtual void useProjectDefaults();

    // True between handleSetPointRequest and handleCancelPointRequest.
    bool pointRequestActive() const;

public slots:
    // The map position clicked during a point request; the default ends the request.
    virtual void receiveMapPoint(const lxgeodesy::coordXY_t& point);

protected slots:
    virtual void handleSetPointRequest();
    virtual void handleCancelPointRequest();

signals:
    void newAlertMessage(const QString& message, unsigned level);
    void projectConfigurationModified();
    void setMapCenter(const lxgeodesy::coordLL_t& center);
    void setPointRequest();
    void cancelPointRequest();

protected:
    friend class overheadPageGroup_t;   // relays point requests to the protected slots
    // The password gate: true when the page may apply a change. Asks for the
    // password (again after each wrong entry) unless the lock is open; false
    // when the operator cancels.
    bool checkPassword();
    void keyPressEvent(QKeyEvent* event) override;
};

}
