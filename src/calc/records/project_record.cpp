/*
 * Turns a project, meaning the beam, its loads and its design choices, into a record of
 * kProjectRecordLength bytes and back. Fields names every field once in file order, and Writer and
 * Reader give its calls a direction, so encoding and reading share one layout. Read_project_record
 * refuses a short file and reads the record. It then refuses variable texts that overrun and codes
 * it does not know, and runs Check_record for ranges and finite numbers. Only a record that passes
 * has its unused elements zeroed by clear_unused and is returned. Project_record_from_model fills
 * a record from the model for Encode_project_record.
 */
#include "calc/records/project_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/format.h"
#include "platform/record_file.h"
#include "platform/utf8.h"

namespace tovran {

namespace {

// Widths of the fixed texts and the reserved gaps of the record, in bytes.
constexpr std::size_t kProjectTextWidth = 60;
// Indexes 0..10 of each of these arrays are stored, 44 bytes an array. Index 0 and indexes past
// the spans or supports in use hold nothing the program takes.
constexpr std::size_t kSpanArray = 11;  // the floats of span_length, bearing_length, kc90, ltb_*
// Gaps of the layout, skipped in both directions; changing a width moves every later field of the
// file.
constexpr std::size_t kReserved1 = 22, kReserved2 = 352, kReserved3 = 48, kReserved4 = 96, kReserved5 = 4,
                      kReservedText3 = 6, kReserved6 = 2, kReserved7 = 26;
// The four variable texts together: the 8 characters that still fit before the record's end.
constexpr std::size_t kVariableTextRoom = 8;

// ---- One list of the fields, for writing and for reading ---------------------------------
//
// `Fields` walks the record in file order; the writer and the reader below give the same calls
// their direction, so the layout is written down once.

class Writer {
public:
    Writer() : w_(kProjectRecordLength) {}
    void i16(std::int16_t v) { w_.i16(v); }
    void f32(float v) { w_.f32(v); }
    void text(const std::string& v, std::size_t width) { w_.text(v, width); }
    // Only to_text is used when writing. The parser and the name are taken so that Fields can make
    // the same call on a Writer and a Reader.
    template <class Code>
    void code(Code c, std::size_t width, const char* (*to_text)(Code), Code (*)(std::string_view), const char*) {
        w_.text(to_text(c), width);
    }
    // Supports are written as texts of variable length rather than in a fixed width, and the two
    // reserved texts are written empty.
    void support(Support s, const char*) { w_.var_text(Support_text(s)); }
    void reserved_text() { w_.var_text(""); }
    void skip(std::size_t n) { w_.skip(n); }
    // A span number of G or Q1 as a float, of Q2 as an integer.
    void span_number(float v, bool as_integer) {
        // A Q2 span number takes 2 bytes instead of 4; the cast stores 2.0 as the integer 2.
        if (as_integer)
            w_.i16(static_cast<std::int16_t>(v));
        else
            w_.f32(v);
    }
    const platform::RecordWriter& out() const { return w_; }

private:
    platform::RecordWriter w_;
};

// Reads the fields into a record. Without stopping, it notes the first code it does not know and
// counts the characters of the variable texts; Read_project_record looks at both after Fields has
// run.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : r_(bytes) {}
    void i16(std::int16_t& v) { v = r_.i16(); }
    void f32(float& v) { v = r_.f32(); }
    void text(std::string& v, std::size_t width) { v = r_.text(width); }
    // A text outside the code's list parses to Unknown and is refused, naming the field and
    // quoting the text as utf8_escaped renders it.
    template <class Code>
    void code(Code& c, std::size_t width, const char* (*)(Code), Code (*from_text)(std::string_view),
              const char* what) {
        const std::string t = r_.text(width);
        c = from_text(t);
        if (c == Code::Unknown)
            refuse(std::string(what) + " \"" + utf8_escaped(t) + "\" is not one this program knows.");
    }
    void support(Support& s, const char* what) {
        const std::size_t before = r_.position();
        const std::string t = r_.var_text();
        // Counts only characters: each variable text moves the position 2 bytes more than it has
        // characters, so a text of 3 characters moves it by 5 and adds 3.
        text_chars_ += r_.position() - before - 2;
        s = Support_from_text(t);
        // After an overrun the text is refused by the overrun check of Read_project_record
        // instead, so that message is the one reported.
        if (s == Support::Unknown && !r_.overrun())
            refuse(std::string(what) + " \"" + utf8_escaped(t) + "\" is not one this program knows.");
    }
    void reserved_text() {
        const std::size_t before = r_.position();
        r_.var_text();
        text_chars_ += r_.position() - before - 2;
    }
    void skip(std::size_t n) { r_.skip(n); }
    // A Q2 span is read as int16 and widened to float, so the record keeps every span number as a
    // float whatever its case.
    void span_number(float& v, bool as_integer) { v = as_integer ? static_cast<float>(r_.i16()) : r_.f32(); }

