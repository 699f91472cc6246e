#pragma once
#include "ui/Types.h"

namespace ui {
class Label;
}

// The colour cycle of the word card's three labels (headword, phonetic, meaning), on the shared
// phases ColorPhase1..3. The main window's Timer1 and the record drill's own timer each run it
// on their screen's labels; the phases are never reset between uses, so a later cycle goes on
// from where the previous one stopped.
struct CardColors {
    ui::Color headword = 0;
    ui::Color phonetic = 0;
    ui::Color meaning = 0;
};

// One tick: each phase of 250 or more becomes 0 (ColorPhase3 first), the three colours are
// taken, then every phase is raised by 25.
CardColors NextCardColors();
// One tick applied to the labels' font colours.
void ColorCycleStep(ui::Label& headword, ui::Label& phonetic, ui::Label& meaning);
