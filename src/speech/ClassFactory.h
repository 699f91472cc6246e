#pragma once
// Makes the server's objects. The first object starts the process's voice; when espeak-ng
// cannot start (its data missing or unreadable) creation fails, so the caller learns at once
// that it has no speech.
#include "speech/ComObject.h"

namespace speech {

class ClassFactory final : public ComObject<IClassFactory> {
public:
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    bool Answers(REFIID riid) const override { return IsEqualIID(riid, IID_IClassFactory) != 0; }
};

}  // namespace speech
