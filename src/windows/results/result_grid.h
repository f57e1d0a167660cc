#pragma once
// The result grid window frm_T_grid_mom_Shear_disp_comb: the envelopes of shear, moment and
// deflection at the span ends and tenth points of every span, and the extreme reactions of
// every support, as a read-only table.
#include <vector>

#include "calc/analysis/analysis.h"
#include "model/model.h"
#include "platform/platform.h"
#include "platform/window_ui.h"

namespace tovran {

struct ResultGridUi {
    explicit ResultGridUi(platform::Form& f) : form(f) {}
    platform::Form& form;
    TOVRAN_UI_CONTROL(FraMaxMin);
    TOVRAN_UI_CONTROL(Grid);
};

class FrmTGridMomShearDispComb : public platform::FormWithUi<ResultGridUi> {
public:
    FrmTGridMomShearDispComb();
    void Form_Load() override;
    void Form_Activate() override;

private:
    static ResultGridUi create_controls(platform::Form& f);
};

constexpr int kGridColumns = 13;
constexpr int kGridFixedRows = 4;
constexpr platform::Color kGridEndColour = platform::kColorGrey;

// The analysis stations (rows of point_x) that the grid rows of a span show, in row order: the
// span start (station 1), the station at each interior display station (tenth point), the span
// end (station 2). Each display station takes the analysis station nearest to it among the
// interior ones, so a span always has one row per display station whatever its length.
std::vector<int> Grid_stations_of_span(const Model& m, int span);

// The envelopes of the last recalculation as the model holds them.
Envelopes Envelopes_on_show(const Model& m);

// Fills the grid from the envelopes (by span and analysis station) and the reactions (by
// supported node), and writes grid_span_first_row and grid_span_last_row.
void Fill_result_grid(platform::Control& grid, const Envelopes& e);

// The grid's Scroll: the top row names the span whose rows are at the top of the view; the
// first row of each span still carries that span's number.
void Grid_Scroll(platform::Control& grid);

}  // namespace tovran
