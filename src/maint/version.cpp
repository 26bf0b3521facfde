#include "maint/version.h"

namespace tbk::maint {

std::string PVDR(int /*any*/) { return kVersionNumber; }

}  // namespace tbk::maint
