#pragma once

// What the print options ask of the rest of the program: the saved labels' change check at
// every opening and the ink reminder after a print. Owned here, below the windows, so that
// the printing controller holds neither the saved-label controller nor the shell's windows;
// the application hands over the parts that answer.

namespace tw {

class SavedLabelChangeCheck
{
public:
    // Offers to save a changed saved label (Yes and No) before the print options open.
    virtual void checkBeforePrinting() = 0;

protected:
    ~SavedLabelChangeCheck() = default;
};

class InkReminder
{
public:
    // After a single or strip print, unless the user asked not to be reminded.
    virtual void remind() = 0;
    // The reminder is still open; the print options wait until it closes.
    virtual bool reminding() const = 0;

protected:
    ~InkReminder() = default;
};

} // namespace tw
