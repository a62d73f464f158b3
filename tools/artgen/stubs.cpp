#include "art.h"
namespace artgen {
void MakeSounds(Output&) {}
}  // namespace artgen
