#include "trainer/Tarvelo.h"

// Linked as a windowed program (no console); the runtime's start-up calls main.
int main() { return RunTarvelo(); }
