#include "art.h"
namespace artgen {
void MakeButtonPictures(Output&) {}
void MakeMenuPictures(Output&) {}
void MakeSounds(Output&) {}
}  // namespace artgen
