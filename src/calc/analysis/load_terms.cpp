/*
 * Computes the fixed-end terms of the permanent case, and of each variable case span by span, from
 * the load rows and station table of the global model. A walk visits points, moments, uniform rows
 * and trapezoids in that order and hands each row to a RowActions table. The force table writes
 * shear and moment into case_fixed_forces, or, for a moment within 0.001 m of an end, subtracts it
 * from the load vector. The deflection table writes EI x w into case_fixed_deflection. Each row
 * helper loops over the span's stations and calls one per-station function.
 */
#include "calc/analysis/load_terms.h"

#include <cmath>

#include "calc/analysis/stations.h"
#include "model/model.h"

namespace tovran {

namespace {

// A position closer than this to a span end is moved (point load) or taken as a nodal moment.
constexpr double kEndDistance = 0.001;

// Station k of a span keeps its shear in slot 2k - 1 and its moment in slot 2k, so station 3 uses
// slots 5 and 6. Each sum is formed in double and rounded once to float.
void add_station_forces(SpanForces& forces, int span, int k, double v, double mom) {
    float& fv = forces[uz(span)][uz(2 * k - 1)];
    float& fm = forces[uz(span)][uz(2 * k)];
    fv = static_cast<float>(static_cast<double>(fv) + v);
    fm = static_cast<float>(static_cast<double>(fm) + mom);
}

// The fixed-beam shear and moment from the simple-beam values and the clamped-end moments.
void add_fixed_beam(SpanForces& forces, int span, int k, double length, double x, double v0, double m0,
                    double ma, double mb) {
    // Example: a uniform load q over the whole span has MA = MB = qL^2/12. The shear is then
    // unchanged, and the midspan moment is qL^2/8 - qL^2/12 = qL^2/24.
    const double v = v0 + (ma - mb) / length;
    const double mom = m0 - (ma + (mb - ma) * x / length);
    add_station_forces(forces, span, k, v, mom);
}

// EI x w of a point load P at a on a clamped beam (w downward):
//   x <= a: P b^2 x^2 (3aL - (3a + b) x) / (6 L^3); x > a: the mirror image.
double point_load_deflection(double length, double x, double p, double a) {
    // Both sides meet at x = a with P a^3 b^3 / (3 L^3). With a = b = L/2 that is P L^3 / 192.
    const double b = length - a;
    const double l3 = length * length * length;
    if (x <= a) return p * b * b * x * x * (3.0 * a * length - (3.0 * a + b) * x) / (6.0 * l3);
    const double r = length - x;
    return p * a * a * r * r * (3.0 * b * length - (3.0 * b + a) * r) / (6.0 * l3);
}

// Rows that fail this are skipped before any station is visited, in both the force walk and the
// deflection walk.
bool trapezoid_usable(float x1, float x2, float q1, float q2) {
    // A trapezoid of no length or no load is exactly no load; skipping it avoids 0/0.
    return x2 > x1 && (q1 != 0.0f || q2 != 0.0f) && std::isfinite(q1) && std::isfinite(q2);
}

// Span indices start at 1. A row naming span 0, or a span beyond span_count or kMaxSpans, is
// skipped by every walk.
bool span_in_use(int s) { return s >= 1 && s <= model().span_count && s <= kMaxSpans; }

// When set, every nodal moment is also recorded in this list as (equation, moment), and null
// records nothing. The list is neither created nor freed here.
std::vector<std::pair<int, float>>* nodal_log = nullptr;

void apply_nodal_moment(int equation, float c) {
    // The moment is subtracted from the right-hand side of the rotation equation of the node.
    model().load_vector[uz(equation)] -= c;
    if (nodal_log != nullptr) nodal_log->emplace_back(equation, c);
}

// ---- one row of a case on one span, over all stations ----

void point_row_forces(int s, float p, float x_load) {
    Model& m = model();
    const float length = m.span_length[uz(s)];
    // Point_load_fixed_forces may move a off a span end through its reference. The moved value
    // then serves every later station of the row.
    float a = x_load;
    for (int k = 1; k <= m.points_per_span[uz(s)]; ++k)
        Point_load_fixed_forces(static_cast<std::int16_t>(s), length, m.point_x[uz(s)][uz(k)],
                                static_cast<std::int16_t>(k), p, a, m.case_fixed_forces);
}

void moment_row_forces(int s, float c, float x_load) {
    Model& m = model();
    const float length = m.span_length[uz(s)];
    float a = x_load;
    const float right = static_cast<float>(static_cast<double>(length) - kEndDistance);
    // A moment within 0.001 m of the start acts on rotation equation 2s, and one near the end acts
    // on 2s + 2; neither adds station forces. For example, span 2 uses 4 and 6, so the end of span
    // 1 and the start of span 2 share equation 4.
    if (a < kEndDistance) {
        apply_nodal_moment(2 * s, c);  // rotation of the start node
        return;
    }
    if (a > right) {
        apply_nodal_moment(2 * s + 2, c);  // rotation of the end node
        return;
    }
    for (int k = 1; k <= m.points_per_span[uz(s)]; ++k)
        Moment_load_fixed_forces(static_cast<std::int16_t>(s), length, m.point_x[uz(s)][uz(k)],
                                 static_cast<std::int16_t>(k), c, a, m.case_fixed_forces);
}

void uniform_row_forces(int s, float q) {
    Model& m = model();
    const float length = m.span_length[uz(s)];
    // A zero uniform load adds nothing, so its stations are never visited.
    if (q == 0.0f) return;
    for (int k = 1; k <= m.points_per_span[uz(s)]; ++k)
        Trapezoid_fixed_forces(static_cast<std::int16_t>(s), length, m.point_x[uz(s)][uz(k)],
                               static_cast<std::int16_t>(k), 0.0f, length, q, q, m.case_fixed_forces);
}

void trapezoid_row_forces(int s, float x1, float x2, float q1, float q2) {
    Model& m = model();
    if (!trapezoid_usable(x1, x2, q1, q2)) return;
    const float length = m.span_length[uz(s)];
    for (int k = 1; k <= m.points_per_span[uz(s)]; ++k)
        Trapezoid_fixed_forces(static_cast<std::int16_t>(s), length, m.point_x[uz(s)][uz(k)],
                               static_cast<std::int16_t>(k), x1, x2, q1, q2, m.case_fixed_forces);
}

void point_row_deflection(int s, float p, float x_load) {
    Model& m = model();
    const float length = m.span_length[uz(s)];
    float a = x_load;
    for (int k = 1; k <= m.points_per_span[uz(s)]; ++k)
        Point_load_fixed_deflection(static_cast<std::int16_t>(s), length, m.point_x[uz(s)][uz(k)],
                                    static_cast<std::int16_t>(k), p, a, m.case_fixed_deflection);
}

void moment_row_deflection(int s, float c, float x_load) {
    Model& m = model();
    const float length = m.span_length[uz(s)];
    // Moment_load_fixed_deflection moves a near an end through its reference. Unlike the forces,
    // the deflection is added for every position, ends included.
    float a = x_load;
    for (int k = 1; k <= m.points_per_span[uz(s)]; ++k)
        Moment_load_fixed_deflection(static_cast<std::int16_t>(s), length, m.point_x[uz(s)][uz(k)],
                                     static_cast<std::int16_t>(k), c, a, m.case_fixed_deflection);
}

void uniform_row_deflection(int s, float q) {
    Model& m = model();
    const float length = m.span_length[uz(s)];
    if (q == 0.0f) return;
    for (int k = 1; k <= m.points_per_span[uz(s)]; ++k)
        Uniform_load_fixed_deflection(static_cast<std::int16_t>(s), length, m.point_x[uz(s)][uz(k)],
                                      static_cast<std::int16_t>(k), q, m.case_fixed_deflection);
}

void trapezoid_row_deflection(int s, float x1, float x2, float q1, float q2) {
    Model& m = model();
    if (!trapezoid_usable(x1, x2, q1, q2)) return;
    const float length = m.span_length[uz(s)];
    for (int k = 1; k <= m.points_per_span[uz(s)]; ++k)
        Trapezoid_fixed_deflection(static_cast<std::int16_t>(s), length, m.point_x[uz(s)][uz(k)],
                                   static_cast<std::int16_t>(k), x1, x2, q1, q2, m.case_fixed_deflection);
}

// How one walk applies each kind of row.
struct RowActions {
    void (*point)(int, float, float);
    void (*moment)(int, float, float);
    void (*uniform)(int, float);
    void (*trapezoid)(int, float, float, float, float);
};

// Both tables are driven by the same walks, so forces and deflections sum the rows of a case in
// the same order. Only kForces touches the load vector.
constexpr RowActions kForces{point_row_forces, moment_row_forces, uniform_row_forces, trapezoid_row_forces};
constexpr RowActions kDeflections{point_row_deflection, moment_row_deflection, uniform_row_deflection,
                                  trapezoid_row_deflection};

// The point and moment rows of a case, on every span (only_span 0) or on one span.
void walk_point_and_moment_rows(const LoadCaseArrays& c, int only_span, const RowActions& act) {
    // At most 10 point rows and 6 moment rows are read, whatever the counts say. An only_span of 0
    // lets every span in use through.
    for (int j = 1; j <= std::min<int>(c.point_count, 10); ++j) {
        const int s = c.point_span[uz(j)];
        if (!span_in_use(s) || (only_span != 0 && s != only_span)) continue;
        act.point(s, c.point_p[uz(j)], c.point_x[uz(j)]);
    }
    for (int j = 1; j <= std::min<int>(c.moment_count, 6); ++j) {
        const int s = c.moment_span[uz(j)];
        if (!span_in_use(s) || (only_span != 0 && s != only_span)) continue;
        act.moment(s, c.moment_m[uz(j)], c.moment_x[uz(j)]);
    }
}

void walk_trapezoid_rows(const LoadCaseArrays& c, int only_span, const RowActions& act) {
    for (int j = 1; j <= std::min<int>(c.trapezoid_count, 10); ++j) {
        const int s = c.trapezoid_span[uz(j)];
        if (!span_in_use(s) || (only_span != 0 && s != only_span)) continue;
        act.trapezoid(s, c.trapezoid_x1[uz(j)], c.trapezoid_x2[uz(j)], c.trapezoid_q1[uz(j)],
                      c.trapezoid_q2[uz(j)]);
    }
}

// The permanent case: points, moments, uniform rows with the self weight of every span once,
// trapezoids.
void walk_g(const RowActions& act) {
    Model& m = model();
    const LoadCaseArrays& c = m.load_case[kCaseG];
    walk_point_and_moment_rows(c, 0, act);
    const bool self_weight = m.self_weight_included == kTrue;
    // At most 5 uniform rows are read.
    const int n = std::min<int>(c.uniform_count, 5);
    const int spans = std::min<int>(m.span_count, kMaxSpans);
    // With no uniform rows, only the self weight is applied, one call per span. In this branch
    // no_g_loads is cleared only when the self weight is included.
    if (n == 0) {
        if (self_weight) {
            m.no_g_loads = kFalse;
            for (int s = 1; s <= spans; ++s) act.uniform(s, m.self_weight_load[uz(s)]);
        }
    } else if (n < spans) {
        m.no_g_loads = kFalse;
        if (self_weight)
            for (int s = 1; s <= spans; ++s) act.uniform(s, m.self_weight_load[uz(s)]);
        for (int j = 1; j <= n; ++j) {
            const int s = c.uniform_span[uz(j)];
            if (span_in_use(s)) act.uniform(s, c.uniform_q[uz(j)]);
        }
    } else {
        m.no_g_loads = kFalse;
        for (int j = 1; j <= n; ++j) {
            const int s = c.uniform_span[uz(j)];
            if (!span_in_use(s)) continue;
            // With as many rows as spans or more, the self weight of a row's span is added to that
            // row's q. It therefore reaches a span once for each row naming it.
            const float q = self_weight ? c.uniform_q[uz(j)] + m.self_weight_load[uz(s)] : c.uniform_q[uz(j)];
            act.uniform(s, q);
        }
    }
    walk_trapezoid_rows(c, 0, act);
}

// A variable case on one span: points, moments, uniform rows, trapezoids; no self weight.
void walk_q_span(const LoadCaseArrays& c, int span, const RowActions& act) {
    // A variable case takes no self weight, and an unused span yields no terms.
    if (!span_in_use(span)) return;
    walk_point_and_moment_rows(c, span, act);
    // Uniform rows are matched on the span number itself, since the span was checked above.
    for (int j = 1; j <= std::min<int>(c.uniform_count, 5); ++j)
        if (c.uniform_span[uz(j)] == span) act.uniform(span, c.uniform_q[uz(j)]);
    walk_trapezoid_rows(c, span, act);
}

}  // namespace

void Point_load_fixed_forces(std::int16_t span, float length, float x, std::int16_t k, float p, float& a,
                             SpanForces& forces) {
    // The load is moved to 0.001 m inside the nearer end and written back through a, so the
    // caller's later stations see the moved position.
    if (a < kEndDistance)
        a = static_cast<float>(kEndDistance);
    else if (std::fabs(length - a) < kEndDistance)
        a = static_cast<float>(static_cast<double>(length) - kEndDistance);
    const double l = length, ad = a, b = l - ad, pd = p, xd = x;
    const double ma = pd * ad * b * b / (l * l);
    const double mb = pd * ad * ad * b / (l * l);
    double v0, m0;
    // A station within kStationTolerance left of the load counts as at the load and takes the
    // values right of it. Example: L = 6, P = 10 and a = 2 give MA = 8.889 and MB = 4.444, so V is
    // 7.407 left of the load and -2.593 right of it, a jump of 10.
    if (x < a - kStationTolerance) {  // left of the load
        v0 = pd * b / l;
        m0 = pd * b * xd / l;
    } else {  // at the load or right of it
        v0 = -pd * ad / l;
        m0 = pd * ad * (l - xd) / l;
    }
    add_fixed_beam(forces, span, k, l, xd, v0, m0, ma, mb);
}

void Trapezoid_fixed_forces(std::int16_t span, float length, float x, std::int16_t k, float x1f, float x2f,
                            float q1f, float q2f, SpanForces& forces) {
    // Every call recomputes the reactions and end moments for its one station; the row helper
    // calls it once per station.
    const double l = length, xd = x, x1 = x1f, x2 = x2f, q1 = q1f, q2 = q2f;
    const double c = x2 - x1;
    // Simple-beam reactions.
    const double ra = c / (6.0 * l) * (q1 * (3.0 * l - 2.0 * x1 - x2) + q2 * (3.0 * l - x1 - 2.0 * x2));
    // Example: q1 = q2 = q from 0 to L gives ra = rb = qL/2.
    const double rb = c / (6.0 * l) * (q1 * (2.0 * x1 + x2) + q2 * (x1 + 2.0 * x2));
    double v0, m0;
    if (xd <= x1) {
        v0 = ra;
        m0 = ra * xd;
    } else if (xd < x2) {
        // d is the distance into the loaded length. V0 loses the load resultant over d, and M0
        // loses that resultant's moment about x.
        const double d = xd - x1;
        v0 = ra - q1 * d - (q2 - q1) * d * d / (2.0 * c);
        m0 = ra * xd - (q1 * d * d * (3.0 * c - d) + q2 * d * d * d) / (6.0 * c);
    } else {
        v0 = -rb;
        m0 = rb * (l - xd);
    }
    // Area and first moment of the simple-beam moment diagram give the clamped-end moments.
    const double area = ra * x2 * x2 / 2.0 + rb * (l - x2) * (l - x2) / 2.0 - q1 * c * c * c / 8.0 -
                        q2 * c * c * c / 24.0;
    const double first = ra * x2 * x2 * x2 / 3.0 + rb * (l - x2) * (l - x2) * (l + 2.0 * x2) / 6.0 -
                         (q1 * c * c / 6.0) * ((3.0 * x2 - 2.0 * x1) * (x1 + 3.0 * x2) / 12.0 -
                                               (x1 * x1 + 3.0 * x1 * x2 + 6.0 * x2 * x2) / 30.0) -
                         q2 * c * c * c * (x1 + 4.0 * x2) / 120.0;
    double ma = 0.0, mb = 0.0;
    // For a whole-span uniform q the area is qL^3/12 and the centroid L/2, so MA = MB =
    // 2(qL^3/12)(L/2)/L^2 = qL^2/12. A zero area leaves both moments at zero instead of dividing
    // by it.
    if (area != 0.0) {
        const double centroid = first / area;
        ma = 2.0 * area * (2.0 * l - 3.0 * centroid) / (l * l);
        mb = 2.0 * area * (3.0 * centroid - l) / (l * l);
    }
    add_fixed_beam(forces, span, k, l, xd, v0, m0, ma, mb);
}

void Moment_load_fixed_forces(std::int16_t span, float length, float x, std::int16_t k, float cf, float& a,
                              SpanForces& forces) {
    // a is not moved here, because moment_row_forces passes only positions at least 0.001 m inside
    // the span. The shear is the same at every station.
    const double l = length, ad = a, b = l - ad, c = cf, xd = x;
    const double v = -6.0 * c * ad * b / (l * l * l);
    // Example with a = L/2: V = -1.5C/L, and M runs from C/4 at x = 0 to -C/2 just left of the
    // load, jumps to C/2, and ends at -C/4.
    double mom = v * xd + c * b * (2.0 * ad - b) / (l * l);
    // Stations within kStationTolerance left of the load already take the jump.
    if (x >= a - kStationTolerance) mom += c;  // the jump at the load point
    add_station_forces(forces, span, k, v, mom);
}

void Point_load_fixed_deflection(std::int16_t span, float length, float x, std::int16_t k, float p, float& a,
                                 SpanDeflections& defl) {
    if (!(a >= kEndDistance && length - a >= kEndDistance)) return;  // a load at a support deflects nothing
    defl[uz(span)][uz(k)] += point_load_deflection(length, x, p, a);
}

void Uniform_load_fixed_deflection(std::int16_t span, float length, float x, std::int16_t k, float q,
                                   SpanDeflections& defl) {
    const double l = length, xd = x;
    // At midspan this gives qL^4/384.
    defl[uz(span)][uz(k)] += static_cast<double>(q) * xd * xd * (l - xd) * (l - xd) / 24.0;
}

void Trapezoid_fixed_deflection(std::int16_t span, float length, float x, std::int16_t k, float x1, float x2,
                                float q1, float q2, SpanDeflections& defl) {
    // Twenty point loads, one at the middle of each twentieth of the loaded length.
    constexpr int kSegments = 20;
    // Each segment carries its length times the intensity at its middle, so the twenty loads sum
    // to exactly (x2 - x1)(q1 + q2)/2. For example, x1 = 0 and x2 = 2 give d = 0.1 and loads at
    // 0.05, 0.15 ... 1.95 m.
    const double d = (static_cast<double>(x2) - x1) / kSegments;
    // Usability is checked by the row helper, not here.
    double& w = defl[uz(span)][uz(k)];
    for (int i = 1; i <= kSegments; ++i) {
        const double p = d * (q1 + (i - 0.5) * (static_cast<double>(q2) - q1) / kSegments);
        const double a = x1 + (i - 0.5) * d;
        w += point_load_deflection(length, x, p, a);
    }
}

void Moment_load_fixed_deflection(std::int16_t span, float length, float x, std::int16_t k, float cf, float& a,
                                  SpanDeflections& defl) {
    // Near the start a becomes 0.0001 m, and near the end L - 0.00001 m; the value is written back
    // through the reference, so a moment on a node still deflects the span.
    if (a < kEndDistance)
        a = 0.0001f;
    else if (std::fabs(length - a) < kEndDistance)
        a = static_cast<float>(static_cast<double>(length) - 0.00001);
    const double l = length, ad = a, b = l - ad, c = cf, xd = x;
    double w;
    if (xd <= ad)
        w = c * b * xd * xd * (l - 3.0 * ad + 2.0 * ad * xd / l) / (2.0 * l * l);
    else
        w = -c * ad * (l - xd) * (l - xd) * (ad - 2.0 * b * xd / l) / (2.0 * l * l);
    defl[uz(span)][uz(k)] += w;
}

// Pass null to stop recording.
void Set_nodal_moment_log(std::vector<std::pair<int, float>>* log) { nodal_log = log; }

// G covers all spans at once, while Q1 and Q2 go span by span so a load pattern can choose which
// spans carry them. Only the force functions touch the load vector and the nodal log.
void G_fixed_forces() { walk_g(kForces); }
void G_fixed_deflections() { walk_g(kDeflections); }
void Q1_span_fixed_forces(std::int16_t span) { walk_q_span(model().load_case[kCaseQ1], span, kForces); }
void Q2_span_fixed_forces(std::int16_t span) { walk_q_span(model().load_case[kCaseQ2], span, kForces); }
void Q1_span_fixed_deflections(std::int16_t span) {
    walk_q_span(model().load_case[kCaseQ1], span, kDeflections);
}
void Q2_span_fixed_deflections(std::int16_t span) {
    walk_q_span(model().load_case[kCaseQ2], span, kDeflections);
}

}  // namespace tovran
