/*
 * Advances three shared colour phases by 25 per tick, wrapping any phase at 250 or more to 0
 * before the colours are built. Each of the card's three labels mixes a fixed red with two of the
 * phases.
 */
#include "trainer/ColorCycle.h"

#include "trainer/StudyState.h"
#include "ui/Label.h"

CardColors NextCardColors() {
    for (int* phase : {&ColorPhase3, &ColorPhase2, &ColorPhase1})
        if (*phase >= 250) *phase = 0;
    // The headword's red is 225, not 255.
    CardColors colors{ui::Rgb(225, ColorPhase2, ColorPhase3), ui::Rgb(255, ColorPhase1, ColorPhase2),
                      ui::Rgb(255, ColorPhase3, ColorPhase1)};
    ColorPhase1 += 25;
    ColorPhase2 += 25;
    ColorPhase3 += 25;
    return colors;
}

void ColorCycleStep(ui::Label& headword, ui::Label& phonetic, ui::Label& meaning) {
    CardColors colors = NextCardColors();
    headword.Font().SetColor(colors.headword);
    phonetic.Font().SetColor(colors.phonetic);
    meaning.Font().SetColor(colors.meaning);
}
