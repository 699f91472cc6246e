#include "shell/Shell.h"

#include "base/Error.h"

namespace shell {

namespace {
Shell* g_shell = nullptr;
}

Shell& System() {
    if (!g_shell) throw base::Error("no shell installed");
    return *g_shell;
}

void SetSystem(Shell* shell) { g_shell = shell; }

ShellScope::ShellScope(Shell& shell) : previous_(g_shell) { g_shell = &shell; }
ShellScope::~ShellScope() { g_shell = previous_; }

}  // namespace shell
