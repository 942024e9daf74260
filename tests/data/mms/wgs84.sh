#!/bin/sh
# Reference for the NAD27 -> WGS84 positions of the lease fixture: the same
# geocentric translation (-8, +160, +176 m on Clarke 1866) through PROJ's cs2cs,
# then degrees to radians with nine decimals as the caches write them.
# Input lines: "lon lat" in NAD27 degrees.  Output lines: "lon,lat" WGS84 radians.
cs2cs -f %.12f +proj=longlat +ellps=clrk66 +towgs84=-8,160,176,0,0,0,0 +no_defs \
      +to +proj=longlat +datum=WGS84 +no_defs |
awk '{ printf "%.9f,%.9f\n", $1 * 3.141592653589793 / 180, $2 * 3.141592653589793 / 180 }'
