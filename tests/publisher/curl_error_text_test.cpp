// The line a failed transfer reports, shared by the tuning fetch, the download cache and the
// feedback upload: curl's name for the failure, then the transfer's own detail when it left one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "publisher/curl_error_text.h"
#include "support/case_name.h"

namespace {

struct CurlErrorCase {
  const char* name;
  CURLcode code;
  std::string detail;  // written into the error buffer; longer than the buffer fills it whole
  std::string expected;
};

class CurlErrorText : public testing::TestWithParam<CurlErrorCase> {};

TEST_P(CurlErrorText, NamesTheFailureThenTheTransfersDetail) {
  const CurlErrorCase& c = GetParam();
  char buffer[CURL_ERROR_SIZE] = {};
  std::copy_n(c.detail.begin(), std::min(c.detail.size(), sizeof buffer), buffer);
  EXPECT_EQ(publisher::CurlErrorText(c.code, buffer), c.expected);
}

const std::string Full(CURL_ERROR_SIZE, 'x');

INSTANTIATE_TEST_SUITE_P(
    Transfers, CurlErrorText,
    testing::Values(
        CurlErrorCase{"refused, with detail", CURLE_COULDNT_CONNECT,
                      "Failed to connect to 127.0.0.1 port 9: Connection refused",
                      "Couldn't connect to server: Failed to connect to 127.0.0.1 port 9: Connection refused"},
        CurlErrorCase{"timed out, with detail", CURLE_OPERATION_TIMEDOUT, "Operation timed out after 5000 milliseconds",
                      "Timeout was reached: Operation timed out after 5000 milliseconds"},
        CurlErrorCase{"no detail left", CURLE_WRITE_ERROR, "", "Failed writing received data to disk/application"},
        CurlErrorCase{"unknown host, no detail", CURLE_COULDNT_RESOLVE_HOST, "", "Couldn't resolve host name"},
        // A buffer filled to its last byte is read up to its end and no further.
        CurlErrorCase{"unterminated detail", CURLE_TOO_MANY_REDIRECTS, Full,
                      "Number of redirects hit maximum amount: " + Full}),
    testing_support::CaseName{});

}  // namespace
