// The about box: program name, version and purpose in the current language.
#include "windows/main/main_window.h"
#include "model/model.h"
#include "platform/window_ui.h"

namespace tovran {

namespace {

// Built by create_controls only after every control it names has been added to the form.
struct AboutBoxUi {
    explicit AboutBoxUi(platform::Form& f) : form(f) {}
    platform::Form& form;
    TOVRAN_UI_CONTROL(Pic1);
    TOVRAN_UI_CONTROL(Picture5);
    TOVRAN_UI_CONTROL(ab1);  // program name
    TOVRAN_UI_CONTROL(ab2);  // version
    TOVRAN_UI_CONTROL(ab3);  // purpose
};

class FrmTovranAbout : public platform::FormWithUi<AboutBoxUi> {
public:
    // The name must match the one given to register_form in Register_about_form, or the box cannot
    // be found by name.
    FrmTovranAbout() : FormWithUi("frm_Tovran_about", create_controls) {}

    void Form_Load() override {
        AboutBoxUi& u = ui();
        const Model& m = model();
        platform::Form& main = main_window();
        // Centres the box horizontally on the main window and sets its top at 1 % of the main
        // window's height; for a main width of 12000 and a box width of 7170, the left edge is
        // 6000 - 3585 = 2415.
        move(main.width() / 2 - width() / 2, 0.01f * main.height(), width(), height());
        // The language is read on every load, so a box opened after a language change shows the
        // new texts.
        bool nor = Ui_norwegian();
        set_caption(std::string(nor ? "Om " : "About ") + "Tovran");
        u.ab1.set_caption("Tovran");
        u.ab2.set_caption(std::string(nor ? "Versjon:  " : "Version:  ") + m.program_version.str());
        u.ab3.set_caption(nor ? "Bjelkeprogram ifølge EN 1995-1-1 EC5 + NA"
                              : "Beam program according to EN 1995-1-1 EC5 + NA");
    }

private:
    static AboutBoxUi create_controls(platform::Form& f) {
        using platform::ControlKind;
        f.move(0, 0, 7170, 3180);
        platform::Control& pic = f.add(ControlKind::PictureBox, "Pic1");
        // Pic1 is made slightly larger than the form so that it fills it; every other control is
        // added as its child.
        pic.move(0, 0, 7560, 3210);
        pic.set_back_color(platform::kColorButtonFace);
        f.add(ControlKind::PictureBox, "Picture5", -1, &pic).move(600, 300, 510, 510);
        struct LabelSpec {
            const char* name;
            float l, t, w, h;
            const char* font;
            float size;
            bool bold;
            platform::Color colour;
        };
        // Only the placement, font and colour are set here; the three captions are written in
        // Form_Load.
        for (const LabelSpec& s : {LabelSpec{"ab1", 2340, 120, 4380, 555, "Arial", 27.75f, true, platform::kColorBlue},
                                   LabelSpec{"ab2", 2400, 720, 4755, 240, "MS Sans Serif", 9.75f, false,
                                             platform::kColorBlack},
                                   LabelSpec{"ab3", 2400, 1020, 4635, 300, "MS Sans Serif", 9.75f, false,
                                             platform::kColorBlack}}) {
            platform::Control& c = f.add(ControlKind::Label, s.name, -1, &pic);
            c.move(s.l, s.t, s.w, s.h);
            c.set_font(platform::Font{s.font, s.size, s.bold, false, false});
            c.set_fore_color(s.colour);
        }
        return AboutBoxUi(f);
    }
};

}  // namespace

void Register_about_form() {
    // Each call of the factory makes a new form.
    platform::platform().register_form("frm_Tovran_about", [] { return std::make_unique<FrmTovranAbout>(); });
}

}  // namespace tovran
