#pragma once

// The hourglass while a command works: shown for the life of the object, restored however
// the command ends.

namespace tw {

class BusyPointer
{
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

    // Restores the pointer before the end of the command (a message the user must read).
    void restore();

private:
    bool shown_ = true;
};

} // namespace tw
