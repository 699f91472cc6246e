/*
 * System() picks the shell the innermost live ShellScope installed, else the linked backend's.
 */
#include "shell/Shell.h"

namespace shell {

namespace {
Shell* g_scoped = nullptr;
}

Shell& System() { return g_scoped != nullptr ? *g_scoped : CurrentBackend(); }

ShellScope::ShellScope(Shell& shell) : previous_(g_scoped) { g_scoped = &shell; }
ShellScope::~ShellScope() { g_scoped = previous_; }

}  // namespace shell
