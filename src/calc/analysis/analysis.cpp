#include "calc/analysis/analysis.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "calc/analysis/load_patterns.h"

namespace tovran {

namespace {

constexpr std::size_t at(LoadCase c) { return static_cast<std::size_t>(c); }
constexpr LoadCase kCases[] = {LoadCase::G, LoadCase::Q1, LoadCase::Q2};
constexpr std::string_view kAllSpans = "12345";

// A concentrated moment within 0.001 m of a span end, acting on the rotation of that node.
struct NodalMoment {
    int span;
    int equation;
    float c;
};

// The stations of a span with the parts of the deflection that depend on the station only:
// w(x) = d1 + (d2 - d1) r^2 (3 - 2r) + (x^3/L^2 - 2x^2/L + x) t1 + (x^3/L^2 - x^2/L) t2, r = x/L
// (the cubic Hermite interpolation of the end displacements).
struct SpanGeometry {
    SpanStations st;
    double l = 0;   // span length
    double ei = 0;  // E I
    Arr<double, kMaxStations> r, cubic, rotation1, rotation2;  // rows 3..count
};

// The fixed-end terms of one load case on every span, EI w / EI, and its nodal moments in the
// order of the moment rows.
struct CaseTerms {
    std::array<SpanTerms, kMaxSpans + 1> span;
    std::array<Arr<double, kMaxStations>, kMaxSpans + 1> fixed_deflection;  // m, downward; rows 1..count
    std::vector<NodalMoment> nodal;
};

struct Context {
    const BeamProblem& p;
    const BeamStiffness& k;
    int spans = 0;
    std::array<SpanGeometry, kMaxSpans + 1> geometry;
    std::array<CaseTerms, 3> terms;
    SpanTerms unloaded{};  // the terms of a span that a load case leaves unloaded
    Arr<double, kMaxStations> no_deflection{};

