#pragma once
// The speech server's automation interface (IID speech::kVoiceInterfaceId). It is dual: the
// trainer binds late, through IDispatch with the member names Register, Speak, Speed and
// IsSpeaking. The v-table part after IDispatch is this server's own order, for C++ callers that
// include this header.
#include <oaidl.h>
#include <windows.h>

namespace speech {

struct IVoiceServer : public IDispatch {
    // Accepted and not used: the server needs no registration of its callers.
    virtual HRESULT STDMETHODCALLTYPE Register(BSTR site, BSTR application) = 0;
    // Starts speaking `text` and returns at once; a text that arrives while the server still
    // speaks replaces the one being spoken. `flags` is accepted and not used.
    virtual HRESULT STDMETHODCALLTYPE Speak(BSTR text, LONG flags) = 0;
    // Speaking rate in words per minute, kept within the synthesiser's range.
    virtual HRESULT STDMETHODCALLTYPE get_Speed(LONG* rate) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Speed(LONG rate) = 0;
    // VARIANT_TRUE from Speak until the last of its audio has been played.
    virtual HRESULT STDMETHODCALLTYPE get_IsSpeaking(VARIANT_BOOL* speaking) = 0;
};

}  // namespace speech
