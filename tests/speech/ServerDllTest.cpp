// The DLL's own entry points, loaded as COM loads them. Registration runs against a private
// stand-in for HKEY_CURRENT_USER, so it cannot disturb the other tests' server.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include <string>

#include "SpeechTestSupport.h"
#include "speech/Registration.h"
#include "speech/VoiceIds.h"

namespace {

using Entry = HRESULT(STDAPICALLTYPE*)();
using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

// Casts the address GetProcAddress finds through void* to the function-pointer type the caller
// names. A missing export comes back as null, so each test checks the pointer before calling it.
template <typename F>
F Export(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Each test loads the DLL from the server folder and keeps the path Windows reports for that
// module. It then points this process's HKEY_CURRENT_USER at a key of its own, so the DLL's
// registry writes land there.
class ServerDllTest : public testing::Test {
protected:
    void SetUp() override {
        dllPath_ = speechtest::ServerFolder() + L"\\TarveloVoice.dll";
        module_ = LoadLibraryW(dllPath_.c_str());
        ASSERT_NE(module_, nullptr);
        // Zero-filled, so a failed GetModuleFileNameW leaves loadedPath_ empty.
        wchar_t loaded[MAX_PATH * 2] = {};
        GetModuleFileNameW(module_, loaded, MAX_PATH * 2);
        loadedPath_ = loaded;
        // The process id in the key name gives each test process a separate key under the shared
        // test key.
        std::wstring name = L"Software\\TarveloSpeechTest\\" + std::to_wstring(GetCurrentProcessId());
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &override_,
                                  nullptr),
                  ERROR_SUCCESS);
        overrideName_ = name;
        // From here on, calls in this process that open HKEY_CURRENT_USER reach override_ instead.
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, override_), ERROR_SUCCESS);
    }

    // The override is lifted first, so that RegDeleteTreeW below removes the whole
    // Software\TarveloSpeechTest tree from the real HKEY_CURRENT_USER. The module is freed last.
    void TearDown() override {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        if (override_) RegCloseKey(override_);
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\TarveloSpeechTest");
        if (module_) FreeLibrary(module_);
    }

    std::wstring dllPath_, loadedPath_, overrideName_;
    HMODULE module_ = nullptr;
    HKEY override_ = nullptr;
};

TEST_F(ServerDllTest, RegistersForTheCurrentUserAndUnregisters) {
    auto registerServer = Export<Entry>(module_, "DllRegisterServer");
    auto unregisterServer = Export<Entry>(module_, "DllUnregisterServer");
    ASSERT_NE(registerServer, nullptr);
    ASSERT_NE(unregisterServer, nullptr);
    // The registration lives under the current user's Software\Classes, and ClassKeyPath must name
    // exactly this key.
    const std::wstring key = L"Software\\Classes\\CLSID\\{FF2C7A52-78F9-11CE-B762-00AA004CD65C}";
    EXPECT_EQ(speech::ClassKeyPath(), key);

    // Twice, as a second run of a setup program does: the same keys, no failure.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(registerServer(), S_OK) << "run " << run;
        // The server registers the path of the module as it was loaded, as GetModuleFileNameW
        // gives it.
        EXPECT_EQ(speechtest::ReadUserString(key + L"\\InprocServer32", nullptr), loadedPath_);
        EXPECT_EQ(speechtest::ReadUserString(key + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
        EXPECT_FALSE(speechtest::ReadUserString(key, nullptr).empty());
    }

    ASSERT_EQ(unregisterServer(), S_OK);
    HKEY gone = nullptr;
    // Unregistering removes the class key itself, not only its values.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
    // Nothing left to remove is no failure.
    EXPECT_EQ(unregisterServer(), S_OK);
}

TEST_F(ServerDllTest, HandsOutOnlyItsOwnClassAndUnloadsWhenUnused) {
    auto getClassObject = Export<GetClassObject>(module_, "DllGetClassObject");
    auto canUnload = Export<Entry>(module_, "DllCanUnloadNow");
    ASSERT_NE(getClassObject, nullptr);
    ASSERT_NE(canUnload, nullptr);

    IClassFactory* factory = nullptr;
    // Any class but the voice class is refused and factory stays null; here IID_IClassFactory is
    // passed as the class id. The refusal leaves nothing that keeps the module loaded.
    EXPECT_EQ(getClassObject(IID_IClassFactory, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(factory, nullptr);
    EXPECT_EQ(canUnload(), S_OK);

    ASSERT_EQ(getClassObject(speech::kVoiceClassId, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    // A live factory keeps the module from unloading.
    EXPECT_EQ(canUnload(), S_FALSE);
    // Passing the factory as the outer object asks for aggregation, which CreateInstance must
    // refuse.
    IUnknown* outer = reinterpret_cast<IUnknown*>(factory);
    IUnknown* object = nullptr;
    EXPECT_EQ(factory->CreateInstance(outer, IID_IUnknown, reinterpret_cast<void**>(&object)), CLASS_E_NOAGGREGATION);
    ASSERT_EQ(factory->CreateInstance(nullptr, speech::kVoiceInterfaceId, reinterpret_cast<void**>(&object)), S_OK);
    factory->Release();
    EXPECT_EQ(canUnload(), S_FALSE);  // the object holds the module
    object->Release();
    EXPECT_EQ(canUnload(), S_OK);

    factory = nullptr;
    ASSERT_EQ(getClassObject(speech::kVoiceClassId, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    // A lock outlasts the factory that took it: the module stays loaded until a later factory
    // calls LockServer(FALSE).
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory->Release();
    EXPECT_EQ(canUnload(), S_FALSE);  // locked
    ASSERT_EQ(getClassObject(speech::kVoiceClassId, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    factory->LockServer(FALSE);
    factory->Release();
    EXPECT_EQ(canUnload(), S_OK);
}

TEST_F(ServerDllTest, CreationFailsWithoutTheData) {
    // The DLL alone, without espeak-ng-data beside it: the caller learns it has no speech.
    speechtest::ScratchFolder scratch(L"bare");
    std::wstring bare = scratch.path() + L"\\TarveloVoice.dll";
    ASSERT_TRUE(CopyFileW(dllPath_.c_str(), bare.c_str(), FALSE));
    HMODULE module = LoadLibraryW(bare.c_str());
    ASSERT_NE(module, nullptr);
    // A copy at another path loads as a separate module, so its entry points are the copy's own.
    ASSERT_NE(module, module_);
    auto getClassObject = Export<GetClassObject>(module, "DllGetClassObject");
    IClassFactory* factory = nullptr;
    ASSERT_EQ(getClassObject(speech::kVoiceClassId, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    // Non-null beforehand, so the test sees a failed CreateInstance set the out pointer to null.
    IUnknown* object = reinterpret_cast<IUnknown*>(1);
    HRESULT hr = factory->CreateInstance(nullptr, speech::kVoiceInterfaceId, reinterpret_cast<void**>(&object));
    EXPECT_TRUE(FAILED(hr));
    EXPECT_EQ(object, nullptr);
    factory->Release();
    FreeLibrary(module);
}

}  // namespace
