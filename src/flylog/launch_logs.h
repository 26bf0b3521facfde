// The logs of one launch type of the day, and the aerotow log by tug.
#pragma once

#include <string_view>

namespace tbk::flylog {

// The launch types of the day's complete flights: none does nothing, one its log at once (the
// aerotow log when there was a tug), several a pick list with "All Aerotows" after them when
// there was a tug, repeated until Esc.
void LAUNCHLOG();

// Every flight of that launch type, complete or not, in take-off order: L_TYPE.TXT, shown.
void LNCH_LOG(std::string_view launch_type);
void write_launch_type_log(std::string_view launch_type);

// The complete flights behind each tug, in take-off order: ATOWS.TXT, shown.
void ATOWS();
void write_aerotow_log();

}  // namespace tbk::flylog
