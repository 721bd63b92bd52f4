/*
 * Turns the compiler's mangled type name into a bare class name, keeping the mangled text when
 * demangling fails.
 */
#include "core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace core {

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, so it must be released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string full = status == 0 && demangled ? demangled.get() : type.name();
  if (auto angle = full.find('<'); angle != std::string::npos) full.erase(angle);
  // Runs after the template cut, or a "::" inside the arguments would be found: "a::Box<b::Item>"
  // becomes "a::Box", then "Box".
  if (auto colons = full.rfind("::"); colons != std::string::npos) full.erase(0, colons + 2);
  return full;
}

}  // namespace core
