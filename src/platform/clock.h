#pragma once
// Local date and frame time, injectable so tests pick the day.
namespace yoi::platform {

struct Date {
    int year = 2026, month = 1, day = 1;
    int yyyymmdd() const { return year * 10000 + month * 100 + day; }
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date today() const = 0;
    float dt = 1.0f / 60.0f;  // seconds since the last frame, set by the frame loop
};

class SystemClock : public Clock {
public:
    Date today() const override;  // local calendar date
};

class FixedClock : public Clock {
public:
    explicit FixedClock(Date d = {}) : date(d) {}
    Date today() const override { return date; }
    Date date;
};

}  // namespace yoi::platform