    // Either the reader's own overrun or a position past kProjectRecordLength counts as running
    // past the record.
    bool overrun() const { return r_.overrun() || r_.position() > kProjectRecordLength; }
    std::size_t text_chars() const { return text_chars_; }
    const std::string& refusal() const { return refusal_; }

private:
    // Keeps the first refusal only, so the message names the earliest unknown code in file order.
    void refuse(const std::string& why) {
        if (refusal_.empty()) refusal_ = why;
    }
    platform::RecordReader r_;
    std::size_t text_chars_ = 0;
    std::string refusal_;
};

// The elements 0..N-1 of an array field of `count` numbers: the ones the record holds beyond
// the array are written as zero and passed over when read.
template <class Io, class Array>
void floats(Io& io, Array& a, std::size_t count) {
    // For an array of 7 elements with count 11, elements 0..6 are read or written and 4 × 4 = 16
    // bytes are skipped, keeping the later fields in their place.
    for (std::size_t i = 0; i < count; ++i) {
        if (i < a.size())
            io.f32(a[i]);
        else
            io.skip(4);
    }
}

template <class Io, class Array>
void spans(Io& io, Array& a, std::size_t count, bool as_integer) {
    // A span column skips 2 bytes per element when stored as integers and 4 when stored as floats.
    for (std::size_t i = 0; i < count; ++i) {
        if (i < a.size())
            io.span_number(a[i], as_integer);
        else
            io.skip(as_integer ? 2 : 4);
    }
}

// One load case. G and Q1 store 11 floats per column; Q2 stores its span numbers as integers
// and sizes its uniform and moment columns to the table (6 and 7 elements).
template <class Io, class Case>
void load_case_fields(Io& io, Case& c, bool q2) {
    // A G or Q1 case thus takes 580 bytes: 90 uniform, 222 trapezoidal, 134 point and 134 moment,
    // each count included. Q2 takes 422, since its spans are 2 bytes each and its uniform and
    // moment columns are shorter.
    const std::size_t uniform = q2 ? 6 : 11, moment = q2 ? 7 : 11, other = 11;
    spans(io, c.uniform_span, uniform, q2);
    floats(io, c.uniform_q, uniform);
    io.i16(c.uniform_count);
    spans(io, c.trapezoid_span, other, q2);
    floats(io, c.trapezoid_q1, other);
    floats(io, c.trapezoid_q2, other);
    floats(io, c.trapezoid_x1, other);
    floats(io, c.trapezoid_x2, other);
    io.i16(c.trapezoid_count);
    spans(io, c.point_span, other, q2);
    floats(io, c.point_p, other);
    floats(io, c.point_x, other);
    io.i16(c.point_count);
    spans(io, c.moment_span, moment, q2);
    floats(io, c.moment_m, moment);
    floats(io, c.moment_x, moment);
    io.i16(c.moment_count);
}

// The order of these calls is the file layout. Writer and Reader both run it, so a field added,
// removed or moved here changes both together, and files written before no longer read at the same
// places.
template <class Io, class Record>
void Fields(Io& io, Record& r) {
    // Header, geometry and national choice.
    io.text(r.project_name, kProjectTextWidth);
    io.text(r.beam_id, kProjectTextWidth);
    // Codes are stored as texts of fixed width; the Reader refuses one it does not know, using the
    // name given here.
    io.code(r.ui_language, kLanguageWidth, Language_text, Language_from_text, "The language");
    io.i16(r.span_count);
    floats(io, r.span_length, kSpanArray);
    // The two support codes and the two reserved texts are the only variable texts; together their
    // characters must fit in the 8 of kVariableTextRoom.
    io.support(r.start_support_code, "The support code of the first node");
    io.support(r.end_support_code, "The support code of the last node");
    io.skip(kReserved1);
    io.skip(kReserved2);
    io.code(r.annex_code, kAnnexWidth, Annex_text, Annex_from_text, "The national choice");
    io.i16(r.combination_type);
    io.code(r.combination_equation, kCombinationEquationWidth, Combination_equation_text,
            Combination_equation_from_text, "The combination expression");
    // These ten int16 fields are stored in this order, which differs from the order of the
    // defaults record.
    for (auto* v : {&r.psi0_q1_index, &r.psi0_q2_index, &r.psi2_q1_sls_index, &r.psi0_q2_sls_index,
                    &r.psi2_q2_sls_index, &r.reliability_class_nor, &r.safety_class_swe, &r.reliability_class_fin,
                    &r.reliability_class_den, &r.self_weight_included})
        io.i16(*v);
    io.skip(kReserved3);
    auto& f = r.factors;
    // The nine design load factors come first, then the twelve user load factors, all as 4-byte
    // floats.
    for (auto* v : {&f.g_factor_sls, &f.g_factor_610a, &f.g_factor_610b, &f.q1_factor_sls, &f.q1_factor_610a,
                    &f.q1_factor_610b, &f.q2_factor_sls, &f.q2_factor_610a, &f.q2_factor_610b,
                    &r.user_g_factor_sls_a, &r.user_g_factor_sls_b, &r.user_g_factor_uls_a, &r.user_g_factor_uls_b,
                    &r.user_q1_factor_sls_a, &r.user_q1_factor_sls_b, &r.user_q1_factor_uls_a,
                    &r.user_q1_factor_uls_b, &r.user_q2_factor_sls_a, &r.user_q2_factor_sls_b,
                    &r.user_q2_factor_uls_a, &r.user_q2_factor_uls_b})
        io.f32(*v);
    // Loads of G, Q1 and Q2.
    load_case_fields(io, r.loads[kCaseG], false);
    load_case_fields(io, r.loads[kCaseQ1], false);
    // Only Q2 is stored with integer span numbers and shorter uniform and moment columns.
    load_case_fields(io, r.loads[kCaseQ2], true);
    // Reserved texts and the design part.
    io.reserved_text();
    io.reserved_text();
    io.skip(kReserved4);
    // The kind of timber is a coded text like the others; an unknown one refuses the file.
    io.code(r.beam_type, kBeamTypeWidth, Beam_type_text, Beam_type_from_text, "The kind of timber");
    io.skip(kReserved5);
    io.i16(r.sawn_class_index);
    io.i16(r.glulam_class_index);
    io.i16(r.standard_section);
    io.f32(r.section_b);
    io.f32(r.section_h);
    io.f32(r.section_d);
    for (auto* v : {&r.sawn_section_index, &r.glulam_section_index, &r.kerto_section_index, &r.kbeam_section_index,
                    &r.ranti_section_index})
        io.i16(*v);
    io.skip(kReservedText3);
    io.i16(r.load_duration_class);
    io.i16(r.service_class);
    io.f32(r.ksys);
    io.f32(r.gamma_m_user);
    io.f32(r.kcr_user);
    io.code(r.section_shape, kSectionShapeWidth, Section_shape_text, Section_shape_from_text, "The section shape");
    // Bearing lengths and kc90 belong to supports, the two buckling arrays to spans; clear_unused
    // treats them accordingly.
    floats(io, r.bearing_length, kSpanArray);
    floats(io, r.kc90, kSpanArray);
    floats(io, r.ltb_brace_spacing, kSpanArray);
    floats(io, r.ltb_lef_factor, kSpanArray);
    io.skip(kReserved6);
    io.f32(r.ltb_load_at_tension_edge);
    io.i16(r.ltb_check_off);
    io.skip(kReserved7);
}

// ---- The checks of a record read ---------------------------------------------------------

class Checker {
public:
    const std::string& refusal() const { return why_; }

