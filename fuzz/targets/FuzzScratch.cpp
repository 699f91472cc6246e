#include <unistd.h>

#include "FuzzCheck.h"

namespace fuzz {

std::string ScratchFolder() {
    static const std::string folder = [] {
        // Memory-backed when the machine has it: the targets write a file on every run.
        const char* tmp = std::getenv("TMPDIR");
        std::string base = tmp != nullptr && *tmp != '\0' ? tmp : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/tv-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return pattern + "/";
    }();
    return folder;
}

}  // namespace fuzz
