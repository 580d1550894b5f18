"""Vectors, quaternions (x, y, z, w) and low-poly shapes with flat normals.

Texture coordinates are taken from the face's own axes in metres times a repeat rate, so a
texture keeps its scale on a crate and on a wall alike.
"""
import math


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def scale(a, s):
    return tuple(x * s for x in a)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def unit(a):
    n = length(a)
    return scale(a, 1.0 / n) if n > 1e-12 else (0.0, 0.0, 0.0)


IDENTITY = (0.0, 0.0, 0.0, 1.0)


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def qinv(q):
    return (-q[0], -q[1], -q[2], q[3])


def qrot(q, v):
    r = qmul(qmul(q, (v[0], v[1], v[2], 0.0)), qinv(q))
    return r[:3]


def axis_angle(axis, degrees):
    a = math.radians(degrees) / 2
    s = math.sin(a)
    ax = unit(axis)
    return (ax[0] * s, ax[1] * s, ax[2] * s, math.cos(a))


def euler(x=0.0, y=0.0, z=0.0):
    """Degrees; turns about x first, then y, then z (all about the parent's axes)."""
    return qmul(axis_angle((0, 0, 1), z), qmul(axis_angle((0, 1, 0), y), axis_angle((1, 0, 0), x)))


def from_to(a, b):
    """The shortest turn taking direction a to direction b."""
    a, b = unit(a), unit(b)
    c = dot(a, b)
    if c < -0.999999:
        axis = cross(a, (1, 0, 0)) if abs(a[0]) < 0.9 else cross(a, (0, 1, 0))
        return axis_angle(axis, 180)
    x, y, z = cross(a, b)
    q = (x, y, z, 1.0 + c)
    n = math.sqrt(dot(q, q))
    return tuple(v / n for v in q)


def qnorm(q):
    n = math.sqrt(dot(q, q))
    q = tuple(v / n for v in q)
    return q if q[3] >= 0 else tuple(-v for v in q)


class Geometry:
    """One primitive's vertices: flat lists, ready for accessors."""

    def __init__(self):
        self.pos, self.nrm, self.uv, self.idx, self.joints, self.weights = [], [], [], [], [], []
        self.tan = []  # along u, the bitangent (cross(normal, tangent)) up the picture

    def count(self):
        return len(self.pos) // 3

    def face(self, corners, normal, uv_rate, joint=0):
        """A flat polygon (fan) with corners in order counter-clockwise seen from outside."""
        n = unit(normal)
        if n == (0.0, 0.0, 0.0):
            return
        # Face axes for texture coordinates: u along the most horizontal direction.
        up = (0, 1, 0) if abs(n[1]) < 0.9 else (0, 0, -1)
        u_axis = unit(cross(up, n))
        v_axis = cross(n, u_axis)
        base = self.count()
        for c in corners:
            self.pos += [float(v) for v in c]
            self.nrm += list(n)
            self.uv += [dot(c, u_axis) * uv_rate, -dot(c, v_axis) * uv_rate]
            self.tan += list(u_axis) + [1.0]
            self.joints += [joint, 0, 0, 0]
            self.weights += [1.0, 0.0, 0.0, 0.0]
        for i in range(1, len(corners) - 1):
            self.idx += [base, base + i, base + i + 1]


