// The project record as bytes: files written out by hand at the layout's offsets are read into
// the record and written back byte for byte; a damaged or foreign record is refused with its
// reason; and the reader holds under thousands of seeded mutations of a valid record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "calc/records/project_record.h"
#include "files/project_fixture.h"

namespace {

using tovran::BeamType;
using tovran::ProjectRecord;
using tovran::RecordListSizes;
using tovran::testing_support::Project_fixture;
using tovran::testing_support::RecordBytes;

// The program's lists: 6 sawn and 8 glulam grades; 27, 40, 60, 6 and 10 standard sections.
const RecordListSizes kLists{6, 8, 27, 40, 60, 6, 10};

ProjectRecord read_ok(const std::vector<std::uint8_t>& bytes) {
    auto reading = tovran::Read_project_record(bytes, kLists);
    EXPECT_TRUE(reading.record) << reading.refusal;
    return reading.record ? *reading.record : ProjectRecord{};
}

TEST(ProjectRecord, AFileWrittenByHandReadsIntoItsFields) {
    const ProjectRecord r = read_ok(Project_fixture(true).bytes());
    EXPECT_EQ(r.project_name, "Footbridge A" + std::string(48, ' '));
    EXPECT_EQ(r.beam_id, "B-12 \xC3\x86\xC3\x98\xC3\x85" + std::string(52, ' '));  // UTF-8 in memory
    EXPECT_EQ(r.ui_language, tovran::Language::English);
    EXPECT_EQ(r.span_count, 2);
    EXPECT_EQ(r.span_length[1], 4.5f);
    EXPECT_EQ(r.span_length[2], 3.25f);
    EXPECT_EQ(r.start_support_code, tovran::Support::Fixed);
    EXPECT_EQ(r.end_support_code, tovran::Support::Free);
    EXPECT_EQ(r.annex_code, tovran::Annex::User);
    EXPECT_EQ(r.combination_type, 2);
    EXPECT_EQ(r.combination_equation, tovran::CombinationEquation::Eq610b);
    EXPECT_EQ(r.psi0_q1_index, 5);
    EXPECT_EQ(r.psi2_q2_sls_index, 2);
    EXPECT_EQ(r.reliability_class_nor, 1);
    EXPECT_EQ(r.safety_class_swe, 2);
    EXPECT_EQ(r.reliability_class_fin, 3);
    EXPECT_EQ(r.reliability_class_den, 1);
    EXPECT_EQ(r.self_weight_included, -1);
    EXPECT_EQ(r.factors.q1_factor_610a, 1.05f);
    EXPECT_EQ(r.factors.q1_factor_610b, 1.5f);
    EXPECT_EQ(r.user_q2_factor_uls_b, 1.1f);
    const auto& g = r.loads[tovran::kCaseG];
    EXPECT_EQ(g.uniform_count, 1);
    EXPECT_EQ(g.uniform_span[1], 2.0f);
    EXPECT_EQ(g.trapezoid_x2[1], 2.5f);
    EXPECT_EQ(g.moment_x[1], 1.5f);
    const auto& q2 = r.loads[tovran::kCaseQ2];
    EXPECT_EQ(q2.uniform_span[1], 2.0f);  // stored as the integer 2
    EXPECT_EQ(q2.moment_m[1], -2.0f);
    EXPECT_EQ(r.beam_type, BeamType::Glulam);
    EXPECT_EQ(r.glulam_class_index, 5);
    EXPECT_EQ(r.standard_section, 0);
    EXPECT_EQ(r.section_h, 405.0f);
    EXPECT_EQ(r.kerto_section_index, 7);
    EXPECT_EQ(r.load_duration_class, 2);
    EXPECT_EQ(r.kcr_user, 0.67f);
    EXPECT_EQ(r.section_shape, tovran::SectionShape::Rectangle);
    EXPECT_EQ(r.bearing_length[2], 120.0f);
    EXPECT_EQ(r.kc90[2], 1.5f);
    EXPECT_EQ(r.ltb_brace_spacing[2], 3.25f);
    EXPECT_EQ(r.ltb_lef_factor[2], 0.8f);
    EXPECT_EQ(r.ltb_load_at_tension_edge, 1.0f);
    EXPECT_EQ(r.ltb_check_off, 0);
}

TEST(ProjectRecord, ARecordReadIsWrittenBackByteForByte) {
    for (bool buckling : {true, false}) {
        SCOPED_TRACE(buckling ? "buckling check on" : "buckling check off");
        const RecordBytes fixture = Project_fixture(buckling);
        const std::vector<std::uint8_t> written = tovran::Encode_project_record(read_ok(fixture.bytes()));
        ASSERT_EQ(written.size(), 2676u);
        EXPECT_EQ(written, fixture.bytes());
    }
}

// The layout's own examples, written by the program's writer from a record in memory.
TEST(ProjectRecord, TheWriterPutsTheFieldsWhereTheLayoutSays) {
    ProjectRecord r = read_ok(Project_fixture(false).bytes());
    r.beam_type = BeamType::Lvl;
    r.start_support_code = tovran::Support::Fixed;
    r.end_support_code = tovran::Support::Free;
    const auto b = tovran::Encode_project_record(r);
    ASSERT_EQ(b.size(), 2676u);
    EXPECT_EQ(std::string(b.begin() + 2392, b.begin() + 2402), "kerto     ");
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 169, b.begin() + 175),
              (std::vector<std::uint8_t>{1, 0, 'I', 1, 0, 'F'}));
    for (std::size_t off = 137; off < 169; ++off) EXPECT_EQ(b[off], 0) << off;  // span_length 3..10
    for (std::size_t off = 2548; off < 2642; ++off) EXPECT_EQ(b[off], 0) << off;  // buckling off
    EXPECT_EQ(b[2642], 0xFF);
    EXPECT_EQ(b[2643], 0xFF);
    for (std::size_t off = 2670; off < 2676; ++off) EXPECT_EQ(b[off], 0) << off;  // filler
}

