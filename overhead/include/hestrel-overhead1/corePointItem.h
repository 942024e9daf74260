#pragma once
// Common base of the map items of survey points and objects: the link to the
// corePoint_t (not owned; forgotten when it is destroyed), the current-point
// range rings, the NoGo blink phases (500 ms), the faint drawing of hidden
// points and the context menu.
//
// A map holds an item per point, most of which the operator never opens: an
// item keeps its point and a few flags, and makes its context menu's actions
// when first asked for them, its range rings when its point is current and
// its blink timer when it first finds a NoGo flag set. It has no connection
// to its point: it reads the point's current mark and NoGo flags as it draws
// and when asked (the rings, the blink phases), and the map that holds it
// redraws when the current point, the alert settings or the NoGo alerts
// change.
//
// GUI thread only. Hiding, deleting and choosing the reference point from the
// map ask for the settings-lock password when the lock is on, like the list
// pages; the list is rebuilt after the handler has returned, never inside it.

#include <lxgeoview2/item.h>

#include <QColor>

#include <array>
#include <list>
#include <string>

class QAction;

namespace lxgeoview {
class decorationList_t;
}

namespace hestrel::overhead {

class corePoint_t;

// One proximity alert as the current point's rings and on-screen test use it.
struct proximityRing_t {
    QColor color;
    bool enabled = false;
    double distance = 0;   // metres
    bool operator==(const proximityRing_t&) const = default;
};

class corePointItem_t : public lxgeoview::item_t {
    Q_OBJECT
public:
    corePointItem_t(corePoint_t* point, const std::string& typeName, QObject* parent);
    ~corePointItem_t() override;

    void setShowInfo(bool show);
    bool showInfo() const;
    bool warnFlashActive() const;
    bool alertFlashActive() const;
    std::list<QAction*> actions() const override;

    // The White, Yellow and Red proximity alerts of the alert settings, in that order.
    static std::array<proximityRing_t, 3> proximityRings();
    // The distance of the first enabled of Red, Yellow and White; 0 when none.
    static double firstEnabledProximityDistance();

protected:
    lxgeoview::decorationList_t* decorationList() const;   // made on first use
    bool hasDecorations() const;
    // Takes the point's current mark and NoGo flags in (rings, blink); the
    // subclasses call it before they draw.
    void followPoint() const;
    int transparencyValue() const;
    corePoint_t* corePoint() const;   // null once destroyed

private slots:
    void checkCurrentPoint();
    void makeCurrentPoint();
    void editPoint();
    void deletePoint();
    void centerMap();
    void checkNoGoFlash();
    void flash();
    void toggleVisibility();

private:
    lxgeoview::decorationList_t* rings() const;
    void makeRings();
    void startFlash();
    struct menu_t;
    struct private_t;
    private_t* d;
};

}
