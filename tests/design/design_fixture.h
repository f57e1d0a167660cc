#pragma once
// Shared set-up of the design tests: the input of a glulam beam as plain values, and for the
// tests of what the recalculation keeps of the design a clean model holding the same beam.
#include <gtest/gtest.h>

#include "app/recalc_run.h"
#include "windows/design/design_display.h"
#include "calc/design/design.h"
#include "model/model.h"
#include "platform/platform.h"

namespace tovran::test {

// Glulam GL24h 90 x 450 from the standard list, two spans, medium-term action in service class 1,
// ksys 1.1, Norwegian national choice, buckling check off.
inline DesignInput Glulam_beam_input() {
    DesignInput in;
    in.beam_type = BeamType::Glulam;
    in.glulam_class_index = 4;  // GL24h
    in.sawn_class_index = 0;
    in.section_shape = SectionShape::Rectangle;
    in.standard_section = true;
    in.section_index = 9;  // 90 x 450
    in.load_duration_class = 3;
    in.service_class = 1;
    in.ksys = 1.1f;
    in.annex = Annex::Norway;
    in.span_count = 2;
    return in;
}

// Sawn timber C24 48 x 198 from the standard list, recommended values, medium-term action in
// service class 1, ksys 1.0; the spans and the buckling input are the caller's.
inline DesignInput C24_48x198_input() {
    DesignInput in;
    in.beam_type = BeamType::Sawn;
    in.sawn_class_index = 2;  // C24
    in.section_shape = SectionShape::Rectangle;
    in.standard_section = true;
    in.section_index = 9;  // "48 x 198"
    in.load_duration_class = 3;
    in.service_class = 1;
    in.ksys = 1.0f;
    in.annex = Annex::Recommended;
    return in;
}

class DesignTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_model();
        platform::platform().reset();
        auto& m = model();
        m.span_count = 2;
        m.node_count = 3;
        m.beam_type = BeamType::Glulam;
        m.section_shape = SectionShape::Rectangle;
        m.standard_section = kTrue;
        m.glulam_section_index = 9;  // 90 x 450
        m.glulam_class_index = 4;    // GL24h
        m.load_duration_class = 3;
        m.service_class = 1;
        m.ksys = 1.1f;
        m.annex_code = Annex::Norway;
        m.ui_language = Language::English;
    }
    void TearDown() override {
        model().main_form = nullptr;
        platform::platform().reset();
    }

    // The design of the model's input kept in the model, as a recalculation keeps it.
    static void run_design_steps() {
        Model& m = model();
        Keep_design_values(Design_values(Design_input_of(m), Design_values_of(m)), m);
        Show_design_strengths();
    }
    // The span and support checks of the envelopes in the model, kept and shown.
    static void Check_span_utilisation() { Store_span_checks(Span_checks_of(model())); }
    static void Check_support_bearing() { Store_support_checks(Support_checks_of(model())); }
};

}  // namespace tovran::test
