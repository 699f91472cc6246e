/*
 * Implements the voice object's COM methods and a hand-written IDispatch over them. GetIDsOfNames
 * maps the names in kMembers to their DISPIDs. Invoke checks the call kind and argument count for
 * each DISPID, coerces the arguments through Argument and calls the matching IVoiceServer method.
 * Speak hands text to the shared Speaker at this object's own rate, and IsSpeaking reads that
 * Speaker's state. Speak, Speed and IsSpeaking calls can be logged to a file for tests.
 */
#include "speech/VoiceObject.h"

#include <oleauto.h>

#include <cstdio>
#include <string>

#include "speech/Module.h"
#include "speech/Speaker.h"
#include "speech/Synthesizer.h"
#include "speech/VoiceIds.h"

namespace speech {

namespace {

struct Member {
    const wchar_t* name;
    DISPID id;
};
// The IDs here are the cases Invoke switches on.
constexpr Member kMembers[] = {
    {L"Register", kDispRegister},
    {L"Speak", kDispSpeak},
    {L"Speed", kDispSpeed},
    {L"IsSpeaking", kDispIsSpeaking},
};

// One argument, coerced to `type`; arguments arrive last first.
class Argument {
public:
    Argument() { VariantInit(&value_); }
    ~Argument() { VariantClear(&value_); }
    Argument(const Argument&) = delete;
    Argument& operator=(const Argument&) = delete;

    // DISPPARAMS holds arguments in reverse order: with two arguments, position 0 reads rgvarg[1]
    // and position 1 reads rgvarg[0]. A failed coercion reports that array index through argError
    // and turns any error other than out-of-memory into DISP_E_TYPEMISMATCH. The coerced copy,
    // such as a BSTR, is owned here and cleared with the Argument.
    HRESULT Take(const DISPPARAMS* params, UINT position, VARTYPE type, UINT* argError) {
        UINT index = params->cArgs - 1 - position;
        HRESULT hr = VariantChangeType(&value_, &params->rgvarg[index], 0, type);
        if (FAILED(hr)) {
            if (argError) *argError = index;
            return hr == E_OUTOFMEMORY ? hr : DISP_E_TYPEMISMATCH;
        }
        return S_OK;
    }
    const VARIANT& value() const { return value_; }

private:
    VARIANT value_;
};

// End-to-end tests cannot hear: with TARVELO_VOICE_LOG naming a file, every call and answer
// is appended to it as a UTF-8 line.
void Trace(const char* member, const std::wstring& text, long value) {
    // Read once, on first use. A missing variable, or a path of MAX_PATH characters or more,
    // leaves the path empty and turns tracing off.
    static const std::wstring path = [] {
        wchar_t buffer[MAX_PATH];
        DWORD n = GetEnvironmentVariableW(L"TARVELO_VOICE_LOG", buffer, MAX_PATH);
        return n > 0 && n < MAX_PATH ? std::wstring(buffer, n) : std::wstring();
    }();
    if (path.empty()) return;
    // A line reads like "Speak hello 150" or "Speed 200".
    std::string line(member);
    if (!text.empty()) {
        int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
        std::string utf8(n, '\0');
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), n, nullptr, nullptr);
        line += " " + utf8;
    }
    line += " " + std::to_string(value) + "\n";
    // Opened for appending on each call, so lines from separate objects and runs follow one
    // another.
    if (FILE* f = _wfopen(path.c_str(), L"ab")) {
        fwrite(line.data(), 1, line.size(), f);
        fclose(f);
    }
}

}  // namespace

VoiceObject::VoiceObject(std::shared_ptr<Speaker> speaker) : speaker_(std::move(speaker)) {}

// The last object stops the voice before the module may unload.
VoiceObject::~VoiceObject() { speaker_.reset(); }

// True for IDispatch and for the voice interface identifier.
bool VoiceObject::Answers(REFIID riid) const {
    return IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, kVoiceInterfaceId);
}

HRESULT STDMETHODCALLTYPE VoiceObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;  // no type library: callers bind by name
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VoiceObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    // With no type information, every index is out of range.
    return DISP_E_BADINDEX;
}

