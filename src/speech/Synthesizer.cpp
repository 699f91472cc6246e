/*
 * Wraps espeak-ng in synchronous mode, so each text is synthesised into memory on the calling
 * thread. Open initialises the library on the data path while keeping the host's character-type
 * locale, selects the voice and installs OnSamples as the sample callback. Synthesize points the
 * file-level sink at the caller's function for one call only. The globals are shared by every
 * Synthesizer in the module.
 */
#include "speech/Synthesizer.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <clocale>

#include "speech/DataPath.h"

namespace speech {

namespace {

// Set by a successful Open and cleared by Close, so a second Synthesizer's Open fails while one is
// open.
bool g_libraryOpen = false;
const Synthesizer::Sink* g_sink = nullptr;
bool g_stopped = false;

// Returning 1 asks espeak-ng to stop. Once the sink has said false, later calls stop at once
// without reaching it.
int OnSamples(short* samples, int count, espeak_EVENT*) {
    if (g_stopped) return 1;
    if (samples && count > 0 && g_sink && !(*g_sink)(samples, static_cast<size_t>(count))) {
        g_stopped = true;
        return 1;
    }
    return 0;
}

std::string StatusText(espeak_ng_STATUS status) {
    char text[512] = {};
    espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
    return text;
}

}  // namespace

Synthesizer::~Synthesizer() {
    Close();
}

// For example, 500 gives 450 and 50 gives 80.
int Synthesizer::ClampRate(int rate) {
    return rate < kMinRate ? kMinRate : rate > kMaxRate ? kMaxRate : rate;
}

bool Synthesizer::Open(const std::wstring& folder, std::string* error) {
    Close();
    if (g_libraryOpen) {
        *error = "espeak-ng is already open in this module";
        return false;
    }
    std::string path = NarrowDataPath(folder);
    if (path.empty()) {
        *error = "the data folder has no path the ANSI file calls can open";
        return false;
    }
    // The library sets the C library's character-type locale for its own use; the host program
    // shares that C library and keeps its own setting.
    const char* current = setlocale(LC_CTYPE, nullptr);
    std::string savedLocale = current ? current : "C";
    espeak_ng_InitializePath(path.c_str());
    // This call reports a failure and never ends the process; the older espeak_Initialize needs
    // espeakINITIALIZE_DONT_EXIT for that and then goes on as if the data had loaded.
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    setlocale(LC_CTYPE, savedLocale.c_str());
    if (status != ENS_OK) {
        *error = "espeak-ng data in " + path + ": " + StatusText(status);
        espeak_ng_ClearErrorContext(&context);
        espeak_ng_Terminate();
        return false;
    }
    g_libraryOpen = true;
    open_ = true;
    // Only reached after a successful initialise, so the open flags are already set and Close
    // terminates the library on failure.
    status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (status == ENS_OK) status = espeak_ng_SetVoiceByName(kVoice);
    if (status != ENS_OK) {
        *error = std::string("espeak-ng voice ") + kVoice + ": " + StatusText(status);
        Close();
        return false;
    }
    espeak_SetSynthCallback(OnSamples);
    sampleRate_ = espeak_ng_GetSampleRate();
    return true;
}

void Synthesizer::Close() {
    if (!open_) return;
    espeak_ng_Terminate();
    open_ = false;
    g_libraryOpen = false;
    sampleRate_ = 0;
}

bool Synthesizer::Synthesize(const std::string& text, int rate, const Sink& sink) {
    if (!open_) return false;
    espeak_ng_SetParameter(espeakRATE, ClampRate(rate), 0);
    g_sink = &sink;
    g_stopped = false;
    // The size passed counts the terminating null.
    espeak_ng_STATUS status = espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                                   espeakCHARS_UTF8, nullptr, nullptr);
    g_sink = nullptr;
    // A sink that stopped the text leaves the library's status as it is; g_stopped counts that
    // case as success.
    return status == ENS_OK || status == ENS_SPEECH_STOPPED || g_stopped;
}

}  // namespace speech
