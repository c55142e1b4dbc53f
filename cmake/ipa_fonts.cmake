# The IPA faces from Debian's packages, which the window names after the
# Windows faces: shipped with the program for Windows, and the fonts of the
# offscreen platform in its tests under Wine.
include_guard(GLOBAL)
set(HH_IPA_FONTS /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf)
foreach(font IN LISTS HH_IPA_FONTS)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} missing: install Debian's fonts-ipafont-mincho and fonts-ipafont-gothic")
  endif()
endforeach()
