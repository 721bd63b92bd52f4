#pragma once
// The one line a failed curl transfer reports: curl's name for the failure, then the detail
// the transfer wrote into its error buffer when it wrote any
// ("Couldn't connect to server: Failed to connect to 127.0.0.1 port 9: Connection refused").
// Desktop only: the web build has no curl.
#include <string>

#include <curl/curl.h>

namespace publisher {

// `errorBuffer` is the transfer's CURLOPT_ERRORBUFFER, zeroed before the transfer; it is
// read no further than its size, terminated or not.
std::string CurlErrorText(CURLcode code, const char (&errorBuffer)[CURL_ERROR_SIZE]);

}  // namespace publisher
