import math, sys
# Reference of the position filter: one line per step
# "t lat lon" measured (degrees) -> filtered lat lon, velocity, and the GeodSolve -i query.
def run(T, steps):
    vlat = vlon = 0.0; last = 0.0
    off = None; filt = None
    out = []
    for t, lat, lon in steps:
        prev_off = off; off = (lat, lon)
        prev_filt = filt
        c = off; p = prev_off
        b = prev_filt if prev_filt is not None else p
        dt = t - last
        if dt <= 0 or dt > 30: dt = 5.0
        if T == 0: a, e = 0.0, math.exp(-dt / 15)
        else: a, e = math.exp(-dt / T), math.exp(-dt / (2.0 * T + 15))
        if abs(vlat) > 50 or abs(vlon) > 50: e = 0.0
        if p is None:
            out.append((t, None)); continue
        # spherical distance, only to decide a jump (far from the 150 m/s line here)
        R = 6371000.0
        dy = math.radians(c[0] - p[0]) * R
        dx = math.radians(c[1] - p[1]) * R * math.cos(math.radians(p[0]))
        d = math.hypot(dx, dy)
        h, l = e, a
        if d / dt > 150:
            h, l = (1.0, 1.0) if e != 0 else (0.0, a)
        vlat = (1 - h) * (c[0] - p[0]) / dt + h * vlat
        vlon = (1 - h) * (c[1] - p[1]) / dt + h * vlon
        f = (l * (b[0] + dt * vlat) + (1 - l) * c[0], l * (b[1] + dt * vlon) + (1 - l) * c[1])
        filt = f
        ahead = (b[0] + vlat, b[1] + vlon)
        out.append((t, f, (vlat, vlon), prev_filt, ahead))
        last = t
    return out

def track(t0, n, lat0=27.0, lon0=-91.0, dlat=3.2e-5, dlon=2.1e-5):
    return [(t0 + i, lat0 + i * dlat, lon0 + i * dlon) for i in range(n)]

cases = {}
cases['T0'] = (0, track(1000, 6))
cases['T10'] = (10, track(1000, 6))
s = track(1000, 4); s += [(1004 + i, s[-1][1], s[-1][2]) for i in range(4)]
cases['T60stop'] = (60, s)
s = track(1000, 6); s[4] = (s[4][0], s[4][1] + 0.0045, s[4][2])
cases['T10jump'] = (10, s)
s = track(1000, 5); s.append((1044, s[-1][1] + 3.2e-5, s[-1][2] + 2.1e-5))
cases['T10gap'] = (10, s)
which = sys.argv[1]
T, steps = cases[which]
for r in run(T, steps):
    if r[1] is None: print(r[0], 'none'); continue
    t, f, v, pf, ah = r
    q = '%.12f %.12f %.12f %.12f' % (pf[0], pf[1], ah[0], ah[1]) if pf else '-'
    print('%d %.12f %.12f %.12e %.12e | %s' % (t, f[0], f[1], v[0], v[1], q))
