/*
 * Keeps a backend timer armed only while enabled with a positive interval. Each change goes
 * through Update, which stops and rearms it so the interval restarts. Ticks run OnTimer as a
 * dispatched event, or directly when no application exists.
 */
#include "ui/Timer.h"

#include "ui/Application.h"
#include "ui/Backend.h"

namespace ui {

Timer::Timer() { Update(); }

Timer::~Timer() {
    if (armed_) CurrentBackend().StopTimer(*this);
}

void Timer::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    Update();
}

void Timer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    Update();
}

void Timer::Update() {
    if (armed_) {
        CurrentBackend().StopTimer(*this);
        armed_ = false;
    }
    // An interval of 0 or less leaves the timer disarmed even while enabled.
    if (enabled_ && interval_ > 0) {
        CurrentBackend().StartTimer(*this, interval_);
        armed_ = true;
    }
}

void Timer::Tick() {
    if (!enabled_ || !OnTimer) return;
    if (Application* app = Application::Current())
        app->Dispatch([this] { OnTimer(this); });
    else
        OnTimer(this);
}

}  // namespace ui
