# velk_issue_members(CONTENT OUT PICTURES PICTURES_TARGET TARGET): the companion files of an issue
# in OUT: the six font programs chosen in CONTENT/fonts.txt, made from the system's console fonts;
# the screen saver from CONTENT/velkzine.saver; the pictures from PICTURES; the unpacker
# OUT/velkdata.exe that carries them all, exactly the size of the data file's tail. velk-issue
# build takes the sizes and fingerprints the start-up checks use from OUT/members.
# The console font files a face is made from: its FullGreek file first, its Uni2 file filling
# the holes.
function(_velk_face_files face out)
  set(_files ${VELK_CONSOLE_FONTS}/FullGreek-${face}.psf.gz ${VELK_CONSOLE_FONTS}/Uni2-${face}.psf.gz)
  foreach(f ${_files})
    if(NOT EXISTS ${f})
      message(FATAL_ERROR "${f} is missing: the font programs are built from console-setup-linux's "
        "fonts (scripts/setup.sh installs them); ${face} may be misspelt")
    endif()
  endforeach()
  set(${out} ${_files} PARENT_SCOPE)
endfunction()

# An X11 bitmap face (x11/NAME in fonts.txt, the system's NAME.pcf.gz): its PCF file made a PSF
# font by pcf2bdf and bdf2psf, for velk-psf. Only the letters, digits and signs a Latin face has
# are taken, so that the VGA's line, block and shade characters fill the rest and the art's
# frames join in every set.
set(VELK_X11_FONTS /usr/share/fonts/X11/misc CACHE PATH "Folder of the system's X11 bitmap fonts")
function(_velk_x11_face_psf name psf)
  set(_pcf ${VELK_X11_FONTS}/${name}.pcf.gz)
  if(NOT EXISTS ${_pcf})
    message(FATAL_ERROR "${_pcf} is missing: the face x11/${name} is one of the system's X11 "
      "bitmap fonts (scripts/setup.sh installs the project's); ${name} may be misspelt")
  endif()
  find_program(VELK_PCF2BDF pcf2bdf)
  find_program(VELK_BDF2PSF bdf2psf)
  if(NOT VELK_PCF2BDF OR NOT VELK_BDF2PSF)
    message(FATAL_ERROR "pcf2bdf and bdf2psf make the x11/ faces of fonts.txt into font "
      "programs: run scripts/setup.sh, which installs them")
  endif()
  set(_sets ${PROJECT_SOURCE_DIR}/companions/x11_face.set)
  add_custom_command(OUTPUT ${psf}
    COMMAND sh -c "gzip -dc '${_pcf}' > '${psf}.pcf'"
    COMMAND ${VELK_PCF2BDF} -o ${psf}.bdf ${psf}.pcf
    # bdf2psf warns of every glyph of the sets the face lacks; the VGA fills those.
    COMMAND sh -c "'${VELK_BDF2PSF}' --fb '${psf}.bdf' /usr/share/bdf2psf/standard.equivalents '${_sets}' 512 '${psf}' 2>/dev/null"
    DEPENDS ${_pcf} ${_sets} VERBATIM)
endfunction()

