#include "speech/ClassFactory.h"

#include <new>

#include "speech/Module.h"
#include "speech/Speaker.h"
#include "speech/VoiceObject.h"

namespace speech {

HRESULT STDMETHODCALLTYPE ClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    std::string error;
    std::shared_ptr<Speaker> speaker = Speaker::Shared(&error);
    if (!speaker) {
        // The reason goes to a debugger's output; the caller gets a plain failure code. Missing
        // or unreadable data is what stops espeak-ng in practice.
        OutputDebugStringA(("speech server: " + error + "\n").c_str());
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    }
    VoiceObject* voice = new (std::nothrow) VoiceObject(std::move(speaker));
    if (!voice) return E_OUTOFMEMORY;
    HRESULT hr = voice->QueryInterface(riid, object);
    voice->Release();
    return hr;
}

HRESULT STDMETHODCALLTYPE ClassFactory::LockServer(BOOL lock) {
    Module::Lock(lock != FALSE);
    return S_OK;
}

}  // namespace speech
