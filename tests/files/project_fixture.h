#pragma once
// Project files written out by hand, byte by byte at the offsets of the record's layout (not
// with the program's writer): a two-span glulam beam with free dimensions, loads of every kind,
// the user's own factors and the lateral-buckling check on, and a variant with the check off.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tovran::testing_support {

class RecordBytes {
public:
    RecordBytes() : b_(2676, 0) {}
    void i16(std::size_t off, std::int16_t v) { std::memcpy(&b_.at(off + 1) - 1, &v, 2); }
    void f32(std::size_t off, float v) { std::memcpy(&b_.at(off + 3) - 3, &v, 4); }
    // Bytes as given (Windows-1252), blank-padded to `width` when a width is given.
    void text(std::size_t off, const std::string& bytes, std::size_t width = 0) {
        std::string t = bytes;
        if (width) t.resize(width, ' ');
        for (std::size_t i = 0; i < t.size(); ++i) b_.at(off + i) = static_cast<std::uint8_t>(t[i]);
    }
    void fill(std::size_t from, std::size_t to, std::uint8_t v) {
        for (std::size_t i = from; i < to; ++i) b_.at(i) = v;
    }
    std::vector<std::uint8_t>& bytes() { return b_; }
    const std::vector<std::uint8_t>& bytes() const { return b_; }

private:
    std::vector<std::uint8_t> b_;
};

// The beam of the fixtures: spans of 4.5 and 3.25 m, fixed at the start and free at the end,
// glulam GL28h (position 5) of 115 x 405 mm typed as a rectangle, load-duration class 2,
// service class 2, ksys 1.1, the user's factors ("Use"), self weight included.
inline RecordBytes Project_fixture(bool buckling_on) {
    RecordBytes r;
    r.text(0, "Footbridge A", 60);    // a project text of 12 characters and 48 blanks
    r.text(60, "B-12 \xC6\xD8\xC5", 60);  // "B-12 ÆØÅ" in Windows-1252
    r.text(120, "Eng");
    r.i16(123, 2);
    r.f32(129, 4.5f);  // span_length element 1
    r.f32(133, 3.25f);
    r.i16(169, 1);
    r.text(171, "I");
    r.i16(172, 1);
    r.text(174, "F");
    r.text(549, "Use");
    r.i16(552, 2);
    r.text(554, "610b");
    const std::int16_t settings[] = {5, 4, 3, 5, 2, 1, 2, 3, 1, -1};  // psi positions, classes, self weight
    for (std::size_t i = 0; i < 10; ++i) r.i16(558 + 2 * i, settings[i]);
    const float design[] = {1.6f, 1.35f, 1.15f, 1.18f, 1.05f, 1.5f, 0.88f, 1.05f, 1.05f};
    for (std::size_t i = 0; i < 9; ++i) r.f32(626 + 4 * i, design[i]);
    const float user[] = {1.0f, 1.1f, 1.35f, 1.2f, 1.0f, 1.05f, 1.5f, 1.45f, 0.7f, 0.75f, 1.05f, 1.1f};
    for (std::size_t i = 0; i < 12; ++i) r.f32(662 + 4 * i, user[i]);

    // G: uniform 2.5 kN/m on span 2; trapezoid 1.0..3.0 kN/m from 0.5 to 2.5 m on span 1; point
    // load 10 kN at 2.0 m on span 1; moment 4 kNm at 1.5 m on span 2. Rows 1, element 1.
    r.f32(714, 2.0f), r.f32(758, 2.5f), r.i16(798, 1);
    r.f32(804, 1.0f), r.f32(848, 1.0f), r.f32(892, 3.0f), r.f32(936, 0.5f), r.f32(980, 2.5f), r.i16(1020, 1);
    r.f32(1026, 1.0f), r.f32(1070, 10.0f), r.f32(1114, 2.0f), r.i16(1154, 1);
    r.f32(1160, 2.0f), r.f32(1204, 4.0f), r.f32(1248, 1.5f), r.i16(1288, 1);
    // Q1: 3 kN/m on both spans; 5 kN at 3.0 m on span 2.
    r.f32(1294, 1.0f), r.f32(1298, 2.0f), r.f32(1338, 3.0f), r.f32(1342, 3.0f), r.i16(1378, 2);
    r.f32(1606, 2.0f), r.f32(1650, 5.0f), r.f32(1694, 3.0f), r.i16(1734, 1);
    // Q2 (span numbers as integers): 1.5 kN/m on span 2; a moment of -2 kNm at 4.0 m on span 1.
    r.i16(1872, 2), r.f32(1886, 1.5f), r.i16(1906, 1);
    r.i16(2222, 1), r.f32(2238, -2.0f), r.f32(2266, 4.0f), r.i16(2290, 1);

    // Design part.
    r.text(2392, "lam_bjelke");
    const std::int16_t choice[] = {2, 5, 0};  // sawn class, glulam class, free dimensions
    for (std::size_t i = 0; i < 3; ++i) r.i16(2406 + 2 * i, choice[i]);
    r.f32(2412, 115.0f), r.f32(2416, 405.0f), r.f32(2420, 300.0f);
    const std::int16_t positions[] = {3, 9, 7, 2, 4};  // sawn, glulam, LVL, K-beam, I-joist
    for (std::size_t i = 0; i < 5; ++i) r.i16(2424 + 2 * i, positions[i]);
    r.i16(2440, 2), r.i16(2442, 2);
    r.f32(2444, 1.1f), r.f32(2448, 1.3f), r.f32(2452, 0.67f);
    r.text(2456, "Firk");
    r.f32(2464, 100.0f), r.f32(2468, 120.0f), r.f32(2472, 90.0f);  // bearing lengths of supports 1..3
    r.f32(2508, 1.0f), r.f32(2512, 1.5f), r.f32(2516, 1.0f);      // kc90
    if (buckling_on) {
        r.f32(2552, 4.5f), r.f32(2556, 3.25f);  // spacing of the lateral supports, spans 1 and 2
        r.f32(2596, 0.9f), r.f32(2600, 0.8f);   // lef / l
        r.f32(2638, 1.0f);                      // load at the tension edge
        r.i16(2642, 0);
    } else {
        r.i16(2642, -1);
    }
    return r;
}

}  // namespace tovran::testing_support
