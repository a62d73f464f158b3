// The program's own pictures, cursors and sounds (library rovan_art).
//
// Call rovan::InitArt() once, after the QApplication exists and before the first
// picture is loaded; it registers the compiled-in resources (a static library's
// resources are not registered on their own). Resource paths:
//   :/faces/small/<NAME>.png   69 x 94 card faces, NAME "CH06" ... "PI5A"
//                              (CH hearts, BU diamonds, KR clubs, PI spades;
//                              06 07 08 09 10 2J 3Q 4K 5A)
//   :/faces/large/<NAME>.png   146 x 198 faces with transparent rounded corners
//   :/pictures/<Name>.png      every other picture under its own name ("FonG",
//                              "Ob01Mo", "TabloSm", "R29_L", "GTitle", ...)
//   :/pictures/<Name>.gif      the animated menu pictures
//   :/sounds/<Name>.wav        the sound cues ("WHodsDo", "WWrongs", ...)
//   :/cursors/<Name>.png       "CURARROW", "CURHAND", "CURWAIT", "CUREDIT"
// resources/README.md lists every picture with its size.
#pragma once

namespace rovan {

void InitArt();

}  // namespace rovan
