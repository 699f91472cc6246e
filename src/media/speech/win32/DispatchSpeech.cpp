// The speech server reached through its automation interface: the members are found by name
// (GetIDsOfNames) and called through IDispatch::Invoke, so any server that offers Register,
// Speak, Speed and IsSpeaking under the class below serves the trainer.
#include <objbase.h>
#include <oleauto.h>
#include <windows.h>

#include <cstdio>

#include "base/Error.h"
#include "base/WideText.h"
#include "media/win32/Devices.h"
#include "media/speech/SpeechEngine.h"

namespace media {
namespace {

// The engine's class and the automation interface the trainer asks it for.
const CLSID kEngineClass = {0xFF2C7A52, 0x78F9, 0x11CE, {0xB7, 0x62, 0x00, 0xAA, 0x00, 0x4C, 0xD6, 0x5C}};
const IID kEngineInterface = {0xFF2C7A50, 0x78F9, 0x11CE, {0xB7, 0x62, 0x00, 0xAA, 0x00, 0x4C, 0xD6, 0x5C}};

// When the system has no text for the code, the message reads "OLE error" followed by the code as
// eight upper-case hex digits.
std::string SystemMessage(HRESULT hr) {
    std::string message = base::SystemMessage(static_cast<unsigned long>(hr));
    if (message.empty()) {
        char code[32];
        std::snprintf(code, sizeof code, "OLE error %08X", static_cast<unsigned>(hr));
        message = code;
    }
    return message;
}

// The description the server put in the exception info wins; without one, its scode replaces hr.
// The caller owns the three strings in EXCEPINFO, so they are freed here before the throw.
[[noreturn]] void Fail(HRESULT hr, EXCEPINFO* info = nullptr) {
    std::string message;
    if (info != nullptr) {
        if (info->pfnDeferredFillIn != nullptr) info->pfnDeferredFillIn(info);
        if (info->bstrDescription != nullptr) message = base::WideToGbk(info->bstrDescription);
        if (info->scode != 0 && message.empty()) hr = info->scode;
        SysFreeString(info->bstrSource);
        SysFreeString(info->bstrDescription);
        SysFreeString(info->bstrHelpFile);
    }
    if (message.empty()) message = SystemMessage(hr);
    throw SpeechError(message);
}

// A BSTR owned for the length of one call.
class Bstr {
public:
    // The length is passed explicitly, so an empty text gives a zero-length BSTR; a null result
    // can only mean allocation failed.
    explicit Bstr(const std::u16string& text)
        : s_(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()))) {
        if (s_ == nullptr) Fail(E_OUTOFMEMORY);
    }
    ~Bstr() { SysFreeString(s_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR get() const { return s_; }

private:
    BSTR s_;
};

// Holds one IDispatch reference and, when CreateDispatchEngine started COM on this thread, the
// matching CoUninitialize. The reference is released first, while COM is still running.
class DispatchEngine : public SpeechEngine {
public:
    explicit DispatchEngine(IDispatch* dispatch, bool uninitialize) : dispatch_(dispatch), uninitialize_(uninitialize) {}
    ~DispatchEngine() override {
        dispatch_->Release();
        if (uninitialize_) CoUninitialize();
    }
    DispatchEngine(const DispatchEngine&) = delete;
    DispatchEngine& operator=(const DispatchEngine&) = delete;

    void Register(const std::u16string& site, const std::u16string& application) override {
        Bstr s(site), a(application);
        // The Bstr objects own the strings, so the VARIANTs only borrow them and are never passed
        // to VariantClear.
        VARIANT args[2];
        // Invoke takes the arguments last first.
        args[1].vt = VT_BSTR;
        args[1].bstrVal = s.get();
        args[0].vt = VT_BSTR;
        args[0].bstrVal = a.get();
        Call(L"Register", DISPATCH_METHOD, args, 2, nullptr);
    }

    void Speak(const std::u16string& text, int flags) override {
        Bstr t(text);
        VARIANT args[2];
        // The text is the first argument of Speak, so it takes the higher index; the flags come
        // second.
        args[1].vt = VT_BSTR;
        args[1].bstrVal = t.get();
        args[0].vt = VT_I4;
        args[0].lVal = flags;
        Call(L"Speak", DISPATCH_METHOD, args, 2, nullptr);
    }

    void SetSpeed(int rate) override {
        VARIANT arg;
        arg.vt = VT_I4;
        arg.lVal = rate;
        // A property put needs the named argument DISPID_PROPERTYPUT, which Call adds for this
        // kind.
        Call(L"Speed", DISPATCH_PROPERTYPUT, &arg, 1, nullptr);
    }

    bool IsSpeaking() override {
        VARIANT result;
        VariantInit(&result);
        Call(L"IsSpeaking", DISPATCH_PROPERTYGET, nullptr, 0, &result);
        VARIANT value;
        VariantInit(&value);
        // The result is converted to VT_I4, so a boolean or any numeric type the server returns
        // works: VARIANT_TRUE becomes -1, which reads as true. The result is cleared before hr is
        // checked, so it is freed either way.
        HRESULT hr = VariantChangeType(&value, &result, 0, VT_I4);
        VariantClear(&result);
        if (FAILED(hr)) Fail(hr);
        return value.lVal != 0;
    }

private:
    // The name is looked up again on every call; no DISPID is cached.
    DISPID Id(const wchar_t* name) {
        LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
        DISPID id = DISPID_UNKNOWN;
        HRESULT hr = dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
        if (FAILED(hr)) Fail(hr);
        return id;
    }

    void Call(const wchar_t* name, WORD kind, VARIANT* args, UINT count, VARIANT* result) {
        DISPID id = Id(name);
        DISPID put = DISPID_PROPERTYPUT;
        DISPPARAMS params{};
        params.rgvarg = args;
        params.cArgs = count;
        if (kind == DISPATCH_PROPERTYPUT) {
            params.rgdispidNamedArgs = &put;
            params.cNamedArgs = 1;
        }
        EXCEPINFO info{};
        UINT bad = 0;
        HRESULT hr = dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, result, &info, &bad);
        // DISP_E_EXCEPTION is the only code for which the server filled the exception info, so
        // only then is the info passed to Fail.
        if (hr == DISP_E_EXCEPTION) Fail(hr, &info);
        if (FAILED(hr)) Fail(hr);
    }

    IDispatch* dispatch_;
    bool uninitialize_;
};

}  // namespace

std::unique_ptr<SpeechEngine> win32::CreateDispatchEngine() {
    // The user-interface thread may already be in an apartment; only a successful start here is
    // ended with the engine.
    HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE, returned when the thread is already in this apartment, also counts as success and
    // needs its own CoUninitialize; RPC_E_CHANGED_MODE is a failure and leaves the existing
    // apartment alone.
    bool uninitialize = SUCCEEDED(init);
    IUnknown* object = nullptr;
    HRESULT hr = CoCreateInstance(kEngineClass, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, kEngineInterface,
                                  reinterpret_cast<void**>(&object));
    if (FAILED(hr)) {
        // No engine will own the COM start yet, so it is undone here before the throw.
        if (uninitialize) CoUninitialize();
        Fail(hr);
    }
    // The interface is an automation interface; its IDispatch part is what the calls go through.
    IDispatch* dispatch = nullptr;
    hr = object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    // The first pointer is released whether or not the query succeeded; dispatch holds its own
    // reference.
    object->Release();
    if (FAILED(hr)) {
        if (uninitialize) CoUninitialize();
        Fail(hr);
    }
    // The engine takes over the IDispatch reference and the duty to end COM.
    return std::make_unique<DispatchEngine>(dispatch, uninitialize);
}

}  // namespace media
