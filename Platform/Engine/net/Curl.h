// Settings shared by every request the engine makes with libcurl.
#pragma once

#include <string>

typedef void CURL;

namespace engine
{

// Only web addresses are fetched: no file, ftp or other schemes, also after a redirect.
bool isWebUrl(const std::string& url);
// Follows redirects within http and https, gives up a connection after the time-out and a transfer
// that stalls below one byte a second for five seconds.
void applyCommonOptions(CURL* curl, const std::string& url, long connectTimeoutSeconds);

} // namespace engine
