#pragma once

// Every header of the windows, the controllers, the real seams and the shell includes this
// first. Only the files built into tarnwick_ui (and what links it) are compiled with
// TARNWICK_WITH_WINDOWS, so a rule of the core that includes a window does not compile.

#ifndef TARNWICK_WITH_WINDOWS
#error "a window header included into the core: the core holds the rules, the windows build on it"
#endif
