/*
 * Computes sweeps, distances and overlaps between circles, rotated boxes and segments, keeping no
 * state between calls. Box work is done in the box's own frame, where the box is axis-aligned, and
 * contacts are turned back to world space. SweepCircle picks a helper by shape kind; the helper
 * either reports that the sweep starts inside or offers candidate contacts to a Best, which keeps
 * the earliest. The distance and overlap queries reduce to a few point, segment and box
 * primitives.
 */
#include "platform/Shape2D.h"

#include <algorithm>
#include <initializer_list>

namespace hexpop {

namespace {

// A box in its own frame: centred on the origin, axis-aligned.
DVec2 ToBoxFrame(const WorldShape& box, DVec2 p) {
    // Two dot products undo the rotation because the axes are unit and orthogonal. Lengths
    // survive, so a distance or sweep t found in this frame also holds in the world.
    const DVec2 d = p - box.center;
    return {Dot(d, box.axisX), Dot(d, box.axisY)};
}

// A direction has no position, so the centre is not subtracted.
DVec2 DirToBoxFrame(const WorldShape& box, DVec2 v) { return {Dot(v, box.axisX), Dot(v, box.axisY)}; }

DVec2 FromBoxFrame(const WorldShape& box, DVec2 p) { return box.center + box.axisX * p.x + box.axisY * p.y; }

DVec2 DirFromBoxFrame(const WorldShape& box, DVec2 v) { return box.axisX * v.x + box.axisY * v.y; }

// Per axis, only the part of p beyond the half extent counts, so a point inside gives 0. With half
// (2, 1) and p (5, 5) the excess is (3, 4) and the distance 5.
double DistancePointBox(DVec2 p, DVec2 half) {
    const double dx = std::max(std::abs(p.x) - half.x, 0.0);
    const double dy = std::max(std::abs(p.y) - half.y, 0.0);
    return std::sqrt(dx * dx + dy * dy);
}

double DistancePointSegment(DVec2 p, DVec2 a, DVec2 b) {
    const DVec2 e = b - a;
    const double ee = Dot(e, e);
    // A segment of no length would divide by zero; s = 0 then measures to a. Clamping s keeps the
    // nearest point on the segment: for a (0, 0), b (4, 0), p (7, 4), s is 1.75, clamped to 1, and
    // the distance is 5.
    double s = ee > 0 ? Dot(p - a, e) / ee : 0;
    s = std::clamp(s, 0.0, 1.0);
    return Length(p - (a + e * s));
}

// True only for a proper crossing, where each segment's ends lie strictly on opposite sides of the
// other. Touching or collinear segments give a zero product and are left to the end point
// distances.
bool SegmentsCross(DVec2 a, DVec2 b, DVec2 c, DVec2 d) {
    const double o1 = Cross(b - a, c - a), o2 = Cross(b - a, d - a);
    const double o3 = Cross(d - c, a - c), o4 = Cross(d - c, b - c);
    return ((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0));
}

double DistanceSegmentSegment(DVec2 a, DVec2 b, DVec2 c, DVec2 d) {
    // End points alone cannot see a crossing: in a plus sign with arms of length 1, all four end
    // point distances are 1 although the segments meet.
    if (SegmentsCross(a, b, c, d)) return 0;
    // Apart (or touching): the nearest pair has an end point on one side.
    return std::min({DistancePointSegment(a, c, d), DistancePointSegment(b, c, d), DistancePointSegment(c, a, b),
                     DistancePointSegment(d, a, b)});
}

// Liang-Barsky clip of p0 -> p1 against the closed box |x| <= hx, |y| <= hy.
bool SegmentMeetsBox(DVec2 p0, DVec2 p1, DVec2 half) {
    // lo to hi is the part of the segment, as fractions of its length, still inside both slabs.
    // Going from x = -3 to 3 against hx = 1 leaves 1/3 to 2/3; once lo passes hi, the slabs share
    // no part.
    double lo = 0, hi = 1;
    const double from[2] = {p0.x, p0.y};
    const double dir[2] = {p1.x - p0.x, p1.y - p0.y};
    const double h[2] = {half.x, half.y};
    for (int k = 0; k < 2; ++k) {
        // Parallel to this slab, the segment is within it for its whole length or not at all, and
        // dividing would fail.
        if (dir[k] == 0) {
            if (std::abs(from[k]) > h[k]) return false;
            continue;
        }
        double t1 = (-h[k] - from[k]) / dir[k], t2 = (h[k] - from[k]) / dir[k];
        if (t1 > t2) std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
        if (lo > hi) return false;
    }
    return true;
}

double DistanceSegmentBox(DVec2 p0, DVec2 p1, DVec2 half) {
    if (SegmentMeetsBox(p0, p1, half)) return 0;
    // Once they are known to be apart, the nearest pair includes an end of the segment or a corner
    // of the box, so these six distances suffice.
    double best = std::min(DistancePointBox(p0, half), DistancePointBox(p1, half));
    for (const DVec2 corner :
         {DVec2{half.x, half.y}, DVec2{-half.x, half.y}, DVec2{half.x, -half.y}, DVec2{-half.x, -half.y}})
        best = std::min(best, DistancePointSegment(corner, p0, p1));
    return best;
}

// First entry of a ray from a point outside (or on) a circle; false when the
// ray misses, grazes nothing, or leaves from the rim.
bool RayCircle(DVec2 o, DVec2 d, DVec2 c, double r, double& t) {
    if (r <= 0) return false;
    const DVec2 m = o - c;
    // Solves |m + d t| = r for the smaller t; d must be unit length, as the quadratic's leading
    // factor is taken as 1. For o (0, 0), d (1, 0), c (5, 3), r 5: b = -5, disc = 16, t = 1. A b
    // of zero or more means the ray is not approaching the centre.
    const double b = Dot(m, d);
    if (b >= 0) return false;
    const double disc = b * b - (Dot(m, m) - r * r);
    if (disc < 0) return false;
    // Rounding can push a start on the rim slightly below zero.
    t = std::max(-b - std::sqrt(disc), 0.0);
    return true;
}

// Keeps the earliest candidate within maxT.
struct Best {
    double maxT = 0;
    bool found = false;
    SweepResult r;
    void Offer(double t, DVec2 normal, DVec2 point) {
        // On a tie the first offer stays, so the order in which a helper offers its contacts
        // decides the normal.
        if (t < 0 || t > maxT || (found && t >= r.t)) return;
        found = true;
        r.t = t;
        r.normal = normal;
        r.point = point;
    }
};

bool SweepOnCircle(const WorldShape& s, DVec2 o, DVec2 d, double radius, Best& best) {
    // Sweeping a circle against a circle is a ray against one with the summed radius. Dividing by
    // that sum makes the normal unit length, and the contact is put back on the shape's own rim.
    const double sum = s.radius + radius;
    const DVec2 m = o - s.center;
    if (sum > 0 && Dot(m, m) < sum * sum) return true;
    double t;
    if (RayCircle(o, d, s.center, sum, t)) {
        const DVec2 n = (o + d * t - s.center) / sum;
        best.Offer(t, n, s.center + n * s.radius);
    }
    return false;
}

// The box grown by the radius is four face strips and four corner discs;
// the earliest entry into any of them is the first contact.
bool SweepOnBox(const WorldShape& s, DVec2 origin, DVec2 dir, double radius, Best& best) {
    const DVec2 o = ToBoxFrame(s, origin), d = DirToBoxFrame(s, dir);
    const DVec2 h = s.half;
    // A bare ray needs its own test: DistancePointBox gives 0 both inside and on the edge, which
    // is never below a radius of 0.
    if (radius > 0 ? DistancePointBox(o, h) < radius : std::abs(o.x) < h.x && std::abs(o.y) < h.y) return true;
    auto offer = [&](double t, DVec2 n, DVec2 p) { best.Offer(t, DirFromBoxFrame(s, n), FromBoxFrame(s, p)); };
    for (int axis = 0; axis < 2; ++axis) {
        // The suffix a marks the axis the face looks along and b the axis along the face, so one
        // body serves both pairs of faces.
        const double oa = axis == 0 ? o.x : o.y, da = axis == 0 ? d.x : d.y;
        const double ob = axis == 0 ? o.y : o.x, db = axis == 0 ? d.y : d.x;
        const double ha = axis == 0 ? h.x : h.y, hb = axis == 0 ? h.y : h.x;
        for (const double side : {1.0, -1.0}) {
            const double dn = side * da;
            // A face can only be entered by moving against its outward normal.
            if (dn >= 0) continue;
            // Time at which the centre is one radius from the face: with ha = 1, radius 0.5, oa =
            // 4 and da = -1, t = (1.5 - 4) / -1 = 2.5.
            const double t = (ha + radius - side * oa) / dn;
            if (t < 0) continue;
            const double q = ob + db * t;
            // Past the end of the face, the corner discs take over. A hit exactly at the end
            // counts, so a bare ray can still meet a corner.
            if (std::abs(q) > hb) continue;
            const DVec2 n = axis == 0 ? DVec2{side, 0} : DVec2{0, side};
            const DVec2 p = axis == 0 ? DVec2{side * ha, q} : DVec2{q, side * ha};
            offer(t, n, p);
        }
    }
    if (radius > 0) {
        for (const DVec2 corner : {DVec2{h.x, h.y}, DVec2{-h.x, h.y}, DVec2{h.x, -h.y}, DVec2{-h.x, -h.y}}) {
            double t;
            if (RayCircle(o, d, corner, radius, t)) offer(t, (o + d * t - corner) / radius, corner);
        }
    }
    return false;
}

// A segment grown by the radius is a capsule: two side strips and two end
// discs. A bare ray meets the segment itself.
bool SweepOnSegment(const WorldShape& s, DVec2 o, DVec2 d, double radius, Best& best) {
    const DVec2 e = s.b - s.a;
    const double len = Length(e);
    if (radius > 0 && DistancePointSegment(o, s.a, s.b) < radius) return true;
    // Without a length there is no direction u to divide out; the segment becomes a disc around
    // one point, which a bare ray never hits.
    if (len == 0) {
        if (radius <= 0) return false;
        double t;
        if (RayCircle(o, d, s.a, radius, t)) best.Offer(t, (o + d * t - s.a) / radius, s.a);
        return false;
    }
    const DVec2 u = e / len, n{-u.y, u.x};
    if (radius <= 0) {
        const double denom = Cross(d, e);
        const DVec2 ao = s.a - o;
        if (denom == 0) {
            if (Cross(ao, d) != 0) return false;
            // Along the segment's own line: met where it begins ahead.
            const double ta = Dot(ao, d), tb = Dot(s.b - o, d);
            if (std::max(ta, tb) < 0) return false;
            const double t = std::max(std::min(ta, tb), 0.0);
            best.Offer(t, -d, o + d * t);
            return false;
        }
        // Solves o + d t = a + e k: t is the distance along the ray, and k must lie in 0 to 1 to
        // be on the segment.
        const double t = Cross(ao, e) / denom, k = Cross(ao, d) / denom;
        if (t < 0 || k < 0 || k > 1) return false;
        // Picks whichever of the two normals faces the incoming ray.
        best.Offer(t, Dot(n, d) < 0 ? n : -n, o + d * t);
        return false;
    }
    for (const double side : {1.0, -1.0}) {
        const DVec2 ns = n * side;
        const double dn = Dot(d, ns);
        if (dn >= 0) continue;
        const double t = (radius - Dot(o - s.a, ns)) / dn;
        if (t < 0) continue;
        const DVec2 c = o + d * t;
        // The strip only covers the segment's length; beyond it the end discs decide.
        const double along = Dot(c - s.a, u);
        if (along < 0 || along > len) continue;
        best.Offer(t, ns, c - ns * radius);
    }
    for (const DVec2 end : {s.a, s.b}) {
        double t;
        if (RayCircle(o, d, end, radius, t)) best.Offer(t, (o + d * t - end) / radius, end);
    }
    return false;
}

bool BoxesOverlap(const WorldShape& p, const WorldShape& q) {
    const DVec2 between = q.center - p.center;
    // Separating axis test: two boxes are apart exactly when their projections are apart on one of
    // these four axes. The >= makes mere contact no overlap, as with half extents of 1 and centres
    // 2 apart.
    for (const DVec2 axis : {p.axisX, p.axisY, q.axisX, q.axisY}) {
        const double rp = p.half.x * std::abs(Dot(p.axisX, axis)) + p.half.y * std::abs(Dot(p.axisY, axis));
        const double rq = q.half.x * std::abs(Dot(q.axisX, axis)) + q.half.y * std::abs(Dot(q.axisY, axis));
        if (std::abs(Dot(between, axis)) >= rp + rq) return false;
    }
    return true;
}

}  // namespace

bool SweepCircle(const WorldShape& shape, DVec2 origin, DVec2 unitDir, double radius, double maxT, SweepResult& out) {
    Best best;
    best.maxT = maxT;
    bool inside = false;
    switch (shape.kind) {
        case ColliderShape::Circle: inside = SweepOnCircle(shape, origin, unitDir, radius, best); break;
        case ColliderShape::Box: inside = SweepOnBox(shape, origin, unitDir, radius, best); break;
        case ColliderShape::Segment: inside = SweepOnSegment(shape, origin, unitDir, radius, best); break;
    }
    if (inside) {
        // A start inside overrides any candidate: t is 0, the normal opposes the motion, and the
        // point is the sweep's origin, not a point on the outline.
        out = SweepResult{0, -unitDir, origin, true};
        return true;
    }
    if (!best.found) return false;
    out = best.r;
    return true;
}

double DistanceToPoint(const WorldShape& shape, DVec2 p) {
    switch (shape.kind) {
        case ColliderShape::Circle: return std::max(Length(p - shape.center) - shape.radius, 0.0);
        case ColliderShape::Box: return DistancePointBox(ToBoxFrame(shape, p), shape.half);
        case ColliderShape::Segment: return DistancePointSegment(p, shape.a, shape.b);
    }
    return 0;
}

double DistanceToSegment(const WorldShape& shape, DVec2 p0, DVec2 p1) {
    switch (shape.kind) {
        case ColliderShape::Circle: return std::max(DistancePointSegment(shape.center, p0, p1) - shape.radius, 0.0);
        case ColliderShape::Box: return DistanceSegmentBox(ToBoxFrame(shape, p0), ToBoxFrame(shape, p1), shape.half);
        case ColliderShape::Segment: return DistanceSegmentSegment(p0, p1, shape.a, shape.b);
    }
    return 0;
}

bool ContainsPoint(const WorldShape& shape, DVec2 p) {
    switch (shape.kind) {
        case ColliderShape::Circle: {
            const DVec2 m = p - shape.center;
            return Dot(m, m) < shape.radius * shape.radius;
        }
        case ColliderShape::Box: {
            const DVec2 q = ToBoxFrame(shape, p);
            return std::abs(q.x) < shape.half.x && std::abs(q.y) < shape.half.y;
        }
        case ColliderShape::Segment: return false;
    }
    return false;
}

bool Overlaps(const WorldShape& s, const WorldShape& o) {
    // A circle on either side reduces the test to the distance from its centre, compared with its
    // radius.
    if (s.kind == ColliderShape::Circle) return DistanceToPoint(o, s.center) < s.radius;
    if (o.kind == ColliderShape::Circle) return DistanceToPoint(s, o.center) < o.radius;
    if (s.kind == ColliderShape::Box && o.kind == ColliderShape::Box) return BoxesOverlap(s, o);
    if (s.kind == ColliderShape::Segment && o.kind == ColliderShape::Segment)
        return DistanceSegmentSegment(s.a, s.b, o.a, o.b) == 0;
    const WorldShape& box = s.kind == ColliderShape::Box ? s : o;
    const WorldShape& seg = s.kind == ColliderShape::Box ? o : s;
    // Only a box with a segment is left here. The box counts as closed, so touching its edge is an
    // overlap.
    return SegmentMeetsBox(ToBoxFrame(box, seg.a), ToBoxFrame(box, seg.b), box.half);
}

}  // namespace hexpop
