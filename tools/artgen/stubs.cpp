/*
 * Menu-picture and sound makers that add nothing to the output.
 */
#include "art.h"
namespace artgen {
void MakeMenuPictures(Output&) {}
void MakeSounds(Output&) {}
}  // namespace artgen
