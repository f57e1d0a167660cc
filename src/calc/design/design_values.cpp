// The design values of the whole beam from its input, in the order of the recalculation.
#include "calc/design/design.h"

namespace tovran {

DesignValues Design_values(const DesignInput& in, DesignValues v) {
    v.kcr = Kcr_in_force(in.annex, in.beam_type, in.kcr_user, v.kcr);
    v.kmod = Kmod_for(in.load_duration_class, in.service_class).value_or(v.kmod);
    const MaterialFactor gamma = Gamma_m_in_force(in.annex, in.beam_type, in.gamma_m_user, v.gamma_m_annex);
    v.gamma_m_annex = gamma.annex;
    v.gamma_m = gamma.in_force;

    // Typed dimensions, or the list position of the beam type where it names a size.
    v.b = in.b;
    v.h = in.h;
    if (in.standard_section) {
        if (const SectionSize* size = Standard_section(in.beam_type, in.section_index)) {
            v.b = size->b;
            v.h = size->h;
        }
    }

    if (const MaterialRow* row = Material_row_for(in.beam_type, in.sawn_class_index, in.glulam_class_index)) {
        v.material = *row;
        if (row->name[0] != '\0') v.strength_class_name = row->name;
    }
    v.kh = Kh_for(in.beam_type, in.section_shape, v.h).value_or(v.kh);
    v.strengths = Design_strengths(v.material, in.annex, v.kmod, in.ksys, v.kh, v.gamma_m);
    if (auto p = Section_properties(in.section_shape, v.b, v.h, in.d, v.kcr)) {
        v.section = *p;
        v.section_formed = true;
        v.self_weight = Self_weight_per_metre(v.material.rho_k, p->area);
    }

    if (in.ltb_check)
        v.buckling = Lateral_buckling(in.buckling, in.load_at_tension_edge, v.b, v.h, v.material.e0_05,
                                      v.material.fm_k);
    return v;
}

}  // namespace tovran