// A record whose reserved texts are not empty moves the later fields by their length; it is
// read as long as the four texts hold at most 8 characters.
TEST(ProjectRecord, VariableTextsMoveTheFieldsAfterThem) {
    const RecordBytes fixture = Project_fixture(true);
    std::vector<std::uint8_t> moved(fixture.bytes().begin(), fixture.bytes().begin() + 2292);
    for (char c : {'\3', '\0', 'a', 'b', 'c', '\3', '\0', 'x', 'y', 'z'}) moved.push_back(static_cast<std::uint8_t>(c));
    moved.insert(moved.end(), fixture.bytes().begin() + 2296, fixture.bytes().begin() + 2670);
    ASSERT_EQ(moved.size(), 2676u);  // 2 + 6 characters: the filler is used up
    const ProjectRecord r = read_ok(moved);
    EXPECT_EQ(r.kc90[2], 1.5f);
    EXPECT_EQ(r.ltb_check_off, 0);
    EXPECT_EQ(tovran::Encode_project_record(r), fixture.bytes());

    // One character more does not fit.
    moved.insert(moved.begin() + 2297, 'q');
    moved[2292] = 4;
    moved.resize(2676);
    auto refused = tovran::Read_project_record(moved, kLists);
    EXPECT_FALSE(refused.record);
    EXPECT_EQ(refused.refusal, "The texts of variable length run past the end of the record.");
}

struct Damage {
    const char* name;
    void (*apply)(RecordBytes&);
    const char* reason;  // the start of the refusal
};

void truncate_to(RecordBytes& r, std::size_t n) { r.bytes().resize(n); }

