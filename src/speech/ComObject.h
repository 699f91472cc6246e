#pragma once
// What every object of the server is to COM: reference counted, holding the module while it
// lives, and answering QueryInterface for IUnknown and the interfaces it names.
#include <unknwn.h>

#include <atomic>

#include "speech/Module.h"

namespace speech {

template <class Interface>
class ComObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || Answers(riid)) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG refs = --refs_;
        if (refs == 0) delete this;
        return refs;
    }

protected:
    // Made with one reference, the creator's.
    ComObject() { Module::AddObject(); }
    virtual ~ComObject() { Module::ReleaseObject(); }
    // The interfaces besides IUnknown.
    virtual bool Answers(REFIID riid) const = 0;

private:
    std::atomic<ULONG> refs_{1};
};

}  // namespace speech
