#include "calc/analysis/load_shapes.h"

#include <algorithm>
#include <cmath>

#include "calc/analysis/stations.h"

namespace tovran {

namespace {

// A position closer than this to a span end is moved (point load) or taken as a nodal moment.
constexpr double kEndDistance = 0.001;

// Adds v and m (formed in double precision) to the single-precision terms of station k.
void add_station_forces(SpanTerms& t, int k, double v, double m) {
    t.shear[uz(k)] = static_cast<float>(static_cast<double>(t.shear[uz(k)]) + v);
    t.moment[uz(k)] = static_cast<float>(static_cast<double>(t.moment[uz(k)]) + m);
}

// The clamped-end moments of a shape and the parts of V and M they add at every station:
// V = V0 + (MA - MB) / L and M = M0 - (MA + (MB - MA) x / L).
struct EndMoments {
    double ma = 0, mb = 0;
    double shear(double l) const { return (ma - mb) / l; }
    double moment(double x, double l) const { return ma + (mb - ma) * x / l; }
};

// EI x w of a point load P at a, added at every station (w downward):
//   x <= a: P b^2 x^2 (3aL - (3a + b) x) / (6 L^3); x > a: the same with a, b and x, L - x exchanged.
// Both sides have the form k u^2 (c1 - c2 u) / (6 L^3). Ascending interior stations fall into
// a run left of the load and a run right of it, each one loop without a branch.
void add_point_deflection(const SpanStations& st, double p, double a, SpanTerms& t) {
    const double length = st.length;
    const double b = length - a;
    const double den = 6.0 * (length * length * length);
    struct Side {
        double k, c1, c2;
        double term(double u, double d) const { return k * u * u * (c1 - c2 * u) / d; }
    };
    const Side left{p * b * b, 3.0 * a * length, 3.0 * a + b};
    const Side right{p * a * a, 3.0 * b * length, 3.0 * b + a};
    double* w = t.ei_deflection.data();
    const double* x = st.xd.data();
    const double* r = st.rest.data();
    auto any_row = [&](int k) { w[k] += x[k] <= a ? left.term(x[k], den) : right.term(r[k], den); };
    if (!st.interior_ascending || st.count < 3) {
        for (int k = 1; k <= st.count; ++k) any_row(k);
        return;
    }
    for (int k = 1; k <= 2; ++k) any_row(k);
    const int split = static_cast<int>(std::upper_bound(x + 3, x + st.count + 1, a) - x);
    for (int k = 3; k < split; ++k) w[k] += left.term(x[k], den);
    for (int k = std::max(split, 3); k <= st.count; ++k) w[k] += right.term(r[k], den);
}

}  // namespace

SpanStations Span_stations(float length, std::int16_t count, const Arr<float, kMaxStations>& x) {
    SpanStations st;
    st.length = length;
    st.count = std::clamp<int>(count, 0, kMaxStations);
    const double l = length;
    for (int k = 1; k <= st.count; ++k) {
        st.x[uz(k)] = x[uz(k)];
        st.xd[uz(k)] = x[uz(k)];
        st.rest[uz(k)] = l - st.xd[uz(k)];
    }
    st.interior_ascending = st.count < 3 || std::is_sorted(st.xd.begin() + 3, st.xd.begin() + st.count + 1);
    return st;
}

void SpanTerms::clear(int count) {
    const auto rows = uz(std::clamp(count, 2, kMaxStations)) + 1;
    std::fill_n(shear.begin(), rows, 0.0f);
    std::fill_n(moment.begin(), rows, 0.0f);
    std::fill_n(ei_deflection.begin(), rows, 0.0);
}

bool Station_left_of_load(float x, float a) { return x < a; }

namespace {

// Whether station k of a span takes the values left of a load at a. The end rows carry the
// clamped-end forces that the solver turns into nodal loads: the start is always left of a load
// and the end always right of it, also when the load stands on the end itself.
bool Left_of_load_at_row(const SpanStations& st, int k, float a) {
    if (k == 1) return true;
    if (k == 2) return false;
    return Station_left_of_load(st.x[uz(k)], a);
}

}  // namespace

void UniformLoad::add_terms(const SpanStations& st, SpanTerms& t) const {
    if (q == 0.0f) return;
    TrapezoidLoad{0.0f, st.length, q, q}.add_forces(st, t);
    for (int k = 1; k <= st.count; ++k) {
        const double x = st.xd[uz(k)], r = st.rest[uz(k)];
        t.ei_deflection[uz(k)] += static_cast<double>(q) * x * x * r * r / 24.0;
    }
}

bool TrapezoidLoad::usable() const {
    // A trapezoid of no length or no load is exactly no load; skipping it avoids 0/0.
    return x2 > x1 && (q1 != 0.0f || q2 != 0.0f) && std::isfinite(q1) && std::isfinite(q2);
}

void TrapezoidLoad::add_terms(const SpanStations& st, SpanTerms& t) const {
    if (!usable()) return;
    add_forces(st, t);
    add_deflection(st, t);
}

void TrapezoidLoad::add_forces(const SpanStations& st, SpanTerms& t) const {
    const double l = st.length, x1d = x1, x2d = x2, q1d = q1, q2d = q2;
    const double c = x2d - x1d;
    // Simple-beam reactions.
    const double ra = c / (6.0 * l) * (q1d * (3.0 * l - 2.0 * x1d - x2d) + q2d * (3.0 * l - x1d - 2.0 * x2d));
    const double rb = c / (6.0 * l) * (q1d * (2.0 * x1d + x2d) + q2d * (x1d + 2.0 * x2d));
    // Area and first moment of the simple-beam moment diagram give the clamped-end moments.
    const double area = ra * x2d * x2d / 2.0 + rb * (l - x2d) * (l - x2d) / 2.0 - q1d * c * c * c / 8.0 -
                        q2d * c * c * c / 24.0;
    const double first = ra * x2d * x2d * x2d / 3.0 + rb * (l - x2d) * (l - x2d) * (l + 2.0 * x2d) / 6.0 -
                         (q1d * c * c / 6.0) * ((3.0 * x2d - 2.0 * x1d) * (x1d + 3.0 * x2d) / 12.0 -
                                                (x1d * x1d + 3.0 * x1d * x2d + 6.0 * x2d * x2d) / 30.0) -
                         q2d * c * c * c * (x1d + 4.0 * x2d) / 120.0;
    EndMoments e;
    if (area != 0.0) {
        const double centroid = first / area;
        e.ma = 2.0 * area * (2.0 * l - 3.0 * centroid) / (l * l);
        e.mb = 2.0 * area * (3.0 * centroid - l) / (l * l);
    }
    const double dv = e.shear(l);
    const double dq = q2d - q1d, c2 = 2.0 * c, c3 = 3.0 * c, c6 = 6.0 * c;
    for (int k = 1; k <= st.count; ++k) {
        const double xd = st.xd[uz(k)];
        double v0, m0;
        if (xd <= x1d) {
            v0 = ra;
            m0 = ra * xd;
        } else if (xd < x2d) {
            const double d = xd - x1d;
            v0 = ra - q1d * d - dq * d * d / c2;
            m0 = ra * xd - (q1d * d * d * (c3 - d) + q2d * d * d * d) / c6;
        } else {
            v0 = -rb;
            m0 = rb * st.rest[uz(k)];
        }
        add_station_forces(t, k, v0 + dv, m0 - e.moment(xd, l));
    }
}

void TrapezoidLoad::add_deflection(const SpanStations& st, SpanTerms& t) const {
    // Twenty point loads, one at the middle of each twentieth of the loaded length.
    constexpr int kSegments = 20;
    const double d = (static_cast<double>(x2) - x1) / kSegments;
    for (int i = 1; i <= kSegments; ++i) {
        const double p = d * (q1 + (i - 0.5) * (static_cast<double>(q2) - q1) / kSegments);
        add_point_deflection(st, p, x1 + (i - 0.5) * d, t);
    }
}

void PointLoad::add_terms(const SpanStations& st, SpanTerms& t) const {
    const float length = st.length;
    // Forces: the load where it stands, on the span. A load on an end goes wholly into that
    // end's clamped-end force; the rows classify themselves by their role, so that the station
    // just left of a load at the right end, and the station of a load just right of the left
    // end, show the shear on their own side of the load.
    const float at = std::clamp(a, 0.0f, length);
    const double l = length, ad = at, b = l - ad, pd = p;
    const EndMoments e{pd * ad * b * b / (l * l), pd * ad * ad * b / (l * l)};
    const double dv = e.shear(l);
    const double v_left = pd * b / l + dv, v_right = -pd * ad / l + dv;
    for (int k = 1; k <= st.count; ++k) {
        const double xd = st.xd[uz(k)];
        if (Left_of_load_at_row(st, k, at))
            add_station_forces(t, k, v_left, pd * b * xd / l - e.moment(xd, l));
        else  // at the load or right of it
            add_station_forces(t, k, v_right, pd * ad * st.rest[uz(k)] / l - e.moment(xd, l));
    }
    // Deflection: a load at a support deflects nothing.
    if (a >= kEndDistance && length - a >= kEndDistance) add_point_deflection(st, p, a, t);
}

MomentLoad::Acts MomentLoad::acts(float length) const {
    if (a < kEndDistance) return Acts::OnStartNode;
    if (a > static_cast<float>(static_cast<double>(length) - kEndDistance)) return Acts::OnEndNode;
    return Acts::InSpan;
}

void MomentLoad::add_terms(const SpanStations& st, SpanTerms& t) const {
    const float length = st.length;
    const double l = length, cd = c;
    if (acts(length) == Acts::InSpan) {
        const double ad = a, b = l - ad;
        const double v = -6.0 * cd * ad * b / (l * l * l);
        const double m_left = cd * b * (2.0 * ad - b) / (l * l);
        for (int k = 1; k <= st.count; ++k) {
            double mom = v * st.xd[uz(k)] + m_left;
            if (!Left_of_load_at_row(st, k, a)) mom += cd;  // the jump at the load point
            add_station_forces(t, k, v, mom);
        }
    }
    // Deflection, for every position: near an end the moment is taken just inside the span.
    float at = a;
    if (at < kEndDistance)
        at = 0.0001f;
    else if (std::fabs(length - at) < kEndDistance)
        at = static_cast<float>(static_cast<double>(length) - 0.00001);
    const double ad = at, b = l - ad;
    for (int k = 1; k <= st.count; ++k) {
        const double xd = st.xd[uz(k)], r = st.rest[uz(k)];
        if (xd <= ad)
            t.ei_deflection[uz(k)] += cd * b * xd * xd * (l - 3.0 * ad + 2.0 * ad * xd / l) / (2.0 * l * l);
        else
            t.ei_deflection[uz(k)] += -cd * ad * r * r * (ad - 2.0 * b * xd / l) / (2.0 * l * l);
    }
}

}  // namespace tovran
