/*
 * Selects an ease formula at run time through a table of function pointers, and converts between
 * eases and their names by scanning one list. Unknown names give no value, while unknown eases act
 * as Linear.
 */
#include "platform/motion/ease.h"

#include <array>
#include <cstddef>
#include <utility>

#include "platform/motion/ease_curves.h"

namespace platform {

namespace {

// EaseCount follows from the last enumerator, so a new ease goes before InOutBounce and needs a
// row here; a row left out would be an empty name paired with Linear.
constexpr std::array<std::pair<std::string_view, Ease>, EaseCount> Names{{
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

template <std::size_t... I>
float Dispatch(Ease ease, std::index_sequence<I...>, float t) {
  using Formula = float (*)(float);
  // The pointers stand in enumerator order, so the ease's own value is the index: InQuad is 4 and
  // picks the fifth formula.
  static constexpr Formula formulas[] = {&EaseAt<static_cast<Ease>(I)>...};
  const auto index = static_cast<std::size_t>(ease);
  // An ease outside the list reads as Linear.
  return index < EaseCount ? formulas[index](t) : EaseAt<Ease::Linear>(t);
}

}  // namespace

float Evaluate(Ease ease, float t) {
  return Dispatch(ease, std::make_index_sequence<EaseCount>{}, t);
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [n, e] : Names)
    if (n == name) return e;
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  for (const auto& [n, e] : Names)
    if (e == ease) return n;
  return "Linear";
}

}  // namespace platform
