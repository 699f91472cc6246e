#include "trainer/Tarvelo.h"
#include "ui/Application.h"

// Linked as a windowed program (no console); the runtime's start-up calls main.
int main() { return ui::RunProgram(CreateTarvelo); }