const Damage kDamages[] = {
    {"short file", [](RecordBytes& r) { truncate_to(r, 2675); }, "The file holds 2675 bytes; a project needs 2676."},
    {"empty file", [](RecordBytes& r) { truncate_to(r, 0); }, "The file holds 0 bytes"},
    {"support text overruns", [](RecordBytes& r) { r.i16(169, 2000); }, "The texts of variable length run past"},
    {"negative text length", [](RecordBytes& r) { r.i16(2292, -1); }, "The texts of variable length run past"},
    {"unknown support", [](RecordBytes& r) { r.text(171, "X"); }, "The support code of the first node \"X\""},
    {"empty support", [](RecordBytes& r) {
         auto& b = r.bytes();
         b[169] = 0;
         b.erase(b.begin() + 171);
         b.push_back(0);
     }, "The support code of the first node \"\""},
    {"unknown language", [](RecordBytes& r) { r.text(120, "Ger"); }, "The language \"Ger\""},
    // The text of a code is quoted with its control characters as escapes, never as they are.
    {"control characters in the language", [](RecordBytes& r) { r.text(120, std::string("\0\x01\x7F", 3)); },
     "The language \"\\x00\\x01\\x7F\" is not one this program knows."},
    {"a line break in the expression", [](RecordBytes& r) { r.text(554, "61\n\t"); },
     "The combination expression \"61\\x0A\\x09\" is not one this program knows."},
    {"a control character as support", [](RecordBytes& r) { r.text(174, "\x1B"); },
     "The support code of the last node \"\\x1B\" is not one this program knows."},
    {"unknown national choice", [](RecordBytes& r) { r.text(549, "Xyz"); }, "The national choice \"Xyz\""},
    {"unknown expression", [](RecordBytes& r) { r.text(554, "610c"); }, "The combination expression"},
    {"unknown timber", [](RecordBytes& r) { r.text(2392, "oak       "); }, "The kind of timber \"oak       \""},
    {"unknown shape", [](RecordBytes& r) { r.text(2456, "Oval"); }, "The section shape"},
    {"no span", [](RecordBytes& r) { r.i16(123, 0); }, "The number of spans is 0; it must lie between 1 and 5."},
    {"six spans", [](RecordBytes& r) { r.i16(123, 6); }, "The number of spans is 6"},
    {"span length 0", [](RecordBytes& r) { r.f32(133, 0.0f); }, "The length of span 2 is not a number greater than 0."},
    {"span length NaN", [](RecordBytes& r) { r.f32(129, std::numeric_limits<float>::quiet_NaN()); },
     "The length of span 1"},
    {"combination type 3", [](RecordBytes& r) { r.i16(552, 3); }, "The combination type is 3"},
    {"psi0 position 9", [](RecordBytes& r) { r.i16(558, 9); }, "The psi0 position of Q1 is 9"},
    {"psi2 position 11", [](RecordBytes& r) { r.i16(566, 11); }, "The serviceability psi2 position of Q2 is 11"},
    {"Norwegian class 3", [](RecordBytes& r) { r.i16(568, 3); }, "The Norwegian reliability class is 3"},
    {"Swedish class 0", [](RecordBytes& r) { r.i16(570, 0); }, "The Swedish safety class is 0"},
    {"self-weight flag 1", [](RecordBytes& r) { r.i16(576, 1); }, "The self-weight flag is 1; it must be -1 or 0."},
    {"infinite factor", [](RecordBytes& r) { r.f32(630, std::numeric_limits<float>::infinity()); },
     "A design load factor is not a finite number."},
    {"NaN user factor", [](RecordBytes& r) { r.f32(706, std::numeric_limits<float>::quiet_NaN()); },
     "A user-defined load factor"},
    {"six uniform loads", [](RecordBytes& r) { r.i16(798, 6); }, "The number of uniform loads of G is 6"},
    {"negative count", [](RecordBytes& r) { r.i16(2218, -1); }, "The number of point loads of Q2 is -1"},
    // A span number a span cell cannot show as it is: with a fraction, or beyond the whole numbers
    // the program holds (-32768 to 32767).
    {"span number 1.5", [](RecordBytes& r) { r.f32(1294, 1.5f); },
     "The uniform load 1 of Q1 stands on span 1.5, which is no span number this program can hold."},
    {"span number 32768", [](RecordBytes& r) { r.f32(1026, 32768.0f); },
     "The point load 1 of G stands on span 32768, which is no span number this program can hold."},
    {"span number -32769", [](RecordBytes& r) { r.f32(804, -32769.0f); },
     "The trapezoidal load 1 of G stands on span -32769, which is no span number this program can hold."},
    {"span number 1e9", [](RecordBytes& r) { r.f32(1160, 1e9f); },
     "The moment load 1 of G stands on span 1e+09, which is no span number this program can hold."},
    {"NaN span number", [](RecordBytes& r) { r.f32(1026, std::numeric_limits<float>::quiet_NaN()); },
     "The point load 1 of G stands on an invalid span number."},
    {"infinite span number", [](RecordBytes& r) { r.f32(1026, std::numeric_limits<float>::infinity()); },
     "The point load 1 of G stands on an invalid span number."},
    {"negative infinite span number", [](RecordBytes& r) { r.f32(1294, -std::numeric_limits<float>::infinity()); },
     "The uniform load 1 of Q1 stands on an invalid span number."},
    {"NaN load", [](RecordBytes& r) { r.f32(1070, std::numeric_limits<float>::quiet_NaN()); },
     "The point load 1 of G is not a finite number."},
    {"glulam class 8", [](RecordBytes& r) { r.i16(2408, 8); }, "The glulam strength class position is 8"},
    {"section position -1", [](RecordBytes& r) { r.i16(2426, -1); }, "The glulam section position is -1"},
    {"LVL position 60", [](RecordBytes& r) { r.i16(2428, 60); }, "The LVL section position is 60"},
    {"standard flag 2", [](RecordBytes& r) { r.i16(2410, 2); }, "The standard-section flag is 2"},
    {"load duration 6", [](RecordBytes& r) { r.i16(2440, 6); }, "The load-duration class is 6"},
    {"service class 0", [](RecordBytes& r) { r.i16(2442, 0); }, "The service class is 0"},
    {"NaN ksys", [](RecordBytes& r) { r.f32(2444, std::numeric_limits<float>::quiet_NaN()); }, "ksys is not"},
    {"infinite diameter", [](RecordBytes& r) { r.f32(2420, -std::numeric_limits<float>::infinity()); },
     "The diameter d is not"},
    {"NaN kc90 of an unused support", [](RecordBytes& r) { r.f32(2528, std::numeric_limits<float>::quiet_NaN()); },
     "kc90 of support 6 is not"},
    {"buckling flag 5", [](RecordBytes& r) { r.i16(2642, 5); }, "The lateral-buckling flag is 5"},
    {"NaN lef", [](RecordBytes& r) { r.f32(2600, std::numeric_limits<float>::quiet_NaN()); }, "lef/l of span 2"},
    {"huge load level", [](RecordBytes& r) { r.f32(2638, 1e9f); }, "The level of the load for lateral buckling"},
};

