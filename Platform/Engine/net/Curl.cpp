/*
 * Holds the address check and the transfer options that the downloader and the HTTP client both
 * apply to their libcurl handles.
 */
#include "Engine/net/Curl.h"

#include <curl/curl.h>

namespace engine
{
namespace
{

constexpr long kLowSpeedBytes = 1;
constexpr long kLowSpeedSeconds = 5;
constexpr long kMaxRedirects = 10;

struct GlobalInit
{
    GlobalInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

} // namespace

bool isWebUrl(const std::string& url)
{
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void applyCommonOptions(CURL* curl, const std::string& url, long connectTimeoutSeconds)
{
    // A local static is initialised once even when two threads arrive together, so the global
    // set-up is not repeated.
    static GlobalInit once;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
    // Transfers run on several threads, where libcurl's signal-based time-outs would be unsafe.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
}

} // namespace engine
