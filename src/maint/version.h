// The program's version: the text shown on the welcome screen, in report footers and sent to
// the launch point, the date of that release, and the version details report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tbk::maint {

inline constexpr const char* kVersionNumber = "084";
inline constexpr const char* kVersionDate = "10/12/2014";  // day/month/year

// Called with an argument (any value): returns the version text and writes nothing.
std::string PVDR(int any);
// Without an argument: also writes the version details report TPVDR.TXT and shows it in the
// report viewer. Returns the version text.
std::string PVDR();

// The lines of the version details report before its footer.
std::vector<std::string> version_report_lines();

}  // namespace tbk::maint
