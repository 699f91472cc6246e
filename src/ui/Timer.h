#pragma once
#include "ui/Component.h"
#include "ui/Events.h"

namespace ui {

// A timer owned by a form (it dies with it). While Enabled with a positive Interval it ticks
// every Interval ms; enabling it or changing the interval starts the interval afresh.
class Timer : public Component {
public:
    Timer();
    ~Timer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    // Armed on the backend now.
    bool Running() const { return armed_; }

    // A tick as the backend delivers it: one dispatched event running OnTimer.
    void Tick();

    NotifyEvent OnTimer;

private:
    void Update();

    bool enabled_ = true;
    int interval_ = 1000;
    bool armed_ = false;
};

}  // namespace ui
