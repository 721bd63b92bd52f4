/*
 * Joins curl's text for a code with the transfer's own detail, leaving out the colon when there is
 * none.
 */
#include "publisher/curl_error_text.h"

#include <cstring>

namespace publisher {

std::string CurlErrorText(CURLcode code, const char (&errorBuffer)[CURL_ERROR_SIZE]) {
  std::string text = curl_easy_strerror(code);
  const std::size_t detail = strnlen(errorBuffer, CURL_ERROR_SIZE);
  if (detail > 0) text.append(": ").append(errorBuffer, detail);
  return text;
}

}  // namespace publisher
