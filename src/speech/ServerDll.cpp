// Entry points of the in-process server DLL.
#include <windows.h>

#include <new>

#include "speech/ClassFactory.h"
#include "speech/Module.h"
#include "speech/Registration.h"
#include "speech/VoiceIds.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    // Thread notifications stay on: the statically linked thread library relies on them.
    if (reason == DLL_PROCESS_ATTACH) speech::Module::SetHandle(instance);
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Only the voice class is served.
    if (!IsEqualCLSID(clsid, speech::kVoiceClassId)) return CLASS_E_CLASSNOTAVAILABLE;
    speech::ClassFactory* factory = new (std::nothrow) speech::ClassFactory();
    if (!factory) return E_OUTOFMEMORY;
    // The factory is made with one reference; QueryInterface adds the caller's, and Release drops
    // the creator's, so a failed query deletes it.
    HRESULT hr = factory->QueryInterface(riid, object);
    factory->Release();
    return hr;
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    // S_FALSE while any object is alive or any lock is held.
    return speech::Module::CanUnload() ? S_OK : S_FALSE;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
    // Module::Path names the DLL's own file, and the scope defaults to the current user.
    return speech::RegisterServer(speech::Module::Path());
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
    return speech::UnregisterServer(speech::Module::Path());
}
