# The graphics packs: Qt binary resource files made at build time by artgen from the
# free decks installed from Debian (resources/README.md lists them with their
# licences). Every step is its own command with its own outputs, so ninja runs them
# side by side and a rebuild redoes nothing.
#
# The packs land beside the program (src/shell in the build tree) and are
# installed into the data folder, where the program also looks for them.

set(kde /usr/share/carddecks)
set(gnome /usr/share/aisleriot/cards)
set(ROVAN_PACK_DIR ${CMAKE_BINARY_DIR}/src/shell CACHE PATH "Where the build puts the graphics packs")
set(stage ${CMAKE_CURRENT_BINARY_DIR}/packs)

find_program(ROVAN_ESPEAK espeak-ng)
if(NOT ROVAN_ESPEAK)
  message(FATAL_ERROR "espeak-ng is missing: run scripts/install-deps")
endif()

# Face sets: set number, court code, pip code, ace code (as the loader asks for
# them; "-" where another set of the pack makes those pictures), deck. A set
# number that is not listed has no fitting free deck and stays absent.
set(face_sets
  "1|Med|Med|Med|${kde}/svg-dondorf/dondorf.svgz"
  "2|Mod|Mod|Mod|${gnome}/anglo_modern.svgz"
  "3|Anc|Anc|Anc|${kde}/svg-ancient-egyptians/Ancient_Egyptians.svgz"
  "4|Bar|Bar|Bar|${kde}/svg-nicu-ornamental/ornamental.svgz"
  "6|Cor|-|Cor|${gnome}/anglo.svgz"
  "7|Cro|-|-|${gnome}/gnomangelo.svgz"
  "9|Fra|Fra|Fra|${kde}/svg-xskat-french/french.svgz"
  "10|His|-|-|${gnome}/ancient_french.svgz"
  "12|Old|Old|Old|${gnome}/guyenne-classic.svgz"
  "13|Par|-|-|${kde}/svg-gm-paris/paris.svgz"
  "14|Roy|Roy|Roy|${kde}/svg-jolly-royal/jolly-royal.svgz"
  "15|Sha|Sha|Sha|${kde}/svg-oxygen/oxygen.svgz"
  "16|Big|Big|Big|${kde}/svg-tigullio-international/tigullio-international.svgz"
  "17|004|004|004|${gnome}/anglo_modern_4_color.svgz"
  "18|Lon|Lon|Lon|${kde}/svg-oxygen-white/oxygen-white.svgz"
  "19|Cl2|-|-|${gnome}/neoclassical.svgz"
  "20|Hea|Hea|Hea|${gnome}/neoclassical_4_color.svgz"
  "21|Sea|Sea|Sea|${kde}/svg-penguins/penguins.svgz"
  "22|Rhi|Rhi|Rhi|${gnome}/rheinland.svgz"
  "23|Me2|Me2|Me2|${gnome}/lattmann.svgz"
  "25|Boy|-|Boy|${gnome}/Атласные.svgz"
  "28|Pla|Pla|Pla|${gnome}/tango_nuevo.svgz"
  "31|SkF|SkF|SkF|${kde}/svg-nicu-white/white.svgz"
  "32|Bel|Bel|Bel|${gnome}/bellot.svgz"
  "33|Dia|Dia|Dia|${gnome}/plastic.svgz"
  "34|Kny|Kny|Kny|${gnome}/berlin.svgz"
  "35|Pas|Pas|Pas|${kde}/svg-oxygen-air/oxygen-air.svgz"
  "36|Rus|Rus|Rus|${gnome}/atlasnye.svgz"
  "37|Sla|Sla|Sla|${gnome}/slavic_costumes.svgz"
  "40|Fra|Fra|Fra|${gnome}/paris.svgz"
  "41|Mus|Mus|Mus|${gnome}/swiss-xvii.svgz"
  "42|BS1|BS1|BS1|${gnome}/tango.svgz"
  "44|BS3|BS3|BS3|${kde}/svg-future/future.svgz"
  "46|BIt|BIt|BIt|${gnome}/tarocco.svgz"
  "47|Cze|Cze|Cze|${kde}/svg-xskat-german/german.svgz")

