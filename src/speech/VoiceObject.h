#pragma once
// The server's object: IVoiceServer for C++ callers and, through IDispatch, by member name for
// late-bound ones. Its speaking rate is its own; the voice it speaks with is the process's.
#include <atomic>
#include <memory>

#include "speech/ComObject.h"
#include "speech/IVoiceServer.h"

namespace speech {

class Speaker;

class VoiceObject final : public ComObject<IVoiceServer> {
public:
    static constexpr LONG kDefaultRate = 150;

    explicit VoiceObject(std::shared_ptr<Speaker> speaker);

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT* argError) override;

    // IVoiceServer
    HRESULT STDMETHODCALLTYPE Register(BSTR site, BSTR application) override;
    HRESULT STDMETHODCALLTYPE Speak(BSTR text, LONG flags) override;
    HRESULT STDMETHODCALLTYPE get_Speed(LONG* rate) override;
    HRESULT STDMETHODCALLTYPE put_Speed(LONG rate) override;
    HRESULT STDMETHODCALLTYPE get_IsSpeaking(VARIANT_BOOL* speaking) override;

private:
    ~VoiceObject() override;
    bool Answers(REFIID riid) const override;

    std::shared_ptr<Speaker> speaker_;
    std::atomic<LONG> rate_{kDefaultRate};
};

}  // namespace speech
