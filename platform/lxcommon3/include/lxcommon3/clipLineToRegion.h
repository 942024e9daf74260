#pragma once
// lxcommon::math::clipLineToRegion: the part of a segment inside a rectangle.
//
// The rectangle runs from left to left + width and from top to top + height,
// edges included (a negative width or height counts from the other side). On
// true, (x0, y0)-(x1, y1) hold the part of the segment inside it, in the
// segment's own direction; on false nothing of it lies inside and the
// coordinates are unchanged. A segment that is a single point inside counts.

namespace lxcommon::math {

bool clipLineToRegion(double left, double width, double top, double height,
                      double& x0, double& y0, double& x1, double& y1);

}
