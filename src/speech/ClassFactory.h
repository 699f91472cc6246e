#pragma once
// Makes the server's objects. The first object starts the process's voice; when espeak-ng
// cannot start (its data missing or unreadable) creation fails, so the caller learns at once
// that it has no speech.
#include <unknwn.h>

#include <atomic>

namespace speech {

class ClassFactory final : public IClassFactory {
public:
    ClassFactory();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    ~ClassFactory();

    std::atomic<ULONG> refs_{1};
};

}  // namespace speech