// A load on a span the beam lacks, on span 0 or on a negative span is a record the program holds:
// the number stands in its span cell as written, and the load tables' rules tell it when the
// project is opened. The whole numbers at the ends of the range are held too.
TEST(ProjectRecord, ALoadOnASpanTheBeamLacksIsRead) {
    using R = ProjectRecord;
    const struct {
        const char* name;
        std::size_t offset;
        bool integer;  // Q2 keeps its span numbers as integers
        float span;
        float (*read)(const R&);
    } cases[] = {
        {"G point load on span 3 of 2", 1026, false, 3.0f, [](const R& r) { return r.loads[0].point_span[1]; }},
        {"G uniform load on span 0", 714, false, 0.0f, [](const R& r) { return r.loads[0].uniform_span[1]; }},
        {"Q1 uniform load 2 on span 5", 1298, false, 5.0f, [](const R& r) { return r.loads[1].uniform_span[2]; }},
        {"Q1 point load on span -4", 1606, false, -4.0f, [](const R& r) { return r.loads[1].point_span[1]; }},
        {"G trapezoid on span 32767", 804, false, 32767.0f, [](const R& r) { return r.loads[0].trapezoid_span[1]; }},
        {"G moment on span -32768", 1160, false, -32768.0f, [](const R& r) { return r.loads[0].moment_span[1]; }},
        {"Q2 uniform load on span 0", 1872, true, 0.0f, [](const R& r) { return r.loads[2].uniform_span[1]; }},
        {"Q2 moment on span 7", 2222, true, 7.0f, [](const R& r) { return r.loads[2].moment_span[1]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordBytes bytes = Project_fixture(true);
        if (c.integer)
            bytes.i16(c.offset, static_cast<std::int16_t>(c.span));
        else
            bytes.f32(c.offset, c.span);
        const ProjectRecord r = read_ok(bytes.bytes());
        EXPECT_EQ(c.read(r), c.span);
        // Written back, byte for byte.
        EXPECT_EQ(tovran::Encode_project_record(r), bytes.bytes());
    }
}

// A refusal that writes out a value that is no number at all ("span -nan", "span inf").
bool names_a_non_finite_number(const std::string& text) {
    static const std::regex non_finite(R"((^|[^A-Za-z])[-+]?(nan|inf|infinity)([^A-Za-z]|$))", std::regex::icase);
    return std::regex_search(text, non_finite);
}

TEST(ProjectRecord, ADamagedOrForeignRecordIsRefusedWithItsReason) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        RecordBytes r = Project_fixture(true);
        d.apply(r);
        const auto reading = tovran::Read_project_record(r.bytes(), kLists);
        EXPECT_FALSE(reading.record);
        EXPECT_EQ(reading.refusal.rfind(d.reason, 0), 0u) << reading.refusal;
        EXPECT_FALSE(names_a_non_finite_number(reading.refusal)) << reading.refusal;
    }
}

