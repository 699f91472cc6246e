/*
 * Passes speech requests to the one engine made by CreateEngine, converting GBK text to UTF-16 for
 * it; speaking arms the poll timer, and the first silent tick disarms it.
 */
#include "trainer/SpeechBinding.h"

#include "base/Gbk.h"

void SpeechBinding::CreateEngine() {
    voice_text_ = media::CreateSpeechEngine();
    voice_text_->Register(base::GbkToUtf16("Demo Site"), base::GbkToUtf16("Demo App"));
    voice_text_->SetSpeed(150);
}

void SpeechBinding::SpeakText(const std::string& text) {
    if (voice_text_) voice_text_->Speak(base::GbkToUtf16(text), 16);
    poll_.SetEnabled(true);
}

void SpeechBinding::SetSpeed(int rate) {
    if (voice_text_) voice_text_->SetSpeed(rate);
}

bool SpeechBinding::PollSilent() {
    if (voice_text_ && voice_text_->IsSpeaking()) return false;
    // This is also reached when no engine exists, so a failed engine creation never leaves the
    // timer running.
    poll_.SetEnabled(false);
    return true;
}
