// The program's version: the text shown on the welcome screen, in report footers and sent to
// the launch point, and the date of that release.
#pragma once

#include <string>

namespace tbk::maint {

inline constexpr const char* kVersionNumber = "084";
inline constexpr const char* kVersionDate = "10/12/2014";  // day/month/year

// Called with an argument (any value): returns the version text and writes nothing. The form
// without an argument, which also writes and shows the version details report, comes with the
// report viewer.
std::string PVDR(int any);

}  // namespace tbk::maint
