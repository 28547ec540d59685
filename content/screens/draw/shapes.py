"""Small geometry for the pieces: a bending body along a spine, distance to a polyline."""
import math


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / l2))
    qx, qy = ax + t * dx, ay + t * dy
    return math.hypot(px - qx, py - qy), t


def poly_dist(px, py, pts):
    best = 1e9
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        d, _ = seg_dist(px, py, ax, ay, bx, by)
        best = min(best, d)
    return best


class Body:
    """A body along a spine of points from head to tail: gives (s, side) for a point, s from 0 at
    the head to 1 at the tail, side the signed distance from the spine over the half-width."""

    def __init__(self, spine, width):
        self.spine = spine
        self.width = width  # width(s) -> half-width in pixels
        self.lengths = [0.0]
        for (ax, ay), (bx, by) in zip(spine, spine[1:]):
            self.lengths.append(self.lengths[-1] + math.hypot(bx - ax, by - ay))
        xs = [p[0] for p in spine]
        ys = [p[1] for p in spine]
        pad = 30
        self.box = (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)

    def locate(self, px, py):
        if not (self.box[0] <= px <= self.box[2] and self.box[1] <= py <= self.box[3]):
            return None
        best = None
        for i, ((ax, ay), (bx, by)) in enumerate(zip(self.spine, self.spine[1:])):
            d, t = seg_dist(px, py, ax, ay, bx, by)
            if best is None or d < best[0]:
                cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax)
                best = (d, i, t, 1 if cross > 0 else -1, (bx - ax, by - ay))
        d, i, t, sign, direction = best
        total = self.lengths[-1]
        s = (self.lengths[i] + t * (self.lengths[i + 1] - self.lengths[i])) / total
        self.past_tail = i == len(self.spine) - 2 and t >= 1.0
        return s, sign * d, direction


def spine(x0, y0, angle, length, bend, phase=0.0, n=40):
    """Points along a gently S-bent line."""
    pts = []
    ca, sa = math.cos(angle), math.sin(angle)
    for k in range(n + 1):
        s = k / n
        off = bend * math.sin(math.pi * s * 1.3 + phase) * s
        pts.append((x0 + ca * s * length - sa * off, y0 + sa * s * length + ca * off))
    return pts
