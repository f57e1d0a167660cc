#pragma once
// The running program in one object: the project model, the state of the recalculation, the
// folder of the program's own files and whether the program has been asked to end. Start-up
// makes one; every test starts from a fresh one.
#include <cstdint>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/model.h"

namespace tovran {

namespace platform {
class Control;
}

// A field of the main window whose value the model holds although the field's rule refused it,
// with the text it was refused as.
struct RefusedValue {
    platform::Control* field = nullptr;
    std::string text;
};

// What the load diagrams of the main window keep between drawings (their vertex buffer and the
// drawings last made); defined where they are drawn.
struct LoadDiagramMemory;

struct RecalculationState {
    int completed = 0;             // recalculations that ran to their end since program start
    bool results_current = false;  // the results on show belong to the input in the model
    bool results_on_show = false;  // the result views hold the drawings and checks of a run
    bool running = false;
    bool requested_while_running = false;
    int own_writes = 0;  // > 0 while the program writes a control of the recalculation's input
    // The last message a stopped run told and the project it was told for: a run that stops
    // again for the same reason on the same input (another field left unchanged) tells nothing
    // new. Empty once a run has completed.
    std::string stop_told;
    std::vector<std::uint8_t> stop_told_for;
};

struct Program {
    Model model;
    RecalculationState recalculation;
    std::string program_folder;  // where the defaults file lies; empty: the current folder
    // The user's own settings folder: "Save to file" writes the defaults there, and start-up
    // reads them there before the program folder's. Empty: the program folder only.
    std::string user_settings_folder;
    bool ended = false;          // the main window has been closed
    // Fields whose refused value the model holds until the user corrects it.
    std::vector<RefusedValue> refused_values;
    // The project record as it was last saved or opened (or as the program started): a project
    // whose record differs has changes that are not saved.
    std::vector<std::uint8_t> saved_project;
    // The application's recalculation, installed at start-up. The windows ask for it through
    // Run_design_calculation and never call it directly.
    std::function<void()> design_calculation;
    // What the recalculation keeps from run to run (its result storage), owned here so that a
    // fresh program starts without it.
    std::any recalculation_storage;
    // Made by the load diagrams when they first draw.
    std::shared_ptr<LoadDiagramMemory> load_diagrams;
};

// The program object of this process.
Program& program();
// Replaces the program object by a fresh one, as at program start.
void Start_fresh_program();

// Every accepted input ends here: the recalculation runs now or, when one is running (an input
// written by the recalculation itself fires its handler), once more after it has ended.
void Run_design_calculation();
// While one lives, the program writes a control whose handler stores a value the recalculation
// is already using (the combination type the load reading forces, the buckling box a run
// ticks): the handler's request is covered by the recalculation that is running or that the
// writer runs next, and is dropped.
class RecalculationOwnWrite {
public:
    RecalculationOwnWrite();
    ~RecalculationOwnWrite();
    RecalculationOwnWrite(const RecalculationOwnWrite&) = delete;
    RecalculationOwnWrite& operator=(const RecalculationOwnWrite&) = delete;
};

// How many recalculations ran to their end since program start.
int Recalculation_count();
// True when the results on show belong to the input in the model: the last recalculation ran
// to its end, no input has been refused since, and no load table holds a refused entry.
bool Results_are_current();
// An input was stored but refused: the results on show no longer match the model.
void Invalidate_results();

// A field's value went into the model and was refused there (`Note_refused_value`), or a later
// value of the same field was accepted (`Note_accepted_value`).
void Note_refused_value(platform::Control& field);
void Note_accepted_value(const platform::Control& field);
// A field whose refused value the model holds now shows another text the program could not read.
void Note_unread_text(const platform::Control& field);
// Whether the field's value stands refused with the text `shown`: the user has been told about
// it once, and leaving that same text again tells nothing new.
bool Refusal_already_told(const platform::Control& field, const std::string& shown);
// A refused value the model still holds, of a field that can take the focus. A field the
// program has written since (the text differs and the user is not editing it) no longer counts.
// Null when every value the model holds has been accepted.
const RefusedValue* Refused_value_standing();

}  // namespace tovran