// Only the first name is a member name; any further names would be parameter names, which are
// never known. They get DISPID_UNKNOWN and make the call fail even when the member was found. A
// name matching no member also gives DISP_E_UNKNOWNNAME.
HRESULT STDMETHODCALLTYPE VoiceObject::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids) return E_POINTER;
    if (count == 0) return S_OK;
    HRESULT hr = S_OK;
    ids[0] = DISPID_UNKNOWN;
    for (const Member& member : kMembers) {
        // Automation names ignore letter case.
        if (names[0] && CompareStringOrdinal(names[0], -1, member.name, -1, TRUE) == CSTR_EQUAL) ids[0] = member.id;
    }
    if (ids[0] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    // Arguments are passed by position only.
    for (UINT i = 1; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
        hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

// A property put may carry exactly one named argument, DISPID_PROPERTYPUT; any other named
// argument is refused before any member runs.
HRESULT STDMETHODCALLTYPE VoiceObject::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                                              VARIANT* result, EXCEPINFO*, UINT* argError) {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    DISPPARAMS none{};
    if (!params) params = &none;
    // Each flag is tested on its own, since a caller may set METHOD and PROPERTYGET together.
    const bool method = flags & DISPATCH_METHOD;
    const bool get = flags & DISPATCH_PROPERTYGET;
    const bool put = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    const bool putNamed = params->cNamedArgs == 1 && params->rgdispidNamedArgs &&
                          params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
    if (params->cNamedArgs > 0 && !(put && putNamed)) return DISP_E_NONAMEDARGS;
    // All of the union cleared: a caller that reads the 16-bit truth value as a wider integer
    // still sees 0 or non-zero.
    if (result) ZeroMemory(result, sizeof(VARIANT));

    switch (id) {
    case kDispRegister: {
        if (!method) return DISP_E_MEMBERNOTFOUND;
        // Register takes exactly two arguments coerced to strings, and the method ignores both.
        if (params->cArgs != 2) return DISP_E_BADPARAMCOUNT;
        Argument site, application;
        HRESULT hr = site.Take(params, 0, VT_BSTR, argError);
        if (SUCCEEDED(hr)) hr = application.Take(params, 1, VT_BSTR, argError);
        if (SUCCEEDED(hr)) hr = Register(site.value().bstrVal, application.value().bstrVal);
        return hr;
    }
    case kDispSpeak: {
        if (!method) return DISP_E_MEMBERNOTFOUND;
        // The optional second argument is coerced to a 32-bit integer and passed as flags, which
        // Speak ignores.
        if (params->cArgs < 1 || params->cArgs > 2) return DISP_E_BADPARAMCOUNT;
        Argument text, options;
        HRESULT hr = text.Take(params, 0, VT_BSTR, argError);
        if (SUCCEEDED(hr) && params->cArgs == 2) hr = options.Take(params, 1, VT_I4, argError);
        if (SUCCEEDED(hr)) hr = Speak(text.value().bstrVal, params->cArgs == 2 ? options.value().lVal : 0);
        return hr;
    }
    case kDispSpeed: {
        // A put is checked before a get, so a call carrying both flags is treated as a put.
        if (put) {
            if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
            Argument rate;
            HRESULT hr = rate.Take(params, 0, VT_I4, argError);
            return SUCCEEDED(hr) ? put_Speed(rate.value().lVal) : hr;
        }
        if (!get) return DISP_E_MEMBERNOTFOUND;
        if (params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
        LONG rate = 0;
        HRESULT hr = get_Speed(&rate);
        if (SUCCEEDED(hr) && result) {
            result->vt = VT_I4;
            result->lVal = rate;
        }
        return hr;
    }
    case kDispIsSpeaking: {
        if (!get) return DISP_E_MEMBERNOTFOUND;
        if (params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
        VARIANT_BOOL speaking = VARIANT_FALSE;
        HRESULT hr = get_IsSpeaking(&speaking);
        if (SUCCEEDED(hr) && result) {
            result->vt = VT_BOOL;
            result->boolVal = speaking;
        }
        return hr;
    }
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT STDMETHODCALLTYPE VoiceObject::Register(BSTR, BSTR) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VoiceObject::Speak(BSTR text, LONG) {
    // A null BSTR is the empty text.
    std::wstring words = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    speaker_->Speak(words, rate_);
    Trace("Speak", words, rate_);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VoiceObject::get_Speed(LONG* rate) {
    if (!rate) return E_POINTER;
    *rate = rate_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VoiceObject::put_Speed(LONG rate) {
    // Stored clamped, so get_Speed returns the rate that will be used: a put of 30 followed by a
    // get gives 80.
    rate_ = Synthesizer::ClampRate(rate);
    Trace("Speed", std::wstring(), rate_);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VoiceObject::get_IsSpeaking(VARIANT_BOOL* speaking) {
    if (!speaking) return E_POINTER;
    *speaking = speaker_->IsSpeaking() ? VARIANT_TRUE : VARIANT_FALSE;
    Trace("IsSpeaking", std::wstring(), *speaking ? 1 : 0);
    return S_OK;
}

}  // namespace speech
