// Scratch result files written byte by byte as laid out, never stopping the run; and the
// solver's refusal of unstable or degenerate beams.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "beam_fixture.h"
#include "model/model.h"
#include "support/deadline.h"

namespace tovran::test {
namespace {

using testing_support::Deadline;

class ScratchFiles : public BeamTest {
public:
    ScratchFolder folder;
    void loaded_beam(std::vector<float> lengths) {
        beam(lengths, std::string(lengths.size() + 1, 'R'));
        for (int s = 1; s <= p.span_count; ++s) {
            uniform(kCaseG, s, 2.0f);
            uniform(kCaseQ1, s, 5.0f);
        }
    }
};

TEST_F(ScratchFiles, GeometryAndResultRecordLayout) {
    loaded_beam({6.0f, 6.0f});
    point(kCaseG, 1, 3.0f, 1.234f);
    run(2);
    const auto geo = read_bytes("Geometri");
    ASSERT_EQ(geo.size(), 9398u);
    EXPECT_EQ(i16_at(geo, 0), 2);
    EXPECT_EQ(i16_at(geo, 2), 4);
    EXPECT_EQ(f32_at(geo, 4 + 4 * 1), 6.0f);
    EXPECT_EQ(f32_at(geo, 4 + 4 * 2), 6.0f);
    EXPECT_EQ(i16_at(geo, 48 + 2 * 1), 53);
    EXPECT_EQ(i16_at(geo, 48 + 2 * 2), 51);
    EXPECT_EQ(f32_at(geo, 70 + 4 * (1 + 11 * 1)), 0.0f);
    EXPECT_EQ(f32_at(geo, 70 + 4 * (1 + 11 * 2)), 6.0f);
    EXPECT_EQ(f32_at(geo, 70 + 4 * (2 + 11 * 2)), 6.0f);
    EXPECT_EQ(f32_at(geo, 70 + 4 * (3 + 11 * 2)), 0.0f);  // no span 3

    // Record 3: G on both spans, Q1 on span 1 (factored 1.1475 x 2 and 1.5 x 5, plus the point
    // load). The first reaction by statics of two equal spans: w1 L/2 + MB/L.
    const auto res = read_bytes("Resultater");
    ASSERT_EQ(res.size(), 4 * 28040u);
    const std::size_t rec3 = 2 * 28040;
    const double w1 = 1.1475 * 2 + 1.5 * 5, w2 = 1.1475 * 2, l = 6.0, pl = 1.1475 * 3, a = 1.234, b = l - a;
    // Point load in span 1: its share of the support moment from the three-moment equation.
    const double mb = -(w1 + w2) * l * l / 16 - pl * a * b * (l + a) / (4 * l * l);
    const double ra = w1 * l / 2 + pl * b / l + mb / l;
    EXPECT_TRUE(Near(f32_at(res, rec3 + 27984 + 4 * 1), ra, 1e-5));
    EXPECT_EQ(f32_at(res, rec3 + 27984 + 4 * 0), 0.0f);
    EXPECT_EQ(f32_at(res, rec3 + 27984 + 4 * 4), 0.0f);
    // Moment over the inner support, hogging positive: row 2 of span 1.
    EXPECT_TRUE(Near(f32_at(res, rec3 + 9328 + 4 * (1 + 11 * 2)), -mb, 1e-5));
    EXPECT_EQ(f32_at(res, rec3 + 4 * (1 + 11 * 60)), 0.0f);  // beyond the rows of span 1
}

TEST_F(ScratchFiles, LaterRecordsOutliveAShorterRun) {
    loaded_beam({3.0f, 3.0f, 3.0f, 3.0f, 3.0f});
    run(2);
    const auto five = read_bytes("Resultater");
    ASSERT_EQ(five.size(), 17 * 28040u);
    loaded_beam({6.0f, 6.0f});
    run(2);
    const auto two = read_bytes("Resultater");
    ASSERT_EQ(two.size(), five.size());
    EXPECT_TRUE(std::equal(five.begin() + 4 * 28040, five.end(), two.begin() + 4 * 28040));
    EXPECT_FALSE(std::equal(five.begin(), five.begin() + 28040, two.begin()));
    const auto geo = read_bytes("Geometri");
    EXPECT_EQ(i16_at(geo, 0), 2);
    EXPECT_EQ(i16_at(geo, 48 + 2 * 5), 51);  // span 5 of the earlier run kept
}

// The files are written behind the recalculation, and results handed over while earlier ones
// still wait take their place; the files come out byte for byte as if every run had been
// written in turn (the later records of a longer earlier run included), whichever way the
// writer's timing falls.
TEST_F(ScratchFiles, ResultsHandedOverQuicklyEndAsIfWrittenInTurn) {
    struct Run {
        std::vector<float> lengths;
        int type;
    };
    const std::vector<Run> runs = {{{3.0f, 3.0f, 3.0f, 3.0f, 3.0f}, 2}, {{6.0f, 6.0f}, 2}, {{4.0f, 5.0f, 4.0f}, 1}};
    std::vector<AnalysisResults> results;
    std::vector<BeamProblem> problems;
    for (const Run& run : runs) {
        loaded_beam(run.lengths);
        p.combination = run.type == 2 ? CombinationType::LoadPatterns : CombinationType::Single;
        stations();
        problems.push_back(p);
        results.push_back(Analyse_beam(p));
    }
    // One at a time, each in the files before the next.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Write_scratch_files(problems[i], results[i]);
        Flush_scratch_files();
    }
    const auto one_by_one_res = read_bytes("Resultater"), one_by_one_geo = read_bytes("Geometri");
    std::filesystem::remove("Resultater");
    std::filesystem::remove("Geometri");
    // Handed over back to back, without waiting: the writer merges whatever it finds waiting.
    for (int round = 0; round < 20; ++round) {
        std::filesystem::remove("Resultater");
        std::filesystem::remove("Geometri");
        for (std::size_t i = 0; i < runs.size(); ++i) Write_scratch_files(problems[i], results[i]);
        ASSERT_EQ(read_bytes("Resultater"), one_by_one_res) << "round " << round;
        ASSERT_EQ(read_bytes("Geometri"), one_by_one_geo) << "round " << round;
    }
    ASSERT_EQ(one_by_one_res.size(), 17 * kResultsRecordLength);
    // The last run was of type 1 on three spans: record 1 is its one combination.
    EXPECT_EQ(i16_at(one_by_one_geo, 0), 3);
    EXPECT_EQ(i16_at(one_by_one_geo, 2), 1);
}

// The files go into the folder that was current when the results were handed over, even when
// the program has moved to another folder before they are written.
TEST_F(ScratchFiles, WrittenIntoTheFolderOfTheRecalculation) {
    loaded_beam({6.0f, 6.0f});
    const auto elsewhere = folder.path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    p.combination = CombinationType::LoadPatterns;
    stations();
    r = Analyse_beam(p);
    Write_scratch_files(p, r);
    std::filesystem::current_path(elsewhere);
    Flush_scratch_files();
    EXPECT_FALSE(std::filesystem::exists("Resultater"));
    std::filesystem::current_path(folder.path());
    EXPECT_EQ(read_bytes("Resultater").size(), 4 * kResultsRecordLength);
    EXPECT_EQ(read_bytes("Geometri").size(), kGeometryRecordLength);
}

// Files that cannot be written (here: folders of the same names) are skipped; the run ends
// with its results.
TEST_F(ScratchFiles, UnwritableFilesDoNotStopTheRun) {
    std::filesystem::create_directory("Resultater");
    std::filesystem::create_directory("Geometri");
    loaded_beam({6.0f, 6.0f});
    run(2);
    EXPECT_TRUE(Near(env().moment_max[1][2], (1.1475 * 2 + 1.5 * 5) * 36 / 8, 1e-5));
    EXPECT_TRUE(std::filesystem::is_directory("Resultater"));
}

// What may stand at the files' names besides the files: a symbolic link to a file of the user's
// (written through, it would be overwritten), a link to a place with no file yet (it would be
// created there), a FIFO (reading it would wait for ever, and the program's end with it). None
// is written through or waited on; the run ends with its results, and once the names are free
// again the files are written as usual.
TEST_F(ScratchFiles, LinksAndFifosAtTheirNamesAreNotWrittenThrough) {
    namespace fs = std::filesystem;
    const std::string precious = "the user's own file, not to be touched";
    struct Planted {
        const char* what;
        void (*plant)(const char* name);
    };
    const Planted cases[] = {
        {"links to files", [](const char* name) { fs::create_symlink(std::string("victim_") + name, name); }},
        {"links to nowhere", [](const char* name) { fs::create_symlink(std::string("nowhere_") + name, name); }},
        {"FIFOs", [](const char* name) { ASSERT_EQ(::mkfifo(name, 0600), 0); }},
    };
    for (const Planted& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"Geometri", "Resultater"}) {
            fs::remove(name);
            std::ofstream(std::string("victim_") + name, std::ios::binary) << precious;
            c.plant(name);
        }
        const fs::file_type planted = fs::symlink_status("Geometri").type();
        loaded_beam({6.0f, 6.0f});
        {
            const Deadline deadline(20, "scratch files written over a link or a FIFO");
            run(2);
            Flush_scratch_files();
        }
        EXPECT_TRUE(Near(env().moment_max[1][2], (1.1475 * 2 + 1.5 * 5) * 36 / 8, 1e-5));
        for (const char* name : {"Geometri", "Resultater"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(fs::symlink_status(name).type(), planted);
            const auto victim = read_bytes((std::string("victim_") + name).c_str());
            EXPECT_EQ(std::string(victim.begin(), victim.end()), precious);
            EXPECT_FALSE(fs::exists(std::string("nowhere_") + name));
        }
    }
    // The names free again: the files are written.
    fs::remove("Geometri");
    fs::remove("Resultater");
    run(2);
    EXPECT_EQ(read_bytes("Resultater").size(), 4 * kResultsRecordLength);
    EXPECT_EQ(read_bytes("Geometri").size(), kGeometryRecordLength);
}