    // Keeps the first refusal. Later checks still run, but their messages are dropped, so the
    // order of calls in Check_record decides which fault is reported.
    void refuse(const std::string& why) {
        if (why_.empty()) why_ = why;
    }
    // Both bounds belong to the range: within(3, 1, 3, ...) passes, while within(0, 1, 5, ...)
    // gives "... is 0; it must lie between 1 and 5.".
    void within(int v, int low, int high, const std::string& what) {
        if (v < low || v > high)
            refuse(what + " is " + std::to_string(v) + "; it must lie between " + std::to_string(low) + " and " +
                   std::to_string(high) + ".");
    }
    // A flag may hold only -1 or 0; any other value is refused.
    void flag_value(int v, const std::string& what) {
        if (v != -1 && v != 0) refuse(what + " is " + std::to_string(v) + "; it must be -1 or 0.");
    }
    void finite(float v, const std::string& what) {
        if (!std::isfinite(v)) refuse(what + " is not a finite number.");
    }
    // A list position: from 0 to the list's size - 1.
    void position(int v, int size, const std::string& what) { within(v, 0, size - 1, what); }

private:
    std::string why_;
};

// numbered("kc90 of support", 3) gives "kc90 of support 3".
std::string numbered(const std::string& what, std::size_t i) { return what + " " + std::to_string(i); }

// Why a load's span number of the file is not one the program can hold. A whole number that names
// no span of the beam (0, a negative one, or one beyond the span count) is held: it breaks a rule
// of the load tables, which the opened project tells and shows for the repair, as it does when
// typed. A number with a fraction or beyond the range of the program's span numbers is written as
// a reader would write it (1.5, or 1,5 under a decimal comma, 1e+09); a value that is no number
// at all (NaN, an infinity) is not written out.
std::string unheld_span(float v) {
    if (!std::isfinite(v)) return " stands on an invalid span number.";
    return " stands on span " + platform::Format_general(static_cast<double>(v), 6) +
           ", which is no span number this program can hold.";
}

// Whether a span number of the file is one a span cell can show as it is: a whole number within
// the range of the program's span numbers.
bool span_held(float v) {
    // 3.0, 0 and -2.0 pass. 2.5 fails because nearbyint gives another value, and 40000 fails
    // because it lies past 32767. A NaN or an infinity fails isfinite first.
    return std::isfinite(v) && v == std::nearbyint(v) &&
           v >= static_cast<float>(std::numeric_limits<std::int16_t>::min()) &&
           v <= static_cast<float>(std::numeric_limits<std::int16_t>::max());
}

// Looks at rows 1..count of each of the four tables of one case; element 0 of every column is not
// a row.
void check_load_case(Checker& c, const RecordLoadCase& lc, const char* name) {
    struct Table {
        const char* what;
        std::int16_t count;
        int rows;
        const float* span;
        std::vector<const float*> values;
    };
    const Table tables[] = {
        {"uniform", lc.uniform_count, 5, lc.uniform_span.data(), {lc.uniform_q.data()}},
        {"trapezoidal",
         lc.trapezoid_count,
         10,
         lc.trapezoid_span.data(),
         {lc.trapezoid_q1.data(), lc.trapezoid_q2.data(), lc.trapezoid_x1.data(), lc.trapezoid_x2.data()}},
        {"point", lc.point_count, 10, lc.point_span.data(), {lc.point_p.data(), lc.point_x.data()}},
        {"moment", lc.moment_count, 6, lc.moment_span.data(), {lc.moment_m.data(), lc.moment_x.data()}},
    };
    for (const Table& t : tables) {
        const std::string table = std::string("The number of ") + t.what + " loads of " + name;
        // A count runs from 0, an empty table, up to the table's rows: 5 uniform, 10 trapezoidal,
        // 10 point, 6 moment.
        c.within(t.count, 0, t.rows, table);
        // With a count out of range, the case is left at once: its rows are not looked at, and
        // neither are its later tables.
        if (t.count < 0 || t.count > t.rows) return;
        for (std::size_t row = 1; row <= static_cast<std::size_t>(t.count); ++row) {
            const std::string what = std::string("The ") + t.what + " load " + std::to_string(row) + " of " + name;
            const float s = t.span[row];
            // Each row can add a refusal for its span and for each value column that is not
            // finite; only the first refusal of the whole record is kept.
            if (!span_held(s)) c.refuse(what + unheld_span(s));
            for (const float* column : t.values) c.finite(column[row], what);
        }
    }
}

// Checks run in this order: span count, span lengths, analysis settings, the loads of G, Q1 and
// Q2, then the design part. The first broken rule is the one returned.
std::string Check_record(const ProjectRecord& r, const RecordListSizes& lists) {
    Checker c;
    c.within(r.span_count, 1, 5, "The number of spans");
    // Stops at once on a bad span count, because the loop below indexes by it; a count of 9 would
    // reach past the five spans.
    if (!c.refusal().empty()) return c.refusal();
    // A length must be finite and above 0; a NaN fails too, since isfinite is false for it.
    for (std::size_t s = 1; s <= static_cast<std::size_t>(r.span_count); ++s)
        if (!(std::isfinite(r.span_length[s]) && r.span_length[s] > 0))
            c.refuse("The length of span " + std::to_string(s) + " is not a number greater than 0.");
    c.within(r.combination_type, 1, 2, "The combination type");
    c.within(r.psi0_q1_index, 0, 8, "The psi0 position of Q1");
    c.within(r.psi0_q2_index, 0, 8, "The psi0 position of Q2");
    c.within(r.psi2_q1_sls_index, 0, 10, "The serviceability psi2 position of Q1");
    c.within(r.psi0_q2_sls_index, 0, 8, "The serviceability psi0 position of Q2");
    c.within(r.psi2_q2_sls_index, 0, 10, "The serviceability psi2 position of Q2");
    c.within(r.reliability_class_nor, 1, 2, "The Norwegian reliability class");
    c.within(r.safety_class_swe, 1, 3, "The Swedish safety class");
    c.within(r.reliability_class_fin, 1, 3, "The Finnish reliability class");
    c.within(r.reliability_class_den, 1, 3, "The Danish reliability class");
    c.flag_value(r.self_weight_included, "The self-weight flag");
    const auto& f = r.factors;
    for (float v : {f.g_factor_sls, f.g_factor_610a, f.g_factor_610b, f.q1_factor_sls, f.q1_factor_610a,
                    f.q1_factor_610b, f.q2_factor_sls, f.q2_factor_610a, f.q2_factor_610b})
        c.finite(v, "A design load factor");
    for (float v : {r.user_g_factor_sls_a, r.user_g_factor_sls_b, r.user_g_factor_uls_a, r.user_g_factor_uls_b,
                    r.user_q1_factor_sls_a, r.user_q1_factor_sls_b, r.user_q1_factor_uls_a, r.user_q1_factor_uls_b,
                    r.user_q2_factor_sls_a, r.user_q2_factor_sls_b, r.user_q2_factor_uls_a, r.user_q2_factor_uls_b})
        c.finite(v, "A user-defined load factor");
    const char* case_names[] = {"G", "Q1", "Q2"};
    for (int k = 0; k < 3; ++k) check_load_case(c, r.loads[static_cast<std::size_t>(k)], case_names[k]);

    // List sizes come from the caller, so a position is checked against this program's lists: a
    // list of 12 classes admits 0..11.
    c.position(r.sawn_class_index, lists.sawn_classes, "The sawn-timber strength class position");
    c.position(r.glulam_class_index, lists.glulam_classes, "The glulam strength class position");
    c.flag_value(r.standard_section, "The standard-section flag");
    c.finite(r.section_b, "The width b");
    c.finite(r.section_h, "The depth h");
    c.finite(r.section_d, "The diameter d");
    c.position(r.sawn_section_index, lists.sawn_sections, "The sawn-timber section position");
    c.position(r.glulam_section_index, lists.glulam_sections, "The glulam section position");
    c.position(r.kerto_section_index, lists.kerto_sections, "The LVL section position");
    c.position(r.kbeam_section_index, lists.kbeam_sections, "The K-beam section position");
    c.position(r.ranti_section_index, lists.ranti_sections, "The I-joist section position");
    c.within(r.load_duration_class, 1, 5, "The load-duration class");
    c.within(r.service_class, 1, 3, "The service class");
    c.finite(r.ksys, "ksys");
    c.finite(r.gamma_m_user, "The user's material factor");
    c.finite(r.kcr_user, "The user's kcr");
    // Supports 1..6 are checked whatever the span count, the same six that clear_unused keeps.
    for (std::size_t n = 1; n <= 6; ++n) {
        c.finite(r.bearing_length[n], numbered("The bearing length of support", n));
        c.finite(r.kc90[n], numbered("kc90 of support", n));
    }
    c.flag_value(r.ltb_check_off, "The lateral-buckling flag");
    // Spacing, lef/l and the load level are checked only when lateral buckling is on (flag 0);
    // otherwise clear_unused zeroes them without their being looked at.
    if (r.ltb_check_off == 0) {
        for (std::size_t s = 1; s <= static_cast<std::size_t>(r.span_count); ++s) {
            c.finite(r.ltb_brace_spacing[s], numbered("The spacing of the lateral supports of span", s));
            c.finite(r.ltb_lef_factor[s], numbered("lef/l of span", s));
        }
        const float edge = r.ltb_load_at_tension_edge;
        // The level must be finite and no larger in size than the int16 maximum, 32767.
        if (!(std::isfinite(edge) && std::fabs(edge) <= std::numeric_limits<std::int16_t>::max()))
            c.refuse("The level of the load for lateral buckling is not a small whole number.");
    }
    return c.refusal();
}

// Element 0 of every array, and the elements beyond the rows, spans and supports in use, hold
// nothing the program takes: a record read keeps them zero, as the writer writes them.
template <class Array>
void clear_from(Array& a, std::size_t first) {
    // With first 4, as for three spans, element 0 and elements 4 onward are zeroed while 1..3 keep
    // their values. A first of 0 clears the whole array.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (i == 0 || i >= first) a[i] = 0;
}

void clear_unused(ProjectRecord& r) {
    // One more than the span count, since element 0 is not a span.
    const auto spans = static_cast<std::size_t>(r.span_count) + 1;
    clear_from(r.span_length, spans);
    for (RecordLoadCase& c : r.loads) {
        // Rows 1..count stay; a count of 0 keeps none.
        const auto rows = [](std::int16_t count) { return static_cast<std::size_t>(count) + 1; };
        for (auto* a : {&c.uniform_span, &c.uniform_q}) clear_from(*a, rows(c.uniform_count));
        for (auto* a : {&c.trapezoid_span, &c.trapezoid_q1, &c.trapezoid_q2, &c.trapezoid_x1, &c.trapezoid_x2})
            clear_from(*a, rows(c.trapezoid_count));
        for (auto* a : {&c.point_span, &c.point_p, &c.point_x}) clear_from(*a, rows(c.point_count));
        for (auto* a : {&c.moment_span, &c.moment_m, &c.moment_x}) clear_from(*a, rows(c.moment_count));
    }
    // Supports 1..6 stay.
    clear_from(r.bearing_length, 7);
    clear_from(r.kc90, 7);
    const bool buckling = r.ltb_check_off == 0;
    clear_from(r.ltb_brace_spacing, buckling ? spans : 0);
    clear_from(r.ltb_lef_factor, buckling ? spans : 0);
    // With buckling off, the buckling arrays and the load level are all zero.
    if (!buckling) r.ltb_load_at_tension_edge = 0;
}

}  // namespace