function(velk_issue_members content out pictures pictures_target target)
  set(_members_dir ${out}/members)
  file(MAKE_DIRECTORY ${_members_dir} ${out}/fonts)
  set(_choice ${content}/fonts.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_choice})
  if(NOT EXISTS ${_choice})
    message(FATAL_ERROR "${_choice} is missing: it names the face of each font program "
      "(see content/fonts.txt)")
  endif()
  # One line a font program: its number, the face (or a drawn set, a .txt file of the folder), an
  # optional style word, the note in quotes.
  file(STRINGS ${_choice} _lines REGEX "^[ \t]*[^# \t]")
  set(_member_files)
  set(_numbers)
  foreach(line IN LISTS _lines)
    if(NOT line MATCHES "^[ \t]*([1-6])[ \t]+([A-Za-z0-9_./-]+)[ \t]+(([a-z]+)[ \t]+)?\"([^\"]*)\"[ \t]*(#.*)?$")
      message(FATAL_ERROR "${_choice}: \"${line}\" is not a font line: write NUMBER FACE [STYLE] "
        "\"NOTE\", as in 1 Terminus16 \"Terminus Font 16 by Dimitar Zhekov, SIL OFL 1.1\"")
    endif()
    set(_number ${CMAKE_MATCH_1})
    set(_face ${CMAKE_MATCH_2})
    set(_style ${CMAKE_MATCH_4})
    set(_note ${CMAKE_MATCH_5})
    if(_number IN_LIST _numbers)
      message(FATAL_ERROR "${_choice}: font ${_number} is chosen twice: keep one line for it")
    endif()
    list(APPEND _numbers ${_number})
    set(_exe ${_members_dir}/font${_number}.exe)
    if(_face MATCHES "\\.txt$")
      # A set drawn dot by dot in the content folder.
      set(_drawn ${content}/${_face})
      add_custom_command(OUTPUT ${_exe}
        COMMAND velk-pack --font ${_exe} ${_drawn} "${_note}" ${_style}
        DEPENDS velk-pack ${_drawn} ${_choice} VERBATIM)
      list(APPEND _member_files ${_exe})
      continue()
    endif()
    set(_psfs)
    if(_face MATCHES "^x11/(.+)$")
      # An X11 face, with the VGA's glyphs where it has none.
      set(_x11 ${CMAKE_MATCH_1})
      set(_psf ${out}/fonts/font${_number}-${_x11}.psf)
      _velk_x11_face_psf(${_x11} ${_psf})
      list(APPEND _psfs ${_psf})
      set(_face VGA16)
    endif()
    _velk_face_files(${_face} _sources)
    foreach(src ${_sources})
      get_filename_component(_base ${src} NAME_WE)
      set(_psf ${out}/fonts/font${_number}-${_base}.psf)
      add_custom_command(OUTPUT ${_psf}
        COMMAND sh -c "gzip -dc '${src}' > '${_psf}'"
        DEPENDS ${src} VERBATIM)
      list(APPEND _psfs ${_psf})
    endforeach()
    set(_bin ${out}/fonts/font${_number}.bin)
    add_custom_command(OUTPUT ${_bin}
      COMMAND velk-psf --bin ${_bin} ${_psfs}
      DEPENDS velk-psf ${_psfs} VERBATIM)
    add_custom_command(OUTPUT ${_exe}
      COMMAND velk-pack --font ${_exe} ${_bin} "${_note}" ${_style}
      DEPENDS velk-pack ${_bin} ${_choice} VERBATIM)
    list(APPEND _member_files ${_exe})
  endforeach()
  list(LENGTH _numbers _count)
  if(NOT _count EQUAL 6)
    message(FATAL_ERROR "${_choice} chooses ${_count} fonts: the digit keys 1 to 6 each load one, "
      "so give a line for each number from 1 to 6")
  endif()

  set(_saver ${_members_dir}/velkzine.exe)
  if(NOT EXISTS ${content}/velkzine.saver)
    message(FATAL_ERROR "${content}/velkzine.saver is missing: it describes the screen saver "
      "(see content/velkzine.saver)")
  endif()
  add_custom_command(OUTPUT ${_saver}
    COMMAND velk-pack --saver ${_saver} ${content}/velkzine.saver
    DEPENDS velk-pack ${content}/velkzine.saver VERBATIM)
  list(PREPEND _member_files ${_saver})

  foreach(picture intro.gif memb.gif)
    add_custom_command(OUTPUT ${_members_dir}/${picture}
      COMMAND ${CMAKE_COMMAND} -E copy ${pictures}/${picture} ${_members_dir}/${picture}
      DEPENDS ${pictures}/${picture} ${pictures_target} VERBATIM)
    list(APPEND _member_files ${_members_dir}/${picture})
  endforeach()

  add_custom_command(OUTPUT ${out}/velkdata.exe
    COMMAND velk-pack --size 111675 ${out}/velkdata.exe ${_members_dir}
    DEPENDS velk-pack ${_member_files} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${out}/velkdata.exe)
endfunction()
