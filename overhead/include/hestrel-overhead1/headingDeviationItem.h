#pragma once
// headingDeviationItem_t: the sectors around the desired heading in which the
// white, yellow and red heading-deviation alerts sound, with a line and a
// label along the desired heading. A sector whose alert is raised blinks
// (500 ms). Nothing is drawn while all three alerts are disabled.
//
// Radius in metres (1.25 outline radii), angles radians in, degrees on the
// label. Reads the alerts from the alert manager. GUI thread only.

#include <lxgeoview2/decoration.h>

#include <QString>

namespace hestrel::overhead {

class headingDeviationItem_t : public lxgeoview::decoration_t {
    Q_OBJECT
public:
    explicit headingDeviationItem_t(QObject* parent);
    ~headingDeviationItem_t() override;

    // The outline's path radius (metres) and the desired heading (radians).
    void setVesselSettings(double radius, double desiredHeading);
    double radius() const;
    const QString& labelText() const;

    // One sector of a side: start angle and span in Qt's 1/16 degree units,
    // 90 degrees being the desired heading. Empty when the alert is disabled.
    struct sector_t {
        bool drawn = false;
        int start = 0;
        int span = 0;
    };
    // The starboard-side sectors of white, yellow and red for the three alert
    // values in degrees and their enabled flags (the port side mirrors them).
    static void sectors(const double (&degrees)[3], const bool (&enabled)[3], sector_t (&out)[3]);

    void draw(const lxgeoview::drawContext_t* context, const lxgeoview::itemContext_t& item) override;

private slots:
    void flash();
    void stopFlashing();

private:
    struct private_t;
    private_t* d;
};

}