# The decks whose own backs make back sets 1, 2 and 7 (seven each), one of set 8
# (animals) and four of set 12 (Russian); the rest of every set is drawn.
set(back_decks
  ${gnome}/anglo.svgz ${gnome}/anglo_modern.svgz ${gnome}/neoclassical.svgz ${gnome}/paris.svgz
  ${kde}/svg-dondorf/dondorf.svgz ${kde}/svg-oxygen/oxygen.svgz ${kde}/svg-xskat-french/french.svgz
  ${gnome}/guyenne-classic.svgz ${kde}/svg-gm-paris/paris.svgz ${kde}/svg-jolly-royal/jolly-royal.svgz
  ${kde}/svg-nicu-ornamental/ornamental.svgz ${gnome}/tigullio.svgz ${gnome}/orell.svgz ${gnome}/ancient_french.svgz
  ${gnome}/berlin.svgz ${gnome}/lattmann.svgz ${gnome}/rheinland.svgz ${kde}/svg-xskat-german/german.svgz
  ${gnome}/swiss-xvii.svgz ${gnome}/tarocco.svgz ${gnome}/dondorf.svgz
  ${kde}/svg-penguins/penguins.svgz
  ${gnome}/atlasnye.svgz ${gnome}/Атласные.svgz ${gnome}/atlasnye_skat.svgz ${gnome}/slavic_costumes.svgz)

set(artgen_env ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen)
set(ROVAN_PACK_FILES "")
set(ROVAN_PACK_SHEETS "")

# One pack from its staging folders: the resource list, then rcc.
function(rovan_pack name)
  cmake_parse_arguments(arg "" "" "FOLDERS;STAMPS" ${ARGN})
  set(qrc ${stage}/${name}.qrc)
  set(file ${ROVAN_PACK_DIR}/${name}.rcc)
  add_custom_command(
    OUTPUT ${file}
    COMMAND ${artgen_env} $<TARGET_FILE:artgen> --pack-list ${qrc} ${arg_FOLDERS}
    COMMAND Qt6::rcc --binary --no-compress --output ${file} ${qrc}
    DEPENDS ${arg_STAMPS}
    COMMENT "Packing ${name}"
    VERBATIM)
  set(ROVAN_PACK_FILES ${ROVAN_PACK_FILES} ${file} PARENT_SCOPE)
endfunction()

# A contact sheet of the files of some staging folders that match a pattern
# (docs/screenshots keeps copies of the sheets).
function(rovan_pack_sheet sheet width pattern)
  cmake_parse_arguments(arg "" "" "FOLDERS;STAMPS" ${ARGN})
  set(file ${stage}/sheets/${sheet})
  add_custom_command(
    OUTPUT ${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/sheets
    COMMAND ${artgen_env} $<TARGET_FILE:artgen> --pack-sheet ${file} ${width} ${pattern} ${arg_FOLDERS}
    DEPENDS ${arg_STAMPS}
    VERBATIM)
  set(ROVAN_PACK_SHEETS ${ROVAN_PACK_SHEETS} ${file} PARENT_SCOPE)
endfunction()

# ---- Faces: VokCards06A (sets 1..31), VokCards06B (32..39), VokCards06C (40..47) ----
foreach(pack A B C)
  set(folders_${pack} "")
  set(stamps_${pack} "")
endforeach()
foreach(entry IN LISTS face_sets)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 set)
  list(GET fields 1 court)
  list(GET fields 2 pip)
  list(GET fields 3 ace)
  list(GET fields 4 deck)
  if(NOT EXISTS ${deck})
    message(FATAL_ERROR "Card deck ${deck} is missing: run scripts/install-deps")
  endif()
  if(set LESS_EQUAL 31)
    set(pack A)
  elseif(set LESS_EQUAL 39)
    set(pack B)
  else()
    set(pack C)
  endif()
  # Wide sets have the wider large card; the suit icons go with the pip code
  # (set 11 takes those of "Mod").
  if(set LESS 28 OR set EQUAL 40 OR set EQUAL 45)
    set(wide 1)
  else()
    set(wide 0)
  endif()
  set(icon ${pip})
  set(dir ${stage}/faces/${set})
  add_custom_command(
    OUTPUT ${dir}/stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir}
    COMMAND ${artgen_env} $<TARGET_FILE:artgen> --pack-faces ${dir} ${deck} ${court} ${pip} ${ace} ${icon} ${wide}
    COMMAND ${CMAKE_COMMAND} -E touch ${dir}/stamp
    DEPENDS artgen ${deck}
    COMMENT "Rendering face set ${set} (${court})"
    VERBATIM)
  list(APPEND folders_${pack} ${dir})
  list(APPEND faces_${pack} ${dir})
  list(APPEND stamps_${pack} ${dir}/stamp)
  rovan_pack_sheet(faces-${set}-${court}.png 73 "B\\.png$" FOLDERS ${dir} STAMPS ${dir}/stamp)
