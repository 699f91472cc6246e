#include "speech/ClassFactory.h"

#include <new>

#include "speech/Module.h"
#include "speech/Speaker.h"
#include "speech/VoiceObject.h"

namespace speech {

// A factory holds the module as an object does.
ClassFactory::ClassFactory() {
    Module::AddObject();
}

ClassFactory::~ClassFactory() {
    Module::ReleaseObject();
}

HRESULT STDMETHODCALLTYPE ClassFactory::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE ClassFactory::AddRef() {
    return ++refs_;
}

ULONG STDMETHODCALLTYPE ClassFactory::Release() {
    ULONG refs = --refs_;
    if (refs == 0) delete this;
    return refs;
}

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