// Writes the fields in the order of Fields; the record is not checked here.
std::vector<std::uint8_t> Encode_project_record(const ProjectRecord& r) {
    Writer w;
    Fields(w, r);
    return w.out().bytes();
}

ProjectReading Read_project_record(std::span<const std::uint8_t> file_bytes, const RecordListSizes& lists) {
    ProjectReading out;
    // A short file is refused before any field is read; in a longer one, the bytes beyond the
    // record are passed over.
    if (file_bytes.size() < kProjectRecordLength) {
        out.refusal = "The file holds " + std::to_string(file_bytes.size()) + " bytes; a project needs " +
                      std::to_string(kProjectRecordLength) + ".";
        return out;
    }
    const std::vector<std::uint8_t> bytes(file_bytes.begin(), file_bytes.begin() + kProjectRecordLength);
    ProjectRecord r;
    Reader reader(bytes);
    Fields(reader, r);
    // Checked before the code refusals: fields read past the end mean nothing, so the overrun is
    // the message.
    if (reader.overrun() || reader.text_chars() > kVariableTextRoom) {
        out.refusal = "The texts of variable length run past the end of the record.";
        return out;
    }
    if (!reader.refusal().empty()) {
        out.refusal = reader.refusal();
        return out;
    }
    // Range checks only run on a record whose layout and codes read well.
    out.refusal = Check_record(r, lists);
    if (!out.refusal.empty()) return out;
    // Zeroing comes after the checks, so every record returned has zeros in element 0 and outside
    // its rows, spans and supports.
    clear_unused(r);
    out.record = std::move(r);
    return out;
}