endforeach()

# ---- Backs (in VokCards06B) ----
set(dir ${stage}/backs)
add_custom_command(
  OUTPUT ${dir}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir}
  COMMAND ${artgen_env} $<TARGET_FILE:artgen> --pack-backs ${dir} ${back_decks}
  COMMAND ${CMAKE_COMMAND} -E touch ${dir}/stamp
  DEPENDS artgen ${back_decks}
  COMMENT "Drawing the card backs"
  VERBATIM)
list(APPEND folders_B ${dir})
list(APPEND stamps_B ${dir}/stamp)
rovan_pack_sheet(packs-backs.jpg 73 "B\\.png$" FOLDERS ${dir} STAMPS ${dir}/stamp)

# One row of faces per set, a sheet per face pack.
foreach(pack A B C)
  set(file ${stage}/sheets/packs-faces-${pack}.jpg)
  add_custom_command(
    OUTPUT ${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/sheets
    COMMAND ${artgen_env} $<TARGET_FILE:artgen> --pack-overview ${file} ${faces_${pack}}
    DEPENDS ${stamps_${pack}}
    VERBATIM)
  list(APPEND ROVAN_PACK_SHEETS ${file})
endforeach()

rovan_pack(VokCards06A FOLDERS ${folders_A} STAMPS ${stamps_A})
rovan_pack(VokCards06B FOLDERS ${folders_B} STAMPS ${stamps_B})
rovan_pack(VokCards06C FOLDERS ${folders_C} STAMPS ${stamps_C})

# ---- Backgrounds: VokBackG03 ----
set(bg_folders "")
set(bg_stamps "")
foreach(picture RANGE 1 10)
  set(dir ${stage}/backgrounds/${picture})
  add_custom_command(
    OUTPUT ${dir}/stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir}
    COMMAND ${artgen_env} $<TARGET_FILE:artgen> --pack-backgrounds ${dir} ${picture}
    COMMAND ${CMAKE_COMMAND} -E touch ${dir}/stamp
    DEPENDS artgen
    COMMENT "Drawing background ${picture}"
    VERBATIM)
  list(APPEND bg_folders ${dir})
  list(APPEND bg_stamps ${dir}/stamp)
endforeach()
rovan_pack(VokBackG03 FOLDERS ${bg_folders} STAMPS ${bg_stamps})
rovan_pack_sheet(packs-backgrounds.jpg 152 "[^B]\\.jpg$" FOLDERS ${bg_folders} STAMPS ${bg_stamps})

# ---- The purple design and the click effect: VokCGraph1 ----
set(dir ${stage}/graph)
add_custom_command(
  OUTPUT ${dir}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir}
  COMMAND ${artgen_env} $<TARGET_FILE:artgen> --pack-graph ${dir}
  COMMAND ${CMAKE_COMMAND} -E touch ${dir}/stamp
  DEPENDS artgen
  COMMENT "Drawing the purple design and the click effect"
  VERBATIM)
rovan_pack(VokCGraph1 FOLDERS ${dir} STAMPS ${dir}/stamp)
rovan_pack_sheet(packs-purple-and-click.jpg 760 "." FOLDERS ${dir} STAMPS ${dir}/stamp)

# ---- Spoken card names: VokCVoice3 ----
set(voice_folders "")
set(voice_stamps "")
foreach(language Eng Rus Deu Fra Spa Chi Ita Cze Jap Kor)
  set(dir ${stage}/voice/${language})
  add_custom_command(
    OUTPUT ${dir}/stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir}
    COMMAND ${artgen_env} $<TARGET_FILE:artgen> --pack-voice ${dir} ${ROVAN_ESPEAK} ${language}
    COMMAND ${CMAKE_COMMAND} -E touch ${dir}/stamp
    DEPENDS artgen
    COMMENT "Speaking the card names (${language})"
    VERBATIM)
  list(APPEND voice_folders ${dir})
  list(APPEND voice_stamps ${dir}/stamp)
endforeach()
rovan_pack(VokCVoice3 FOLDERS ${voice_folders} STAMPS ${voice_stamps})

add_custom_target(rovan_packs ALL DEPENDS ${ROVAN_PACK_FILES})
add_custom_target(rovan_pack_sheets DEPENDS ${ROVAN_PACK_SHEETS})
install(FILES ${ROVAN_PACK_FILES} DESTINATION ${ROVAN_DATA_DIR})
