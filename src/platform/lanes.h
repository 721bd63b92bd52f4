#pragma once
// Four floats worked on at once through the compiler's vector extension (GCC, Clang and
// Emscripten all have it): the arithmetic of four scalars, each lane rounded exactly as its
// scalar would be, in a quarter of the instructions. For the short series run every frame.
namespace platform {

using Lanes = float __attribute__((vector_size(16)));

// c[0] + c[1] z + ... + c[n-1] z^(n-1) in every lane, summed in pairs (Estrin's scheme) so
// the multiplications overlap instead of waiting on each other.
inline Lanes Series(Lanes z, const Lanes (&c)[5]) {
  const Lanes z2 = z * z;
  return (c[0] + c[1] * z) + z2 * ((c[2] + c[3] * z) + z2 * c[4]);
}
inline Lanes Series(Lanes z, const Lanes (&c)[6]) {
  const Lanes z2 = z * z;
  return (c[0] + c[1] * z) + z2 * ((c[2] + c[3] * z) + z2 * (c[4] + c[5] * z));
}

}  // namespace platform
