#pragma once
// Typed codes of the project. The project and defaults files store these codes as short fixed
// texts ("kerto     ", "Nor", "R"); the program converts a text to its enum once, where a field
// or a file is read, and compares enums everywhere else. Each code converts back to the text it
// is stored as. Any other text, a blank field included, is Unknown, whose text is empty.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tovran {

namespace codes_detail {
// The stored texts are padded with blanks to their field width; a code is recognised with or
// without the padding.
inline std::string_view trim_right(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}
}  // namespace codes_detail

// The widths of the stored texts, in characters.
constexpr std::size_t kBeamTypeWidth = 10;
constexpr std::size_t kSectionShapeWidth = 4;
constexpr std::size_t kAnnexWidth = 3;
constexpr std::size_t kSupportWidth = 1;
constexpr std::size_t kLanguageWidth = 3;
constexpr std::size_t kCombinationEquationWidth = 4;

// ---- Beam type (stored in 10 characters) ------------------------------------------------------

enum class BeamType {
    Sawn,    // "tre_bjelke": structural sawn timber
    Glulam,  // "lam_bjelke": glued laminated timber
    Kbeam,   // "k_bjelke": the K-beam
    Lvl,     // "kerto": laminated veneer lumber
    IJoist,  // "ranti": the I-joist (no design values)
    Unknown,
};

inline BeamType Beam_type_from_text(std::string_view text) {
    const auto t = codes_detail::trim_right(text);
    if (t == "tre_bjelke") return BeamType::Sawn;
    if (t == "lam_bjelke") return BeamType::Glulam;
    if (t == "k_bjelke") return BeamType::Kbeam;
    if (t == "kerto") return BeamType::Lvl;
    if (t == "ranti") return BeamType::IJoist;
    return BeamType::Unknown;
}

inline const char* Beam_type_text(BeamType t) {
    switch (t) {
        case BeamType::Sawn: return "tre_bjelke";
        case BeamType::Glulam: return "lam_bjelke";
        case BeamType::Kbeam: return "k_bjelke  ";
        case BeamType::Lvl: return "kerto     ";
        case BeamType::IJoist: return "ranti     ";
        case BeamType::Unknown: break;
    }
    return "";
}

// ---- Section shape (stored in 4 characters) ---------------------------------------------------

enum class SectionShape {
    Rectangle,  // "Firk"
    Circle,     // "Tube"
    Unknown,
};

inline SectionShape Section_shape_from_text(std::string_view text) {
    const auto t = codes_detail::trim_right(text);
    if (t == "Firk") return SectionShape::Rectangle;
    if (t == "Tube") return SectionShape::Circle;
    return SectionShape::Unknown;
}

inline const char* Section_shape_text(SectionShape s) {
    switch (s) {
        case SectionShape::Rectangle: return "Firk";
        case SectionShape::Circle: return "Tube";
        case SectionShape::Unknown: break;
    }
    return "";
}

// ---- National choice (stored in 3 characters) ------------------------------------------------

enum class Annex {
    Recommended,  // "Euc": the recommended values of the Eurocodes
    Norway,       // "Nor"
    Sweden,       // "Swe"
    User,         // "Use": the user's own factors
    Uk,           // "Uk ": known to the material factors only
    Finland,      // "Fin": known to the material factors only
    Denmark,      // "Den": known to the material factors only
    Unknown,
};

inline Annex Annex_from_text(std::string_view text) {
    const auto t = codes_detail::trim_right(text);
    if (t == "Euc") return Annex::Recommended;
    if (t == "Nor") return Annex::Norway;
    if (t == "Swe") return Annex::Sweden;
    if (t == "Use") return Annex::User;
    if (t == "Uk") return Annex::Uk;
    if (t == "Fin") return Annex::Finland;
    if (t == "Den") return Annex::Denmark;
    return Annex::Unknown;
}

inline const char* Annex_text(Annex a) {
    switch (a) {
        case Annex::Recommended: return "Euc";
        case Annex::Norway: return "Nor";
        case Annex::Sweden: return "Swe";
        case Annex::User: return "Use";
        case Annex::Uk: return "Uk ";
        case Annex::Finland: return "Fin";
        case Annex::Denmark: return "Den";
        case Annex::Unknown: break;
    }
    return "";
}

// ---- Support of a node (stored in 1 character) -------------------------------------------------

enum class Support {
    Free,    // "F": no support
    Simple,  // "R": held against deflection, free to rotate
    Fixed,   // "I": held against deflection and rotation
    Unknown,
};

inline Support Support_from_text(std::string_view text) {
    const auto t = codes_detail::trim_right(text);
    if (t == "F") return Support::Free;
    if (t == "R") return Support::Simple;
    if (t == "I") return Support::Fixed;
    return Support::Unknown;
}

inline const char* Support_text(Support s) {
    switch (s) {
        case Support::Free: return "F";
        case Support::Simple: return "R";
        case Support::Fixed: return "I";
        case Support::Unknown: break;
    }
    return "";
}

// Held against deflection: a simple or a fixed support.
inline bool Supported(Support s) { return s == Support::Simple || s == Support::Fixed; }

// ---- Language of the texts (stored in 3 characters) -------------------------------------------

enum class Language {
    English,    // "Eng"
    Norwegian,  // "Nor"
    Unknown,
};

inline Language Language_from_text(std::string_view text) {
    const auto t = codes_detail::trim_right(text);
    if (t == "Eng") return Language::English;
    if (t == "Nor") return Language::Norwegian;
    return Language::Unknown;
}

inline const char* Language_text(Language l) {
    switch (l) {
        case Language::English: return "Eng";
        case Language::Norwegian: return "Nor";
        case Language::Unknown: break;
    }
    return "";
}

// ---- Load case ---------------------------------------------------------------------------------

enum class LoadCase {
    G,   // permanent load ("Egen")
    Q1,  // first variable load ("Nytt")
    Q2,  // second variable load ("Nytt_2")
};

inline const char* Load_case_text(LoadCase c) {
    switch (c) {
        case LoadCase::G: return "Egen";
        case LoadCase::Q1: return "Nytt";
        case LoadCase::Q2: return "Nytt_2";
    }
    return "";
}

inline std::optional<LoadCase> Load_case_from_text(std::string_view text) {
    if (text == "Egen") return LoadCase::G;
    if (text == "Nytt") return LoadCase::Q1;
    if (text == "Nytt_2") return LoadCase::Q2;
    return std::nullopt;
}

// ---- Combination expression of EN 1990 (stored in 4 characters) -------------------------------

enum class CombinationEquation {
    Eq610a,  // "610a": expression 6.10a
    Eq610b,  // "610b": expression 6.10b
    Unknown,
};

inline CombinationEquation Combination_equation_from_text(std::string_view text) {
    const auto t = codes_detail::trim_right(text);
    if (t == "610a") return CombinationEquation::Eq610a;
    if (t == "610b") return CombinationEquation::Eq610b;
    return CombinationEquation::Unknown;
}

inline const char* Combination_equation_text(CombinationEquation e) {
    switch (e) {
        case CombinationEquation::Eq610a: return "610a";
        case CombinationEquation::Eq610b: return "610b";
        case CombinationEquation::Unknown: break;
    }
    return "";
}

}  // namespace tovran
