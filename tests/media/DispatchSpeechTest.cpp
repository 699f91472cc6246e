// The Windows speech binding against an automation object of the test's own, registered in
// this process for the engine's class: the binding must find every member by its name and pass
// the arguments as an automation client does.
#include <gtest/gtest.h>
#include <objbase.h>
#include <oleauto.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "base/Gbk.h"
#include "media/speech/SpeechEngine.h"
#include "media/win32/Devices.h"

namespace {

// SetUp registers the Factory for this class in the process, so the binding's creation reaches
// Voice instead of an installed engine.
const CLSID kEngineClass = {0xFF2C7A52, 0x78F9, 0x11CE, {0xB7, 0x62, 0x00, 0xAA, 0x00, 0x4C, 0xD6, 0x5C}};
// Voice's QueryInterface accepts this interface as well as IUnknown and IDispatch.
const IID kEngineInterface = {0xFF2C7A50, 0x78F9, 0x11CE, {0xB7, 0x62, 0x00, 0xAA, 0x00, 0x4C, 0xD6, 0x5C}};

// A late-bound server: member ids are its own (not the order of any declaration), and every
// call is written down as "<member> <kind> <arguments in the caller's order>".
class Voice : public IDispatch {
public:
    // One line per Invoke in the form "<name> <method|put|get> [named] <args>", compared whole by
    // the tests.
    std::vector<std::string> calls;
    // The ids are deliberately scattered, so a binding that assumed declaration order would call
    // the wrong member. Erasing a name makes GetIDsOfNames refuse it.
    std::map<std::wstring, DISPID> ids{{L"Register", 31}, {L"Speak", 7}, {L"Speed", 12}, {L"IsSpeaking", 40}};
    // Once this is not S_OK, every Invoke still records its line and then returns this code.
    HRESULT fail_with = S_OK;          // what Invoke answers, once set
    const wchar_t* description = nullptr;  // with DISP_E_EXCEPTION
    // Copied out by every property get, so a test sets it before reading IsSpeaking.
    VARIANT speaking{};
    // Counts live references. Release never deletes, because Voice is a member of the fixture, and
    // the tests check that the count returns to zero.
    ULONG refs = 0;

    // Hands out this same object for all three interfaces, adding a reference each time, as COM
    // requires of a successful QueryInterface.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == kEngineInterface) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    // Reports no type information, so the binding can only find members through GetIDsOfNames.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
        *n = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Looks names up one at a time. An unknown name yields DISPID_UNKNOWN and DISP_E_UNKNOWNNAME,
    // which is what an absent member looks like to a client.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* out) override {
        if (count != 1) return E_INVALIDARG;
        auto it = ids.find(names[0]);
        if (it == ids.end()) {
            out[0] = DISPID_UNKNOWN;
            return DISP_E_UNKNOWNNAME;
        }
        out[0] = it->second;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* info, UINT*) override {
        std::string line;
        // Reverse lookup from id to name. An id the map does not hold leaves the name empty.
        for (const auto& [name, value] : ids)
            if (value == id) line = base::Utf16ToUtf8(std::u16string(name.begin(), name.end()));
        // DISPATCH_METHOD gives "method" and DISPATCH_PROPERTYPUT gives "put". Any other flag
        // value is written as "get".
        line += kind == DISPATCH_METHOD ? " method" : kind == DISPATCH_PROPERTYPUT ? " put" : " get";
        // A property put from an automation client passes its value as the single named argument
        // DISPID_PROPERTYPUT, so "named" proves the binding did so.
        if (params->cNamedArgs == 1 && params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT) line += " named";
        // rgvarg holds the arguments last-first, so counting down from cArgs - 1 to 0 writes them
        // in the caller's order, e.g. Register gives 'Demo Site' 'Demo App'.
        for (UINT i = params->cArgs; i-- > 0;) {
            const VARIANT& v = params->rgvarg[i];
            if (v.vt == VT_BSTR)
                line += " '" + base::Utf16ToUtf8(std::u16string(v.bstrVal, v.bstrVal + SysStringLen(v.bstrVal))) + "'";
            else if (v.vt == VT_I4)
                line += " " + std::to_string(v.lVal);
            else
                line += " vt" + std::to_string(v.vt);
        }
        // Recorded before the failure check, so a failing call is still visible in calls.
        calls.push_back(line);
        if (fail_with != S_OK) {
            // The description is filled in only for DISP_E_EXCEPTION with a non-null EXCEPINFO,
            // with its scode set to E_FAIL.
            if (fail_with == DISP_E_EXCEPTION && info != nullptr) {
                *info = EXCEPINFO{};
                info->scode = E_FAIL;
                info->bstrDescription = SysAllocString(description);
            }
            return fail_with;
        }
        // Only property gets return a value. Methods and puts leave result untouched.
        if (kind == DISPATCH_PROPERTYGET && result != nullptr) VariantCopy(result, &speaking);
        return S_OK;
    }
};