// NaN and both infinities written by hand into every float the reader checks, one at a time:
// each is refused, and the reason never writes the value out. The check of the check: the
// pattern does find such texts and passes words that merely contain the letters.
TEST(ProjectRecord, NoRefusalWritesOutAValueThatIsNoNumber) {
    ASSERT_TRUE(names_a_non_finite_number("The point load 1 of G stands on span -nan, which"));
    ASSERT_TRUE(names_a_non_finite_number("stands on span inf"));
    ASSERT_TRUE(names_a_non_finite_number("span NaN."));
    ASSERT_FALSE(names_a_non_finite_number("The Finnish reliability class is not a finite number; information"));
    // The float fields of the fixture that a reader takes: the span lengths of its two spans,
    // the factors, the rows in use of the G and Q1 loads (span numbers included) and the design part.
    std::vector<std::size_t> offsets = {129, 133};
    for (std::size_t at = 626; at < 710; at += 4) offsets.push_back(at);
    for (std::size_t at : {714u, 758u, 1026u, 1070u, 1114u, 1294u, 1338u}) offsets.push_back(at);
    for (std::size_t at : {2412u, 2416u, 2420u, 2444u, 2448u, 2452u, 2464u, 2508u}) offsets.push_back(at);
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (std::size_t at : offsets) {
        for (float v : values) {
            SCOPED_TRACE("offset " + std::to_string(at) + ", value " + std::to_string(v));
            RecordBytes r = Project_fixture(true);
            r.f32(at, v);
            const auto reading = tovran::Read_project_record(r.bytes(), kLists);
            EXPECT_FALSE(reading.record);
            EXPECT_FALSE(reading.refusal.empty());
            EXPECT_FALSE(names_a_non_finite_number(reading.refusal)) << reading.refusal;
        }
    }
}

// Values outside the rows in use, in element 0 and in the filler are not read.
TEST(ProjectRecord, BytesThatHoldNoFieldInUseAreNotRead) {
    RecordBytes r = Project_fixture(true);
    r.f32(125, std::numeric_limits<float>::quiet_NaN());  // span_length element 0
    r.f32(137, -1.0f);                                   // span_length element 3
    r.f32(762, std::numeric_limits<float>::infinity());  // G uniform q row 2 (count 1)
    r.fill(2670, 2676, 0xEE);                            // filler
    r.fill(175, 549, 0x55);                              // reserved bytes
    const ProjectRecord read = read_ok(r.bytes());
    EXPECT_EQ(tovran::Encode_project_record(read), Project_fixture(true).bytes());
}

// Seeded mutations of a valid record: bytes flipped or overwritten, the file cut short, lengths
// and counts changed. Under the sanitizers any read out of bounds or undefined arithmetic stops
// the test; every record read must be one that is written and read again unchanged, and every
// refusal must say why.
TEST(ProjectRecord, TheReaderHoldsUnderSeededMutations) {
    std::mt19937 rng(20261214);
    const std::vector<std::uint8_t> valid = Project_fixture(true).bytes();
    // The offsets of the lengths of the variable texts and of the load counts.
    const std::size_t lengths[] = {169, 172, 2292, 2294};
    const std::size_t counts[] = {123, 798, 1020, 1154, 1288, 1378, 1600, 1734, 1868, 1906, 2106, 2218, 2290};
    int read = 0, refused = 0;
    for (int i = 0; i < 20000; ++i) {
        std::vector<std::uint8_t> b = valid;
        const int kind = static_cast<int>(rng() % 5);
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % b.size();
            switch (kind) {
                case 0: b[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8)); break;
                case 1: b[at] = static_cast<std::uint8_t>(rng()); break;
                case 2: b.resize(rng() % (b.size() + 1)); break;
                case 3: {
                    const std::size_t off = lengths[rng() % 4];
                    const std::int16_t v = static_cast<std::int16_t>(static_cast<int>(rng() % 20) - 4);
                    std::memcpy(b.data() + off, &v, 2);
                    break;
                }
                default: {
                    const std::size_t off = counts[rng() % 13];
                    const std::int16_t v = static_cast<std::int16_t>(static_cast<int>(rng() % 16) - 3);
                    std::memcpy(b.data() + off, &v, 2);
                    break;
                }
            }
            if (b.empty()) break;
        }
        const auto reading = tovran::Read_project_record(b, kLists);
        if (!reading.record) {
            ASSERT_FALSE(reading.refusal.empty()) << "mutation " << i;
            ASSERT_FALSE(names_a_non_finite_number(reading.refusal)) << "mutation " << i << ": " << reading.refusal;
            ++refused;
            continue;
        }
        ++read;
        const auto written = tovran::Encode_project_record(*reading.record);
        ASSERT_EQ(written.size(), 2676u);
        const auto again = tovran::Read_project_record(written, kLists);
        ASSERT_TRUE(again.record) << "mutation " << i << ": " << again.refusal;
        ASSERT_EQ(tovran::Encode_project_record(*again.record), written) << "mutation " << i;
    }
    // Both outcomes occur often enough for the test to mean something.
    EXPECT_GT(read, 2000);
    EXPECT_GT(refused, 2000);
}

}  // namespace
