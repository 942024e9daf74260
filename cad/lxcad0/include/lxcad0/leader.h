/*
 * A leader: a run of points, open or closed and optionally splined, with an arrow head, a hook
 * line, an arrow size, a scale and the kind of annotation it carries.
 */
#pragma once

#include <lxcad0/point.h>
#include <lxcad0/shape.h>

#include <string>
#include <vector>

namespace lxcad {

class leader_t : public shape_t {
public:
    enum annotationType_t : int { annoText = 0, annoFeatureControlFrame = 1, annoBlockRef = 2, annoNone = 3 };

    leader_t();
    ~leader_t() override;

    /* A mutable reference, so callers fill or edit the points in place without a setter. */
    std::vector<point_t>& points();
    const std::vector<point_t>& points() const;
    void setClosed(bool closed);
    bool isClosed() const;
    void setHasArrowHead(bool on);
    bool hasArrowHead() const;
    void setHasHookLine(bool on);
    bool hasHookLine() const;
    void setIsSplined(bool on);
    bool isSplined() const;
    void setAnnotationType(annotationType_t type);
    annotationType_t annoType() const;
    std::string annoTypeString() const;
    void setArrowSize(double size);
    double arrowSize() const;
    void setScale(double scale);
    double scale() const;

private:
    struct private_t;
    explicit leader_t(private_t* record);
    private_t* d;
};

}