// Serves the fixture's single Voice for every creation. Its reference counting returns constants,
// since the factory lives in the fixture and is never freed through COM.
class Factory : public IClassFactory {
public:
    explicit Factory(Voice& voice) : voice_(voice) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        // Aggregation is refused, and any other request is answered by Voice's own QueryInterface.
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        return voice_.QueryInterface(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    Voice& voice_;
};

class DispatchSpeech : public ::testing::Test {
protected:
    // Each test gets its own apartment and registration, so a test that revokes the class does not
    // affect the next one.
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        // The cookie is kept because only it can revoke the registration.
        ASSERT_EQ(CoRegisterClassObject(kEngineClass, &factory, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                        REGCLS_MULTIPLEUSE, &cookie),
                  S_OK);
    }
    // The registration is revoked before COM is shut down for the thread.
    void TearDown() override {
        CoRevokeClassObject(cookie);
        CoUninitialize();
    }
    Voice voice;
    // Declared after voice, so the reference binds to an already constructed Voice.
    Factory factory{voice};
    DWORD cookie = 0;
};

TEST_F(DispatchSpeech, EveryOperationIsCalledByItsNameWithAutomationArguments) {
    {
        std::unique_ptr<media::SpeechEngine> engine = media::win32::CreateDispatchEngine();
        engine->Register(u"Demo Site", u"Demo App");
        engine->Speak(base::Utf8ToUtf16(u8"词 word"), 16);
        engine->SetSpeed(150);
        // Speed must arrive as a property put with a named argument, while the other two are
        // methods. The Chinese text survives the UTF-16 round trip.
        EXPECT_EQ(voice.calls, (std::vector<std::string>{"Register method 'Demo Site' 'Demo App'",
                                                         u8"Speak method '词 word' 16", "Speed put named 150"}));
        EXPECT_GT(voice.refs, 0u);
    }
    // Zero means every reference the binding took, through creation and QueryInterface, was
    // released when the engine was destroyed.
    EXPECT_EQ(voice.refs, 0u);  // released with the engine
}

TEST_F(DispatchSpeech, IsSpeakingTakesAnyTruthValue) {
    struct Case {
        VARTYPE vt;
        long value;
        bool speaking;
    };
    std::unique_ptr<media::SpeechEngine> engine = media::win32::CreateDispatchEngine();
    // Truth is taken from the value whatever its variant type: VARIANT_TRUE, I2 1 and I4 -1 count
    // as speaking, and zero of either type does not.
    for (Case c : {Case{VT_BOOL, VARIANT_TRUE, true}, Case{VT_BOOL, VARIANT_FALSE, false}, Case{VT_I2, 1, true},
                   Case{VT_I2, 0, false}, Case{VT_I4, -1, true}}) {
        SCOPED_TRACE(c.vt);
        // Cleared before each rewrite so the old value is released before the type changes.
        VariantClear(&voice.speaking);
        voice.speaking.vt = c.vt;
        if (c.vt == VT_BOOL)
            voice.speaking.boolVal = static_cast<VARIANT_BOOL>(c.value);
        else if (c.vt == VT_I2)
            voice.speaking.iVal = static_cast<SHORT>(c.value);
        else
            voice.speaking.lVal = c.value;
        EXPECT_EQ(engine->IsSpeaking(), c.speaking);
    }
    // Reading the state must be a property get with no arguments.
    EXPECT_EQ(voice.calls.back(), "IsSpeaking get");
}

// With DISP_E_EXCEPTION the error text is the server's description. A plain failure code and a
// missing member name also become SpeechError.
TEST_F(DispatchSpeech, FailuresAreSpeechErrorsWithTheServersOrTheSystemsText) {
    std::unique_ptr<media::SpeechEngine> engine = media::win32::CreateDispatchEngine();
    voice.fail_with = DISP_E_EXCEPTION;
    voice.description = L"busy";
    try {
        engine->Speak(u"word", 16);
        ADD_FAILURE() << "no error";
    } catch (const media::SpeechError& e) {
        EXPECT_STREQ(e.what(), "busy");
    }
    voice.fail_with = E_FAIL;
    EXPECT_THROW(engine->SetSpeed(90), media::SpeechError);
    voice.fail_with = S_OK;
    voice.ids.erase(L"IsSpeaking");  // a server without the member
    EXPECT_THROW(engine->IsSpeaking(), media::SpeechError);
}

TEST_F(DispatchSpeech, WithoutAServerForTheClassCreationFails) {
    // Revoked here so nothing in this process serves the class. The cookie is reset because the
    // registration is already gone.
    CoRevokeClassObject(cookie);
    cookie = 0;
    // The project's own server may be registered on this machine; only its absence is checked.
    HKEY key = nullptr;
    // A server registered on the machine for this class would make creation succeed, so the check
    // is skipped rather than failed.
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID\\{FF2C7A52-78F9-11CE-B762-00AA004CD65C}", 0, KEY_READ, &key) ==
        ERROR_SUCCESS) {
        RegCloseKey(key);
        GTEST_SKIP() << "a speech server is registered";
    }
    EXPECT_THROW(media::win32::CreateDispatchEngine(), media::SpeechError);
}

}  // namespace
