// A file of the core that includes a window header. It must not compile: the layering.WindowGuard
// test builds it and looks for the guard's message.
#include "editor/ui/label_canvas.h"