    Context(const BeamProblem& problem, const BeamStiffness& stiffness) : p(problem), k(stiffness) {
        spans = std::clamp<int>(p.span_count, 0, kMaxSpans);
    }
    int count(int s) const { return geometry[uz(s)].st.count; }
};

// ---- load terms -----------------------------------------------------------------------------

template <class Shape>
void add_rows_on_span(const std::vector<SpanLoad<Shape>>& rows, int span, const SpanStations& st, SpanTerms& t) {
    for (const SpanLoad<Shape>& row : rows)
        if (row.span == span) row.load.add_terms(st, t);
}

// The terms of one case on one span, its loads in the order of the walk over the load tables:
// point loads, moments, uniform loads (G: with the self weight of the span once), trapezoids.
void span_terms(const Context& cx, LoadCase c, int span, SpanTerms& t) {
    const BeamProblem& p = cx.p;
    const CaseLoads& loads = p.case_loads(c);
    const SpanStations& st = cx.geometry[uz(span)].st;
    t.clear(st.count);
    add_rows_on_span(loads.point, span, st, t);
    add_rows_on_span(loads.moment, span, st, t);
    if (c == LoadCase::G) {
        const float own = p.self_weight[uz(span)];
        const auto rows = loads.uniform.size();
        // With a row on every span the self weight joins each row; with fewer rows every span
        // first takes its self weight on its own.
        if (rows < static_cast<std::size_t>(cx.spans) && p.self_weight_included) UniformLoad{own}.add_terms(st, t);
        for (const auto& row : loads.uniform) {
            if (row.span != span) continue;
            const bool joined = rows >= static_cast<std::size_t>(cx.spans) && p.self_weight_included;
            UniformLoad{joined ? row.load.q + own : row.load.q}.add_terms(st, t);
        }
    } else {
        add_rows_on_span(loads.uniform, span, st, t);
    }
    add_rows_on_span(loads.trapezoid, span, st, t);
}

void case_terms(const Context& cx, LoadCase c, CaseTerms& terms) {
    for (int s = 1; s <= cx.spans; ++s) {
        span_terms(cx, c, s, terms.span[uz(s)]);
        const SpanGeometry& g = cx.geometry[uz(s)];
        for (int k = 1; k <= g.st.count; ++k)
            terms.fixed_deflection[uz(s)][uz(k)] = terms.span[uz(s)].ei_deflection[uz(k)] / g.ei;
    }
    for (const auto& row : cx.p.case_loads(c).moment) {
        if (row.span < 1 || row.span > cx.spans) continue;
        switch (row.load.acts(cx.p.span_length[uz(row.span)])) {
            case MomentLoad::Acts::OnStartNode: terms.nodal.push_back({row.span, 2 * row.span, row.load.c}); break;
            case MomentLoad::Acts::OnEndNode: terms.nodal.push_back({row.span, 2 * row.span + 2, row.load.c}); break;
            case MomentLoad::Acts::InSpan: break;
        }
    }
}

bool loads_span(std::string_view spans, int s) { return spans.find(static_cast<char>('0' + s)) != std::string_view::npos; }

// ---- one load case through the solver ---------------------------------------------------------

float add_f(float a, double b) { return static_cast<float>(static_cast<double>(a) + b); }

// The terms of a span under a case with its loads on the given spans (digits).
struct SpanLoading {
    const SpanTerms& fixed;
    const Arr<double, kMaxStations>& fixed_w;  // m, downward
};
SpanLoading span_loading(const Context& cx, LoadCase c, std::string_view loaded, int e) {
    if (!loads_span(loaded, e)) return {cx.unloaded, cx.no_deflection};
    return {cx.terms[at(c)].span[uz(e)], cx.terms[at(c)].fixed_deflection[uz(e)]};
}

// The nodal loads of the case: its moments at the nodes (G in the order of its moment rows, a
// variable case span by span) and the fixed-end forces of every span with reversed sign (V0,
// -M0, -VL, ML in the freedom directions are the fixed-end reactions).
void Build_load_vector(const Context& cx, LoadCase c, std::string_view loaded, Arr<double, kMaxBand>& lv) {
    const BeamStiffness& k = cx.k;
    lv = {};
    const std::vector<NodalMoment>& nodal = cx.terms[at(c)].nodal;
    if (c == LoadCase::G) {
        for (const NodalMoment& n : nodal) lv[uz(n.equation)] -= n.c;
    } else {
        for (char digit : loaded)
            for (const NodalMoment& n : nodal)
                if (n.span == digit - '0') lv[uz(n.equation)] -= n.c;
    }
    for (int e = 1; e <= cx.spans; ++e) {
        const SpanTerms& f = span_loading(cx, c, loaded, e).fixed;
        const int s = k.element_start_node[uz(e)], t = k.element_end_node[uz(e)];
        lv[uz(2 * s - 1)] -= f.shear[1];
        lv[uz(2 * s)] += f.moment[1];
        lv[uz(2 * t - 1)] += f.shear[2];
        lv[uz(2 * t)] -= f.moment[2];
    }
}

// Reactions: the end forces plus the fixed-end forces, at the supported end nodes of span e.
void Add_support_reactions(const Context& cx, int e, const std::array<float, 4>& f, const SpanTerms& fixed,
                           CaseResults& r) {
    const BeamStiffness& k = cx.k;
    const int s = k.element_start_node[uz(e)], t = k.element_end_node[uz(e)];
    const Restraints& rs = k.restraints;
    for (int w = 1; w <= rs.support_count; ++w) {
        const auto wi = uz(w);
        if (rs.support_node[wi] == s) {
            r.reaction_force[wi] = add_f(r.reaction_force[wi], double(f[0]) + fixed.shear[1]);
            r.reaction_moment[wi] = add_f(r.reaction_moment[wi], double(f[1]) - fixed.moment[1]);
        }
        if (rs.support_node[wi] == t) {
            r.reaction_force[wi] = add_f(r.reaction_force[wi], double(f[2]) - fixed.shear[2]);
            r.reaction_moment[wi] = add_f(r.reaction_moment[wi], double(f[3]) + fixed.moment[2]);
        }
    }
}

// Shear and moment of span e: those of the end displacements in the station convention
// (sagging positive) plus the fixed-beam terms. Without span loads the shear is constant and
// the moment linear between the ends.
void Span_forces_at_stations(const Context& cx, int e, const std::array<float, 4>& f, const SpanTerms& fixed,
                             CaseResults& r) {
    const SpanGeometry& g = cx.geometry[uz(e)];
    const auto es = uz(e);
    const float e1 = f[0], e2 = -f[1], e3 = -f[2], e4 = f[3];
    r.end_shear[es][1] = e1;
    r.end_moment[es][1] = e2;
    r.end_shear[es][2] = e3;
    r.end_moment[es][2] = e4;
    r.shear[es][1] = fixed.shear[1] + e1;
    r.moment[es][1] = fixed.moment[1] + e2;
    r.shear[es][2] = fixed.shear[2] + e3;
    r.moment[es][2] = fixed.moment[2] + e4;
    const int n = g.st.count;
    const double* x = g.st.xd.data();
    float* end_v = r.end_shear[es].data();
    float* end_m = r.end_moment[es].data();
    float* v = r.shear[es].data();
    float* m = r.moment[es].data();
    const double rise = static_cast<double>(e4) - e2;
    for (int i = 3; i <= n; ++i) end_v[i] = e1;
    for (int i = 3; i <= n; ++i) end_m[i] = static_cast<float>(e2 + rise * x[i] / g.l);
    for (int i = 3; i <= n; ++i) v[i] = fixed.shear[uz(i)] + e1;
    for (int i = 3; i <= n; ++i) m[i] = fixed.moment[uz(i)] + end_m[i];
}

// Deflection of span e (mm, upward): the end displacements interpolated, less the fixed-beam
// deflection; a free end deflects as its node.
void Span_deflection_at_stations(const Context& cx, int e, const Arr<double, kMaxStations>& fixed_w,
                                 CaseResults& r) {
    const BeamStiffness& k = cx.k;
    const SpanGeometry& g = cx.geometry[uz(e)];
    const auto es = uz(e);
    const int s = k.element_start_node[es], t = k.element_end_node[es];
    const double d1 = r.displacement[uz(2 * s - 1)], t1 = r.displacement[uz(2 * s)];
    const double d2 = r.displacement[uz(2 * t - 1)], t2 = r.displacement[uz(2 * t)];
    if (e == 1 && cx.p.supports[1] == Support::Free) r.deflection[1][1] = d1 * 1000.0;
    if (e == cx.spans && cx.p.supports[uz(cx.spans + 1)] == Support::Free) r.deflection[es][2] = d2 * 1000.0;
    const int n = g.st.count;
    const double rise = d2 - d1;
    const double *rr = g.r.data(), *cubic = g.cubic.data(), *h1 = g.rotation1.data(), *h2 = g.rotation2.data();
    double* work = r.deflection_work[es].data();
    double* w = r.deflection[es].data();
    for (int i = 3; i <= n; ++i) work[i] = d1 + rise * rr[i] * rr[i] * cubic[i] + h1[i] * t1 + h2[i] * t2;
    for (int i = 3; i <= n; ++i) w[i] = (work[i] - fixed_w[uz(i)]) * 1000.0;
}

void Analyse_span_results(const Context& cx, int e, const SpanLoading& loading, CaseResults& r) {
    const std::array<float, 4> f = Element_end_forces(cx.k, e, r.displacement);
    Add_support_reactions(cx, e, f, loading.fixed, r);
    Span_forces_at_stations(cx, e, f, loading.fixed, r);
    Span_deflection_at_stations(cx, e, loading.fixed_w, r);
}

// Solves load case c with its loads on the given spans (digits, in the order they are applied;
// the other spans unloaded) by one substitution with the factor, and analyses every span.
void Solve_load_case(const Context& cx, LoadCase c, std::string_view loaded, CaseResults& r) {
    const BeamStiffness& k = cx.k;
    auto& lv = r.load_vector;
    Build_load_vector(cx, c, loaded, lv);
    const Restraints& rs = k.restraints;
    for (int j = 1; j <= rs.restraint_total; ++j)
        lv[uz(2 * rs.restraint_list[1][uz(j)] + rs.restraint_list[2][uz(j)] - 2)] = 0.0;
    Solve_band_system(k.equation_count, k.band_width, k.band_factor, lv);
    for (int i = 1; i <= k.equation_count; ++i) r.displacement[uz(i)] = lv[uz(i)];
    r.reaction_force = {};
    r.reaction_moment = {};
    for (int e = 1; e <= cx.spans; ++e) Analyse_span_results(cx, e, span_loading(cx, c, loaded, e), r);
}

// ---- combinations and envelopes --------------------------------------------------------------

// The factored case: set by G ("first"), added by Q1 and Q2; products in double precision, every
// sum stored in single precision. The combined moment is hogging positive.
float combined(bool first, float current, double factor, double value) {
    const double term = factor * value;
    return static_cast<float>(first ? term : static_cast<double>(current) + term);
}

// comb := from + f x the case on span s (from is comb itself or a combination to start from).
void Combine_span_results(const Context& cx, int s, const Combination& from, const CaseResults& r, CaseFactors f,
                          bool first, Combination& comb) {
    const double sls = f.sls, uls = f.uls;
    const auto si = uz(s);
    const int n = cx.count(s);
    const double* w = r.deflection[si].data();
    const float* v = r.shear[si].data();
    const float* m = r.moment[si].data();
    const float *w0 = from.deflection[si].data(), *v0 = from.shear[si].data(), *m0 = from.moment[si].data();
    float *wc = comb.deflection[si].data(), *vc = comb.shear[si].data(), *mc = comb.moment[si].data();
    for (int k = 1; k <= n; ++k) wc[k] = combined(first, w0[k], sls, w[k]);
    for (int k = 1; k <= n; ++k) vc[k] = combined(first, v0[k], uls, v[k]);
    for (int k = 1; k <= n; ++k) mc[k] = combined(first, m0[k], uls, -static_cast<double>(m[k]));
}

// The reactions are added by every case, G included, onto a cleared combination.
void Combine_reactions(const Context& cx, const Combination& from, const CaseResults& r, CaseFactors f,
                       Combination& comb) {
    for (int w = 1; w <= cx.k.restraints.support_count; ++w) {
        const auto wi = uz(w);
        comb.reaction_force[wi] = combined(false, from.reaction_force[wi], f.uls, r.reaction_force[wi]);
        comb.reaction_moment[wi] = combined(false, from.reaction_moment[wi], f.uls, r.reaction_moment[wi]);
    }
}

void combine(const Context& cx, const Combination& from, const CaseResults& r, CaseFactors f, bool first,
             Combination& comb) {
    for (int s = 1; s <= cx.spans; ++s) Combine_span_results(cx, s, from, r, f, first, comb);
    Combine_reactions(cx, from, r, f, comb);
}
void combine(const Context& cx, const CaseResults& r, CaseFactors f, bool first, Combination& comb) {
    combine(cx, comb, r, f, first, comb);
}

// A positive value raises the max entry, any other value may deepen the min entry; an exact 0
// changes nothing. Max entries start at 0 and never turn negative, min entries never positive,
// so the rule is a running maximum and minimum (a value that is not a number changes neither).
void grow(float v, float& max_entry, float& min_entry) {
    max_entry = max_entry < v ? v : max_entry;
    min_entry = v < min_entry ? v : min_entry;
}

// One combination only: positive values to the max entry (from 0 on when zero_is_max), the
// others to the min entry.
void split(float v, float& max_entry, float& min_entry, bool zero_is_max) {
    if (v > 0.0f || (zero_is_max && v == 0.0f))
        max_entry = v;
    else
        min_entry = v;
}

void grow_envelopes(const Context& cx, const Combination& c, Envelopes& env) {
    auto stations = [](int n, const float* v, float* mx, float* mn) {
        for (int k = 1; k <= n; ++k) grow(v[k], mx[k], mn[k]);
    };
    for (int s = 1; s <= cx.spans; ++s) {
        const auto si = uz(s);
        stations(cx.count(s), c.deflection[si].data(), env.deflection_max[si].data(), env.deflection_min[si].data());
        stations(cx.count(s), c.shear[si].data(), env.shear_max[si].data(), env.shear_min[si].data());
        stations(cx.count(s), c.moment[si].data(), env.moment_max[si].data(), env.moment_min[si].data());
    }
    for (int w = 1; w <= cx.k.restraints.support_count; ++w) {
        grow(c.reaction_force[uz(w)], env.reaction_force_max[uz(w)], env.reaction_force_min[uz(w)]);
        grow(c.reaction_moment[uz(w)], env.reaction_moment_max[uz(w)], env.reaction_moment_min[uz(w)]);
    }
}

// The moment counts a value of exactly 0 to the max side, the other quantities to the min side.
void split_envelopes(const Context& cx, const Combination& c, Envelopes& env) {
    for (int s = 1; s <= cx.spans; ++s) {
        const auto si = uz(s);
        for (int k = 1; k <= cx.count(s); ++k) {
            const auto ki = uz(k);
            split(c.deflection[si][ki], env.deflection_max[si][ki], env.deflection_min[si][ki], false);
            split(c.shear[si][ki], env.shear_max[si][ki], env.shear_min[si][ki], false);
            split(c.moment[si][ki], env.moment_max[si][ki], env.moment_min[si][ki], true);
        }
    }
    for (int w = 1; w <= cx.k.restraints.support_count; ++w) {
        split(c.reaction_force[uz(w)], env.reaction_force_max[uz(w)], env.reaction_force_min[uz(w)], false);
        split(c.reaction_moment[uz(w)], env.reaction_moment_max[uz(w)], env.reaction_moment_min[uz(w)], false);
    }
}

// The fixed-end terms of the last case, on the spans it loaded, for the results.
void keep_fixed_terms(const Context& cx, LoadCase c, std::string_view loaded, CaseResults& r) {
    for (int s = 1; s <= cx.spans; ++s) {
        if (!loads_span(loaded, s)) continue;
        const SpanTerms& t = cx.terms[at(c)].span[uz(s)];
        const auto si = uz(s);
        for (int i = 1; i <= std::max(cx.count(s), 2); ++i) {
            r.fixed_shear[si][uz(i)] = t.shear[uz(i)];
            r.fixed_moment[si][uz(i)] = t.moment[uz(i)];
            r.fixed_deflection[si][uz(i)] = t.ei_deflection[uz(i)];
        }
    }
}

// Type 1: G, Q1 and Q2 on every span, one combination split by sign.
void Run_all_loads_once(const Context& cx, AnalysisResults& out) {
    const std::string_view all = kAllSpans.substr(0, uz(cx.spans));
    Combination comb;
    for (LoadCase c : {LoadCase::G, LoadCase::Q1, LoadCase::Q2}) {
        Solve_load_case(cx, c, all, out.last_case);
        combine(cx, out.last_case, cx.p.factors[at(c)], c == LoadCase::G, comb);
    }
    keep_fixed_terms(cx, LoadCase::Q2, all, out.last_case);
    split_envelopes(cx, comb, out.envelopes);
    out.pattern_count = 1;
    out.patterns.push_back(comb);
}

// Type 2: G and Q2 are the same in every pattern, so are the combinations G and G + Q2; each
// pattern adds its own Q1 to G + Q2.
void Run_load_patterns(const Context& cx, AnalysisResults& out) {
    const std::string_view all = kAllSpans.substr(0, uz(cx.spans));
    const auto patterns = Load_patterns(cx.spans);
    out.pattern_count = static_cast<std::int16_t>(patterns.size());
    out.patterns.resize(patterns.size());
    CaseResults& r = out.last_case;
    Combination& base = out.patterns[0];
    Solve_load_case(cx, LoadCase::G, all, r);
    combine(cx, r, cx.p.factors[at(LoadCase::G)], true, base);
    grow_envelopes(cx, base, out.envelopes);
    Solve_load_case(cx, LoadCase::Q2, all, r);
    combine(cx, r, cx.p.factors[at(LoadCase::Q2)], false, base);
    grow_envelopes(cx, base, out.envelopes);
    for (std::size_t p = 1; p < patterns.size(); ++p) {
        Solve_load_case(cx, LoadCase::Q1, patterns[p], r);
        Combination& comb = out.patterns[p];
        combine(cx, base, r, cx.p.factors[at(LoadCase::Q1)], false, comb);
        grow_envelopes(cx, comb, out.envelopes);
    }
    keep_fixed_terms(cx, LoadCase::Q1, patterns.back(), r);
}

// The station geometry and the load terms of every case.
void prepare(Context& cx) {
    const BeamProblem& p = cx.p;
    for (int s = 1; s <= cx.spans; ++s) {
        SpanGeometry& g = cx.geometry[uz(s)];
        g.st = Span_stations(p.span_length[uz(s)], p.station_count[uz(s)], p.station_x[uz(s)]);
        g.l = p.span_length[uz(s)];
        g.ei = p.e_modulus * p.inertia[uz(s)];
        const double l = g.l;
        for (int i = 3; i <= g.st.count; ++i) {
            const double x = g.st.xd[uz(i)];
            g.r[uz(i)] = x / l;
            g.cubic[uz(i)] = 3.0 - 2.0 * g.r[uz(i)];
            g.rotation1[uz(i)] = x * x * x / (l * l) - 2.0 * x * x / l + x;
            g.rotation2[uz(i)] = x * x * x / (l * l) - x * x / l;
        }
    }
    for (LoadCase c : kCases) case_terms(cx, c, cx.terms[at(c)]);
}

// The stiffness into the results and, for a beam that can be solved, run(workspace, results).
// The results start as fresh ones, in the memory they already hold.
template <class Run>
void analyse(const BeamProblem& p, AnalysisResults& out, Run run) {
    out.solved = false;
    out.stiffness = Assemble_and_factorise(p.span_count, p.span_length, p.e_modulus, p.inertia, p.supports);
    out.pattern_count = 0;
    out.patterns.clear();
    out.envelopes = {};
    out.last_case = {};
    out.g_distributed_load = false;
    if (!out.stiffness.factorised) return;
    out.solved = true;
    out.g_distributed_load = !p.case_loads(LoadCase::G).uniform.empty() || p.self_weight_included;
    Context cx(p, out.stiffness);
    prepare(cx);
    run(cx, out);
}

template <class Run>
AnalysisResults analyse(const BeamProblem& p, Run run) {
    AnalysisResults out;
    analyse(p, out, run);
    return out;
}

void Run_beam(const BeamProblem& p, const Context& cx, AnalysisResults& out) {
    if (p.combination == CombinationType::LoadPatterns && cx.spans >= 2)
        Run_load_patterns(cx, out);
    else
        Run_all_loads_once(cx, out);
}

}  // namespace

AnalysisResults Analyse_beam(const BeamProblem& p) {
    return analyse(p, [&](const Context& cx, AnalysisResults& out) { Run_beam(p, cx, out); });
}

void Analyse_beam(const BeamProblem& p, AnalysisResults& out) {
    analyse(p, out, [&](const Context& cx, AnalysisResults& results) { Run_beam(p, cx, results); });
}

AnalysisResults Analyse_load_case(const BeamProblem& p, LoadCase c) {
    return analyse(p, [&](const Context& cx, AnalysisResults& out) {
        const std::string_view all = kAllSpans.substr(0, uz(cx.spans));
        Solve_load_case(cx, c, all, out.last_case);
        keep_fixed_terms(cx, c, all, out.last_case);
    });
}

CaseFactorSet Case_factors(const AnnexFactorSlots& slots, CombinationEquation equation) {
    CaseFactorSet f{};
    for (std::size_t c = 0; c < f.size(); ++c)
        f[c] = {slots.sls[c], equation == CombinationEquation::Eq610a ? slots.uls_610a[c] : slots.uls_610b[c]};
    return f;
}

CaseFactorSet Case_factors(const UserFactorSets& sets, CombinationEquation equation) {
    const bool a = equation == CombinationEquation::Eq610a;
    CaseFactorSet f{};
    for (std::size_t c = 0; c < f.size(); ++c) f[c] = {a ? sets.sls_a[c] : sets.sls_b[c], a ? sets.uls_a[c] : sets.uls_b[c]};
    return f;
}

}  // namespace tovran
