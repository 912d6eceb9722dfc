// The local time as the log writes it into records and file names.
#pragma once

#include <string>

namespace Common::detail
{

// year "-" month "-" day " " hour SEP minute SEP second SEP ms, no part padded; ms is the last
// three characters of the millisecond clock's text.
std::string logTimeText(char timeSeparator);

} // namespace Common::detail
