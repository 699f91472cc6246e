#include "setup/halcy/Halcy.h"

int main() { return RunHalcy(); }