namespace {

// Rows 1..count of a table of the model, into the record's columns (span column first).
template <class... Pairs>
void copy_rows(std::int16_t count, std::size_t rows, const Pairs&... columns) {
    // A negative count copies nothing, and a count past rows is cut to rows: a count of 12 for a
    // 10-row table copies rows 1..10. Each column is a pair of model and record columns, and the
    // fold assigns element i of each, converted to float.
    const auto n = count < 0 ? std::size_t{0} : std::min<std::size_t>(static_cast<std::size_t>(count), rows);
    for (std::size_t i = 1; i <= n; ++i) ((( *columns.second)[i] = static_cast<float>((*columns.first)[i])), ...);
}

// Pairs a model column with its record column for copy_rows.
template <class From, class To>
std::pair<const From*, To*> column(const From& from, To& to) {
    return {&from, &to};
}

}  // namespace

// Fills a record from the model; members it does not set keep the values of a new ProjectRecord.
ProjectRecord Project_record_from_model(const Model& m) {
    ProjectRecord r;
    r.project_name = m.project_name.str();
    r.beam_id = m.beam_id.str();
    r.ui_language = m.ui_language;
    r.span_count = m.span_count;
    // Lengths past span_count are written as 0.
    for (std::size_t s = 1; s <= 5; ++s)
        r.span_length[s] = s <= static_cast<std::size_t>(m.span_count) ? m.span_length[s] : 0;
    r.start_support_code = m.start_support_code;
    r.end_support_code = m.end_support_code;
    r.annex_code = m.annex_code;
    r.combination_type = m.combination_type;
    r.combination_equation = m.combination_equation;
    r.self_weight_included = m.self_weight_included;
    // Analysis_part_fields hands over pairs of matching members of the model and the record, and
    // each pair is copied.
    Analysis_part_fields([&](auto model_field, auto record_field) { r.*record_field = m.*model_field; });
    Design_factor_fields([&](float LoadFactors::*p) { r.factors.*p = m.*p; });
    // The loads as the load windows were last read.
    for (std::size_t k = 0; k < 3; ++k) {
        const LoadCaseArrays& a = m.load_case[k];
        RecordLoadCase& c = r.loads[k];
        // The count is copied as it stands, while copy_rows limits the rows it copies, so a count
        // out of range reaches the file and is refused by Check_record when the file is read.
        c.uniform_count = a.uniform_count;
        copy_rows(a.uniform_count, 5, column(a.uniform_span, c.uniform_span), column(a.uniform_q, c.uniform_q));
        c.trapezoid_count = a.trapezoid_count;
        copy_rows(a.trapezoid_count, 10, column(a.trapezoid_span, c.trapezoid_span),
                  column(a.trapezoid_q1, c.trapezoid_q1), column(a.trapezoid_q2, c.trapezoid_q2),
                  column(a.trapezoid_x1, c.trapezoid_x1), column(a.trapezoid_x2, c.trapezoid_x2));
        c.point_count = a.point_count;
        copy_rows(a.point_count, 10, column(a.point_span, c.point_span), column(a.point_p, c.point_p),
                  column(a.point_x, c.point_x));
        c.moment_count = a.moment_count;
        copy_rows(a.moment_count, 6, column(a.moment_span, c.moment_span), column(a.moment_m, c.moment_m),
                  column(a.moment_x, c.moment_x));
    }

    r.beam_type = m.beam_type;
    r.standard_section = m.standard_section;
    r.load_duration_class = m.load_duration_class;
    r.service_class = m.service_class;
    r.section_shape = m.section_shape;
    Design_part_fields([&](auto model_field, auto record_field) { r.*record_field = m.*model_field; });
    // Every support 1..6 is copied, as Check_record and clear_unused expect.
    for (std::size_t n = 1; n <= 6; ++n) {
        r.bearing_length[n] = m.bearing_length[n];
        r.kc90[n] = m.kc90[n];
    }
    r.ltb_check_off = m.ltb_check_off;
    // Buckling data is copied only when the check is not switched off, and the load level is
    // converted to float for the record.
    if (m.ltb_check_off != kTrue) {
        for (std::size_t s = 1; s <= static_cast<std::size_t>(m.span_count) && s <= 5; ++s) {
            r.ltb_brace_spacing[s] = m.ltb_brace_spacing[s];
            r.ltb_lef_factor[s] = m.ltb_lef_factor[s];
        }
        r.ltb_load_at_tension_edge = static_cast<float>(m.ltb_load_at_tension_edge);
    }
    return r;
}

}  // namespace tovran
