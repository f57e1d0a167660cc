// The explanatory windows: the service classes and the load-duration classes (opened from the
// classes window), the lateral torsional buckling check and the bearing check at the supports
// (opened from the main window). Each is a frame holding a white picture with its fixed text,
// and an OK button; it reads nothing of the model but the language and changes nothing.
#include <memory>
#include <string>

#include "model/model.h"
#include "platform/platform.h"
#include "windows/common/fields.h"
#include "windows/main/main_window.h"
#include "windows/texts/explanatory_texts.h"

namespace tovran {

namespace {

using platform::Control;
using platform::ControlKind;
using platform::Form;

constexpr const char* kClassesWindow = "Frm_Tovran_fak_klass";

// Where a window places its top-left corner when it is created.
enum class Placement {
    BelowClassesWindow,  // 60 twips below the classes window, centred on the main window
    CentredOnMain,       // centred on the main window, which opens it
    FixedTop,            // 1000 twips from the top of the screen, centred on the main window
};

// Where the OK button stands.
enum class OkPlacement {
    BelowFrame,      // 60 twips below the frame
    AtWindowHeight,  // at a fixed fraction of the window's height
};

struct ExplanationWindow {
    const char* name;
    const char* frame;
    const char* picture;
    const char* ok;
    const char* ok_caption;
    const char* created_caption;  // shown by no language: activation sets the caption
    float width;                  // fractions of the main window
    float height;
    Placement placement;
    float frame_height;    // fraction of the window's height
    float picture_height;  // fraction of the frame's height
    OkPlacement ok_placement;
    const char* caption_eng;
    const char* caption_nor;
    void (*print_eng)(Control&);
    void (*print_nor)(Control&);
};

const ExplanationWindow kWindows[] = {
    {"frm_Tovran_klima", "Fra_txt_klima", "Pic_txt_klima", "Cmd_ok", "Ok", "Klimalasse", 0.4f, 0.4f,
     Placement::BelowClassesWindow, 0.75f, 0.9f, OkPlacement::BelowFrame, "Service class", "Klima klasse",
     Print_service_class_help, Print_service_class_help},
    {"frm_Tovran_lastvarighet", "Fra_txt_lastvarighet", "Pic_txt_lastvarighet", "Cmd_ok", "Ok",
     "Lastvarighetsklasse", 0.42f, 0.45f, Placement::BelowClassesWindow, 0.8f, 0.9f, OkPlacement::AtWindowHeight,
     "Load-duration class", "Lastvarighetsklasse", Print_load_duration_help_eng, Print_load_duration_help_nor},
    {"frm_Tovran_vipp", "Fra_txt_vipp", "pic_txt_vipp", "Cmd_OK", "OK", "Vipping", 0.4f, 0.25f,
     Placement::CentredOnMain, 0.6f, 0.85f, OkPlacement::BelowFrame, "Lateral torsional buckling", "Vipping",
     Print_lateral_buckling_help_eng, Print_lateral_buckling_help_nor},
    {"frm_Tovran_opplegg", "Fra_txt_Opplegg", "Pic_txt_opplegg", "Cmd_ok", "Ok", "Form1", 0.4f, 0.55f,
     Placement::FixedTop, 0.75f, 0.9f, OkPlacement::BelowFrame, "Definision of support",
     "Definisjon av oppleggsvariable", Print_support_help, Print_support_help},
};

// The window's OK button when the layout gives it no size of its own.
constexpr float kOkWidth = 855, kOkHeight = 375;
constexpr float kAtFixedTop = 1000;
constexpr float kGap = 60;
constexpr float kOkLeft = 0.45f, kOkAtHeight = 0.82f;

struct ExplanationWindowUi {
    ExplanationWindowUi(Form& f, const ExplanationWindow& w)
        : form(f), frame(f.ctl(w.frame)), picture(f.ctl(w.picture)), ok(f.ctl(w.ok)) {}
    Form& form;
    Control& frame;
    Control& picture;
    Control& ok;
};

class FrmExplanation : public platform::FormWithUi<ExplanationWindowUi> {
public:
    explicit FrmExplanation(const ExplanationWindow& w)
        : FormWithUi(w.name, [&w](Form& f) { return create_controls(f, w); }), w_(w) {
        set_fixed_size(true);  // a fixed single frame: a close box, but no resizing
        set_caption(w.created_caption);
        ui().ok.on_click = [this] { unload(); };
    }

    // Size and place from the main window, then the inner layout from the window's own size.
    void Form_Load() override {
        ExplanationWindowUi& u = ui();
        Form& main = main_window();
        const float W = main.width() * w_.width, H = main.height() * w_.height;
        const float centred = main.left() + main.width() / 2 - W / 2;
        switch (w_.placement) {
            case Placement::BelowClassesWindow: {
                // The classes window opens these windows; its place is where it stands now.
                const Form* classes = platform::platform().form_if_registered(kClassesWindow);
                const float below = classes ? classes->top() + classes->height() : main.top();
                move(centred, below + kGap, W, H);
                break;
            }
            case Placement::CentredOnMain:
                move(centred, main.top() + main.height() / 2 - H / 2, W, H);
                break;
            case Placement::FixedTop:
                move(centred, kAtFixedTop, W, H);
                break;
        }
        Control& frame = u.frame;
        frame.move(0.015f * W, 0.01f * H, 0.96f * W, w_.frame_height * H);
        const float fW = frame.width(), fH = frame.height();
        u.picture.move(0.015f * fW, 0.05f * fH, 0.96f * fW, w_.picture_height * fH);
        const float ok_top = w_.ok_placement == OkPlacement::BelowFrame ? frame.top() + fH + kGap : kOkAtHeight * H;
        u.ok.move(kOkLeft * W, ok_top);
        Set_picture_scale(u.picture, 0, 100, 100, 0);
    }

    // Caption and text in Norwegian under the Norwegian language, in English under any other.
    void Form_Activate() override {
        const bool nor = Ui_norwegian();
        set_caption(nor ? w_.caption_nor : w_.caption_eng);
        (nor ? w_.print_nor : w_.print_eng)(ui().picture);
    }

private:
    static ExplanationWindowUi create_controls(Form& f, const ExplanationWindow& w) {
        Control& frame = f.add(ControlKind::Frame, w.frame);
        Control& picture = f.add(ControlKind::PictureBox, w.picture, -1, &frame);
        picture.set_back_color(platform::kColorWhite);
        picture.set_border(true);
        Control& ok = f.add(ControlKind::CommandButton, w.ok);
        ok.move(0, 0, kOkWidth, kOkHeight);
        ok.set_caption(w.ok_caption);
        return ExplanationWindowUi(f, w);
    }

    const ExplanationWindow& w_;
};

}  // namespace

void Register_text_forms() {
    for (const ExplanationWindow& w : kWindows)
        platform::platform().register_form(w.name, [&w] { return std::make_unique<FrmExplanation>(w); });
}

}  // namespace tovran
