#pragma once
// The printed report: its driver, the header of every page, the numbered titles and one producer
// per section from 1.0 to 8.0. All of it draws on the printer's page surface in page units (a
// page 200 wide and 290 high, y counting upward). A text is printed hanging from the current y
// (the top of its line there), and afterwards the current point sits at the left edge one line
// further down. The driver passes each producer the surface and where to start, by reference,
// so that the producer can hand back where it stopped. Nothing is computed here: the report
// shows what the model holds after the last recalculation.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/services.h"
#include "platform/surface.h"

namespace tovran {

// ---- Driver and pages -------------------------------------------------------------------------

// The printout in progress: the printer whose page surface the producers draw on, and the
// number of the page being drawn. Print_report makes one for each run and hands it to the
// producers that may continue on a new page.
struct ReportPages {
    platform::Printer& printer;
    std::int16_t page_number = 1;
};

// Prints the whole report onto the printer: pages 1 and 2 (3 with three or more spans), the
// detailed result tables when `printout_kind` is "max2", and further pages where a table does
// not fit its place. Refuses with message 500, drawing nothing, when the results on show are not
// those of the input or the beam has no positive length. False when refused.
bool Print_report(platform::Printer& printer);

// `report_plot_scale` and `report_span_width` from the span lengths. Throws when the total length
// is not positive and finite.
void Set_report_plot_scale();

// The lowest y that printed content may reach.
constexpr float kReportBottom = 4.0f;
// Where the content of a continuation page starts, below its header.
constexpr float kReportContinueY = 262.0f;

// True when content from y down to y - height stays on the page.
bool Report_fits(float y, float height);
// Starts a new page of the printout, with its page header, and returns the y where the content
// continues. The font of the sections ("Times New Roman", the body size, regular) and line
// width 1 are set again.
float Report_next_page(ReportPages& pages);

// ---- Drawing helpers shared by the producers ----------------------------------------------------

void Set_report_font(platform::Surface& printer, const char* name, float size, bool bold = false,
                     bool italic = false);
// Prints a text hanging from (x, y): the top of its line there.
void Print_at(platform::Surface& printer, double x, double y, const std::string& text);
// Prints a text so that it ends at x_end.
void Print_ending_at(platform::Surface& printer, double x_end, double y, const std::string& text);
// Prints a text where a text `measured` ending at x_end would start.
void Print_placed_as(platform::Surface& printer, double x_end, double y, const std::string& measured,
                     const std::string& text);
// Prints a text from x so that it ends before x_end: in the current font when it fits, else in a
// smaller size (not below 5 points), else `narrower` (a number in scientific notation) in the
// smallest size that holds it. The font size is restored afterwards.
void Print_fitted(platform::Surface& printer, double x, double x_end, double y, const std::string& text,
                  const std::string& narrower);
// The same for a text that ends at x_end and may start no further left than x_start.
void Print_fitted_ending_at(platform::Surface& printer, double x_start, double x_end, double y,
                            const std::string& text, const std::string& narrower);
// A whole number after a blank for its sign (" 3"), and the same followed by a blank (" 3 ").
std::string Signed_whole(int n);
std::string Signed_whole_spaced(int n);
// The pattern "0.00E+00": two decimals of the mantissa, the exponent with its sign and two digits.
std::string Format_scientific(double value);
// How far one printed line moves the current point down in the font in force (page units, > 0).
float Line_height(const platform::Surface& printer);

// ---- Page header and section titles ------------------------------------------------------------

// The mark of what a shortened text leaves out, "…".
extern const char* const kEllipsis;

// A file path shortened in its middle until `fits` accepts it: folders next to the file's name
// and next to the root are kept as far as room allows, the ones between give way to "…"
// ("/home/…/projects/floor-beam.tvrn"). When the name alone does not fit, its own middle gives
// way too, after the folders ("…/floor-b…beam.tvrn", see Shortened_name). The path itself when
// it fits.
std::string Shortened_path(const std::string& path, const std::function<bool(const std::string&)>& fits);

// A file's name shortened in its middle until `fits` accepts it, as the File menu shows a long
// entry: its start and its end with "…" between, the end at least its extension (from the last
// point on) while a character of the start still fits beside it. Cut between whole UTF-8
// characters only. The name itself when it fits; when nothing shorter fits, the shortest form,
// its first character and "…".
std::string Shortened_name(const std::string& name, const std::function<bool(const std::string&)>& fits);

void Print_page_header(platform::Surface& printer, float& x, float& y, std::int16_t& page_number);
void Print_title_1_0(platform::Surface& printer, float& x, float& y, std::int16_t& size);
void Print_title_2_0(platform::Surface& printer, float& x, float& y, std::int16_t& size);
void Print_title_3_0(platform::Surface& printer, float& x, float& y, std::int16_t& size);
void Print_title_3_1(platform::Surface& printer, float& x, float& y, std::int16_t& size);
void Print_title_3_2(platform::Surface& printer, float& x, float& y, std::int16_t& size);
void Print_title_4_0(platform::Surface& printer, float& x, float& y, std::int16_t& size);
void Print_title_5_0(platform::Surface& printer, float& x, float& y, std::int16_t& size);
void Print_title_5_1(platform::Surface& printer, float& x, float& y, std::int16_t& size);
void Print_title_6_0(platform::Surface& printer, float& x, float& y, std::int16_t& size);
void Print_title_7_0_rectangular(platform::Surface& printer, float& x, float& y, std::int16_t& size);
void Print_title_7_0_circular(platform::Surface& printer, float& x, float& y, std::int16_t& size);
void Print_title_8_0(platform::Surface& printer, float& x, float& y, std::int16_t& size);

// ---- Sections 1.0 to 4.0 -------------------------------------------------------------------------

void Print_material_data(platform::Surface& printer, float& x, float& y, std::int16_t& size);
void Print_section_sketch(platform::Surface& printer, float& x, float& y, float& width, float& height);
void Print_section_data(platform::Surface& printer, float& x, float& y, std::int16_t& size);
void Print_uls_basis(platform::Surface& printer, float& x, float& y, std::int16_t& size);
void Print_sls_basis(platform::Surface& printer, float& x, float& y, std::int16_t& size);
void Print_buckling_table(platform::Surface& printer, float& x, float& y, std::int16_t& size);

// ---- Section 3.1: load tables --------------------------------------------------------------------

// The whole section below the 3.1 title; y and end_y receive the y below it. Groups that do not
// fit continue on a new page.
void Print_load_tables(ReportPages& pages, platform::Surface& printer, float& x, float& y, std::int16_t& size,
                       float& end_y, std::int16_t& heading_gap);

// ---- Sections 6.0 and 7.0 ------------------------------------------------------------------------

// The check blocks of spans first..last; y receives where a further block would start.
void Print_span_check_blocks(ReportPages& pages, platform::Surface& printer, float& x, float& y, std::int16_t& size,
                             std::int16_t& first_span, std::int16_t& last_span);
// The support tables; y is the top rule and receives the bottom rule.
void Print_support_table_circular(platform::Surface& printer, float& x, float& y);
void Print_support_table_rectangular(platform::Surface& printer, float& x, float& y);

// ---- Section 8.0 ---------------------------------------------------------------------------------

void Print_station_result_tables(ReportPages& pages, platform::Surface& printer, float& x, float& y,
                                 std::int16_t& size, std::int16_t& first_span, std::int16_t& last_span);
void Print_support_reaction_tables(ReportPages& pages, platform::Surface& printer, float& x, float& y,
                                   std::int16_t& size);

}  // namespace tovran