struct Unstable {
    const char* name;
    std::vector<float> lengths;
    const char* supports;
    double e, i;
    bool stable;
};

class SolverStability : public BeamTest, public ::testing::WithParamInterface<Unstable> {};

// A pivot that is not positive stops the analysis before any number is produced.
TEST_P(SolverStability, RefusesMechanismsAndZeroStiffness) {
    const auto& c = GetParam();
    beam(c.lengths, c.supports, c.e, c.i);
    uniform(kCaseG, 1, 1.0f);
    stations();
    EXPECT_EQ(Assemble_and_factorise(p.span_count, p.span_length, p.e_modulus, p.inertia, p.supports).factorised,
              c.stable);
    EXPECT_EQ(Analyse_beam(p).solved, c.stable);
}

INSTANTIATE_TEST_SUITE_P(
    Beams, SolverStability,
    ::testing::Values(Unstable{"FreeRestFree", {3.0f, 3.0f}, "FRF", kE, kI, false},
                      Unstable{"FreeFreeSingle", {3.0f}, "FF", kE, kI, false},
                      Unstable{"FreeRestSingle", {3.0f}, "FR", kE, kI, false},
                      Unstable{"TwoOverhangs", {1.0f, 3.0f, 1.0f}, "FRRF", kE, kI, true},
                      Unstable{"Cantilever", {3.0f}, "IF", kE, kI, true},
                      Unstable{"ExtremeSpanRatios", {0.2f, 25.0f, 0.2f, 25.0f, 0.2f}, "FRRRRF", kE, kI, true},
                      Unstable{"LongOverhangs", {30.0f, 0.1f, 30.0f}, "FRRF", kE, 1e-7, true},
                      Unstable{"NoInertia", {3.0f, 3.0f}, "RRR", kE, 0.0, false},
                      Unstable{"NoModulus", {3.0f}, "II", 0.0, kI, false},
                      Unstable{"NaNModulus", {3.0f}, "RR", std::nan(""), kI, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tovran::test

namespace tovran::test {
namespace {

// The analysis is a value call: no window exists, the project model is neither read nor
// written, and no file appears; only the scratch-file writer writes, from the results.
TEST_F(BeamTest, AnalysisIsAValueCall) {
    ScratchFolder folder;
    reset_model();
    model().env_moment_max[1][2] = 123.0f;  // a value no analysis of this beam gives
    beam({6.0f, 6.0f}, "RRR");
    uniform(kCaseG, 1, 2.0f);
    uniform(kCaseG, 2, 2.0f);
    p.combination = CombinationType::LoadPatterns;
    stations();
    const AnalysisResults once = Analyse_beam(p);
    ASSERT_TRUE(once.solved);
    EXPECT_TRUE(Near(once.envelopes.moment_max[1][2], 1.1475 * 2.0 * 36 / 8, 1e-5));
    EXPECT_EQ(model().env_moment_max[1][2], 123.0f);
    EXPECT_EQ(model().span_count, 0);
    EXPECT_EQ(model().main_form, nullptr);
    EXPECT_FALSE(std::filesystem::exists("Resultater"));
    EXPECT_FALSE(std::filesystem::exists("Geometri"));
    // The same problem gives the same results.
    EXPECT_EQ(Analyse_beam(p).envelopes.moment_max, once.envelopes.moment_max);
    Write_scratch_files(p, once);
    EXPECT_EQ(read_bytes("Resultater").size(), 4 * kResultsRecordLength);
    reset_model();
}

}  // namespace
}  // namespace tovran::test
