#include "setup/brannock/Brannock.h"

int main() { return RunBrannock(); }
