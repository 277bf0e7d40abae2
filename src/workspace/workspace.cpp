#include "workspace/workspace.h"

namespace tw {

Workspace::Workspace() : store_(folder_) {}

} // namespace tw
