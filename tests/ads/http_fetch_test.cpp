/*
 * Checks how HttpFetch::Outcome turns a status, a body, a transport error and a
 * stopped-at-the-limit flag into one result. Each table row is one run of the parameterised test,
 * which compares all four result fields. The rows also fix which error text wins when two causes
 * meet.
 */
#include "ads/http_fetch.h"

#include <string>

#include <gtest/gtest.h>


namespace {

using ads::HttpFetch;

struct OutcomeCase {
  std::string name;
  long status;
  std::string body;
  std::string transportError;
  bool tooLong;  // the transfer stopped at the limit
  bool ok;
  std::string error;
};
// GoogleTest finds this by argument-dependent look-up and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

// Spells the number out instead of using MaxBodyBytes, so changing the limit makes the rows that
// use this text fail.
const std::string TooLongText = "the response is longer than 1048576 bytes";

class FetchOutcome : public testing::TestWithParam<OutcomeCase> {};

// Both builds' requests end here: the desktop's stops a body at the limit, the browser's
// hands over whatever arrived.
TEST_P(FetchOutcome, GivesTheBodyOnlyForAGoodAnswer) {
  const OutcomeCase& c = GetParam();
  const ads::HttpResult r = HttpFetch::Outcome(c.status, c.body, c.transportError, c.tooLong);
  EXPECT_EQ(r.ok, c.ok);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.error, c.error);
  // A failed answer must not hand over its body: the 404 row arrives with "missing" and has to end
  // empty.
  EXPECT_EQ(r.body, c.ok ? c.body : "");
}

// The limit is inclusive: MaxBodyBytes characters pass and one more fails. The stop flag beats the
// transport error's text, while a transport error without the flag beats the size.
INSTANTIATE_TEST_SUITE_P(
    Http, FetchOutcome,
    testing::Values(OutcomeCase{"Answered", 200, "{}", "", false, true, ""},
                    OutcomeCase{"AnsweredEmpty", 204, "", "", false, true, ""},
                    OutcomeCase{"NotFound", 404, "missing", "", false, false, "HTTP 404"},
                    OutcomeCase{"ServerError", 500, "", "", false, false, "HTTP 500"},
                    OutcomeCase{"NoAnswer", 0, "", "Timeout was reached", false, false, "Timeout was reached"},
                    OutcomeCase{"StoppedAtTheLimit", 200, "partial", "Failed writing", true, false, TooLongText},
                    OutcomeCase{"ArrivedPastTheLimit", 200, std::string(HttpFetch::MaxBodyBytes + 1, 'x'), "", false,
                                false, TooLongText},
                    OutcomeCase{"ArrivedAtTheLimit", 200, std::string(HttpFetch::MaxBodyBytes, 'x'), "", false, true,
                                ""},
                    OutcomeCase{"ErrorBeforeTheSize", 0, std::string(HttpFetch::MaxBodyBytes + 1, 'x'), "aborted",
                                false, false, "aborted"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
