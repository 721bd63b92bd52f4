/*
 * The failure path of EventData::As, which ends in an exception instead of returning.
 */
#include "core/event_data.h"

#include <stdexcept>

#include "core/type_name.h"

namespace core {

void EventData::ThrowWrongType(const std::type_info& wanted) const {
  // An empty std::any reports the type void, so a null payload is named separately.
  const std::string held = IsNull() ? "null" : ShortTypeName(value_.type());
  throw std::logic_error("event payload holds " + held + ", not " + ShortTypeName(wanted) +
                         ": unbox it as the type its raiser passes");
}

}  // namespace core
