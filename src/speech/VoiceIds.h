#pragma once
// Identifiers of the speech server: the class and the automation interface the trainer asks
// for, and the member identifiers of that interface.
#include <windows.h>
#include <oaidl.h>

namespace speech {

// {FF2C7A52-78F9-11CE-B762-00AA004CD65C}
extern const CLSID kVoiceClassId;
// {FF2C7A50-78F9-11CE-B762-00AA004CD65C}
extern const IID kVoiceInterfaceId;

// Member identifiers handed out by GetIDsOfNames; callers bind by name, so only uniqueness matters.
constexpr DISPID kDispRegister = 1;
constexpr DISPID kDispSpeak = 2;
constexpr DISPID kDispSpeed = 3;
constexpr DISPID kDispIsSpeaking = 4;

// The class identifier in registry form, with braces.
const wchar_t* VoiceClassIdText();

}  // namespace speech
