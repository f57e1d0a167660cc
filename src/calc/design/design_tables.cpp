/*
 * Holds the characteristic values of each grade and builds the standard size lists of each beam
 * type. Each size function builds its list with build_list once, on its first call, into a
 * function-local static vector, and returns a span over it, so the span stays valid for the rest
 * of the program. The position of a size in its list is the index that Standard_section reads, so
 * the order of widths and heights fixes what each saved index means. The I-joist list holds
 * designations only, with no dimensions.
 */
#include "calc/design/design_tables.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

namespace tovran {

// Columns: fm,k ft,0,k ft,90,k fc,0,k fc,90,k fv,k fv,k(Euc) E0,05 E0,mean E90,mean Gmean rho_k name
const std::array<MaterialRow, 6> kSawnMaterials{{
    {14, 8, 0.4f, 16, 2.0f, 3.0f, 1.7f, 4700, 7000, 230, 440, 290, "C14"},
    {18, 11, 0.5f, 18, 2.2f, 3.4f, 2.0f, 6000, 9000, 300, 560, 320, "C18"},
    {24, 14, 0.5f, 21, 2.5f, 4.0f, 2.5f, 7400, 11000, 370, 690, 350, "C24"},
    {27, 16, 0.6f, 22, 2.6f, 4.0f, 2.8f, 7700, 11500, 380, 720, 370, "C27"},
    {30, 18, 0.6f, 23, 2.7f, 4.0f, 3.0f, 8000, 12000, 400, 750, 380, "C30"},
    {40, 24, 0.6f, 26, 2.9f, 4.0f, 3.8f, 9400, 14000, 470, 880, 420, "C40"},
}};

// The first name is stored as "Gl24c" (the grade list shows "GL24c"); the report prints the stored name.
const std::array<MaterialRow, 8> kGlulamMaterials{{
    {24, 14, 0.35f, 21, 2.4f, 2.2f, 2.2f, 9400, 11600, 320, 590, 350, "Gl24c"},
    {28, 16.5f, 0.4f, 24, 2.7f, 2.7f, 2.7f, 10200, 12600, 390, 720, 380, "GL28c"},
    {32, 19.5f, 0.45f, 26.5f, 3.0f, 3.2f, 3.2f, 11100, 13700, 420, 785, 410, "GL32c"},
    {36, 22.5f, 0.5f, 29, 3.3f, 3.8f, 3.8f, 11900, 14700, 460, 850, 430, "GL36c"},
    {24, 16.5f, 0.4f, 24, 2.7f, 2.7f, 2.7f, 9400, 11600, 390, 720, 380, "GL24h"},
    {28, 19.5f, 0.45f, 26.5f, 3.0f, 3.2f, 3.2f, 10200, 12600, 420, 780, 410, "GL28h"},
    {32, 22.5f, 0.5f, 29, 3.3f, 3.8f, 3.8f, 11100, 13700, 460, 850, 430, "GL32h"},
    {36, 26, 0.6f, 31, 3.6f, 4.3f, 4.3f, 11900, 14700, 490, 910, 450, "GL36h"},
}};

// The K-beam and LVL rows have an empty name; Design_values tests the first character and then
// keeps the strength class name it already had. Material_row_for returns these two rows for every
// grade index.
const MaterialRow kKbeamMaterial{24, 14, 0.4f, 21, 2.5f, 2.5f, 2.5f, 7400, 11000, 370, 690, 480, ""};
const MaterialRow kKertoMaterial{44, 35, 0.8f, 35, 6.0f, 4.1f, 4.1f, 11600, 13800, 430, 600, 500, ""};

namespace {

// A group of sizes of one width, heights in list order.
struct WidthGroup {
    // Width in mm, shared by every size of the group.
    int b;
    // Heights in mm; their order, after the earlier groups, gives each size its list position.
    std::vector<int> heights;
};

// Builds a list "b x h" in group order; with pad_h the height is right-aligned in three characters.
std::vector<SectionSize> build_list(std::initializer_list<WidthGroup> groups, bool pad_h) {
    std::vector<SectionSize> list;
    for (const auto& g : groups) {
        for (int h : g.heights) {
            // Two widths and heights of at most three digits plus the separator fit easily;
            // snprintf truncates rather than overruns.
            char buf[32];
            // Example: group 90 with height 90 gives "90 x  90" padded, so it lines up under "90 x
            // 630"; unpadded, 36 and 98 give "36 x 98".
            std::snprintf(buf, sizeof buf, pad_h ? "%d x %3d" : "%d x %d", g.b, h);
            // The text is copied into the std::string; b and h become floats for the section
            // formulas.
            list.push_back({buf, static_cast<float>(g.b), static_cast<float>(h)});
        }
    }
    return list;
}

}  // namespace

std::span<const SectionSize> Sawn_section_sizes() {
    // 5 + 6 + 6 + 6 + 4 = 27 sizes: position 0 is "36 x 98", position 26 is "98 x 223".
    static const std::vector<SectionSize> list = build_list(
        {{36, {98, 123, 148, 173, 198}},
         {48, {98, 123, 148, 173, 198, 223}},
         {61, {98, 123, 148, 173, 198, 223}},
         {73, {98, 123, 148, 173, 198, 223}},
         {98, {98, 123, 198, 223}}},
        false);
    return list;
}

std::span<const SectionSize> Glulam_section_sizes() {
    // 14 + 14 + 12 = 40 sizes; the 140 width starts at 135, so its positions follow on from 28.
    static const std::vector<SectionSize> list = build_list(
        {{90, {90, 115, 135, 180, 225, 270, 315, 360, 405, 450, 495, 540, 585, 630}},
         {115, {90, 115, 135, 180, 225, 270, 315, 360, 405, 450, 495, 540, 585, 630}},
         {140, {135, 180, 225, 270, 315, 360, 405, 450, 495, 540, 585, 630}}},
        true);
    return list;
}

std::span<const SectionSize> Kbeam_section_sizes() {
    // 3 + 3 = 6 sizes, positions 0 to 2 at width 36 and 3 to 5 at width 48.
    static const std::vector<SectionSize> list =
        build_list({{36, {200, 250, 300}}, {48, {200, 250, 300}}}, false);
    return list;
}

std::span<const SectionSize> Kerto_section_sizes() {
    // 3 + 6 × 5 + 7 + 7 + 6 + 7 = 60 sizes; only widths 57, 63 and 75 reach 450.
    static const std::vector<SectionSize> list = build_list(
        {{33, {200, 225, 260}},
         {36, {200, 225, 260, 300, 360, 400}},
         {39, {200, 225, 260, 300, 360, 400}},
         {45, {200, 225, 260, 300, 360, 400}},
         {48, {200, 225, 260, 300, 360, 400}},
         {51, {200, 225, 260, 300, 360, 400}},
         {57, {200, 225, 260, 300, 360, 400, 450}},
         {63, {200, 225, 260, 300, 360, 400, 450}},
         {69, {200, 225, 260, 300, 360, 400}},
         {75, {200, 225, 260, 300, 360, 400, 450}}},
        false);
    return list;
}

std::span<const char* const> Ranti_section_names() {
    // Section_list_texts returns these names for the I-joist, while Section_sizes gives it an
    // empty list, so Standard_section finds no size there.
    static const std::array<const char*, 10> names{"IB 200", "IB 220", "IB 250", "IB 300", "IB 350",
                                                   "IB 400", "IB 450", "IB 500", "IB 550", "IB 600"};
    return names;
}

}  // namespace tovran