class Shape:
    """Builds parts in a local frame (rotation, then offset) into a Geometry."""

    def __init__(self, geometry, joint=0, uv_rate=2.0, rot=IDENTITY, at=(0, 0, 0)):
        self.g, self.joint, self.uv_rate, self.rot, self.at = geometry, joint, uv_rate, rot, at

    def _place(self, p):
        return add(qrot(self.rot, p), self.at)

    def poly(self, corners, outward=None):
        """A flat face; with outward given, the corners are put in the order that faces it."""
        if outward is not None:
            n = cross(sub(corners[1], corners[0]), sub(corners[2], corners[0]))
            if dot(n, outward) < 0:
                corners = corners[::-1]
        pts = [self._place(c) for c in corners]
        normal = cross(sub(pts[1], pts[0]), sub(pts[2], pts[0]))
        if len(pts) > 3:
            normal = add(normal, cross(sub(pts[2], pts[0]), sub(pts[3], pts[0])))
        self.g.face(pts, normal, self.uv_rate, self.joint)

    def box(self, center, size, rot=IDENTITY):
        cx, cy, cz = center
        hx, hy, hz = (s / 2 for s in size)

        def p(x, y, z):
            return add(qrot(rot, (x * hx, y * hy, z * hz)), (cx, cy, cz))

        for (a, b, c, d) in (((1, -1, -1), (1, 1, -1), (1, 1, 1), (1, -1, 1)),
                             ((-1, -1, 1), (-1, 1, 1), (-1, 1, -1), (-1, -1, -1)),
                             ((-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1)),
                             ((-1, -1, 1), (-1, -1, -1), (1, -1, -1), (1, -1, 1)),
                             ((-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)),
                             ((1, -1, -1), (-1, -1, -1), (-1, 1, -1), (1, 1, -1))):
            self.poly([p(*a), p(*b), p(*c), p(*d)])

    def tapered(self, center, bottom, top, height, rot=IDENTITY, shift=(0, 0)):
        """A box whose top face (x, z size) differs from its bottom: roofs, stocks, boots."""
        cx, cy, cz = center
        h = height / 2
        lo = [(-bottom[0] / 2, -h, -bottom[1] / 2), (bottom[0] / 2, -h, -bottom[1] / 2),
              (bottom[0] / 2, -h, bottom[1] / 2), (-bottom[0] / 2, -h, bottom[1] / 2)]
        hi = [(shift[0] - top[0] / 2, h, shift[1] - top[1] / 2),
              (shift[0] + top[0] / 2, h, shift[1] - top[1] / 2),
              (shift[0] + top[0] / 2, h, shift[1] + top[1] / 2),
              (shift[0] - top[0] / 2, h, shift[1] + top[1] / 2)]
        lo = [add(qrot(rot, v), (cx, cy, cz)) for v in lo]
        hi = [add(qrot(rot, v), (cx, cy, cz)) for v in hi]
        self.poly([lo[0], lo[1], lo[2], lo[3]])
        self.poly([hi[3], hi[2], hi[1], hi[0]])
        for i in range(4):
            j = (i + 1) % 4
            if length(sub(hi[i], hi[j])) < 1e-9 and length(sub(lo[i], lo[j])) < 1e-9:
                continue
            quad = [lo[i], hi[i], hi[j], lo[j]]
            if length(sub(hi[i], hi[j])) < 1e-9:
                quad = [lo[i], hi[i], lo[j]]
            self.poly(quad)

    def cylinder(self, center, radius, height, sides=8, rot=IDENTITY, top_radius=None, caps=True):
        """Along the local y axis; rot turns it (euler(x=90) lays it along z)."""
        top_radius = radius if top_radius is None else top_radius
        h = height / 2
        ring = [(math.cos(2 * math.pi * (i + 0.5) / sides), math.sin(2 * math.pi * (i + 0.5) / sides))
                for i in range(sides)]

        def p(r, c, y):
            return add(qrot(rot, (r * c[0], y, -r * c[1])), center)

        for i in range(sides):
            a, b = ring[i], ring[(i + 1) % sides]
            if top_radius > 1e-6:
                self.poly([p(radius, a, -h), p(radius, b, -h), p(top_radius, b, h), p(top_radius, a, h)])
            else:
                self.poly([p(radius, a, -h), p(radius, b, -h), p(0, a, h)])
        if caps:
            self.poly([p(radius, c, -h) for c in reversed(ring)])
            if top_radius > 1e-6:
                self.poly([p(top_radius, c, h) for c in ring])

    def dome(self, center, radius, height, sides=10, rings=3, rot=IDENTITY, flat_scale=(1, 1)):
        """A half ellipsoid open at the bottom rim (helmets, snow caps), closed by a floor."""
        pts = []
        for r in range(rings + 1):
            a = (math.pi / 2) * r / rings
            rr, y = math.cos(a), math.sin(a)
            pts.append([(rr * math.cos(2 * math.pi * i / sides) * radius * flat_scale[0], y * height,
                         -rr * math.sin(2 * math.pi * i / sides) * radius * flat_scale[1])
                        for i in range(sides)])

        def p(v):
            return add(qrot(rot, v), center)

        for r in range(rings):
            for i in range(sides):
                j = (i + 1) % sides
                if r == rings - 1:
                    self.poly([p(pts[r][i]), p(pts[r][j]), p(pts[r + 1][0])])
                else:
                    self.poly([p(pts[r][i]), p(pts[r][j]), p(pts[r + 1][j]), p(pts[r + 1][i])])
        self.poly([p(v) for v in reversed(pts[0])])


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def slerp(a, b, t):
    """From turn a to turn b along the shorter arc, as a clip's player interpolates."""
    c = dot(a, b)
    if c < 0:
        b, c = tuple(-v for v in b), -c
    if c > 0.9995:
        return qnorm(lerp(a, b, t))
    w = math.acos(min(1.0, c))
    sa, sb = math.sin((1 - t) * w) / math.sin(w), math.sin(t * w) / math.sin(w)
    return qnorm(tuple(x * sa + y * sb for x, y in zip(a, b)))


def sample_keys(keys, t):
    """(translation, turn) of keys (time, translation, turn) at time t: linear between keys,
    held beyond the first and the last."""
    if t <= keys[0][0]:
        return keys[0][1], qnorm(keys[0][2])
    for (t0, p0, q0), (t1, p1, q1) in zip(keys, keys[1:]):
        if t <= t1:
            u = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
            return lerp(p0, p1, u), slerp(qnorm(q0), qnorm(q1), u)
    return keys[-1][1], qnorm(keys[-1][2])


def from_basis(x, y, z):
    """The turn that takes the axes x, y and z to the given unit vectors (a right-handed set)."""
    m00, m11, m22 = x[0], y[1], z[2]
    tr = m00 + m11 + m22
    if tr > 0:
        s = math.sqrt(tr + 1.0) * 2
        q = ((y[2] - z[1]) / s, (z[0] - x[2]) / s, (x[1] - y[0]) / s, 0.25 * s)
    elif m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        q = (0.25 * s, (y[0] + x[1]) / s, (z[0] + x[2]) / s, (y[2] - z[1]) / s)
    elif m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        q = ((y[0] + x[1]) / s, 0.25 * s, (z[1] + y[2]) / s, (z[0] - x[2]) / s)
    else:
        s = math.sqrt(1.0 + m22 - m00 - m11) * 2
        q = ((z[0] + x[2]) / s, (z[1] + y[2]) / s, 0.25 * s, (x[1] - y[0]) / s)
    return qnorm(q)


def look(forward, up=(0.0, 1.0, 0.0)):
    """The turn whose z axis is `forward` and whose y axis is as near `up` as it can be."""
    z = unit(forward)
    x = unit(cross(up, z))
    if x == (0.0, 0.0, 0.0):
        x = unit(cross((1.0, 0.0, 0.0), z))
    return from_basis(x, cross(z, x), z)
