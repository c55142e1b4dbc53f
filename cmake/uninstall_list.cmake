# Writes the uninstaller's list of what the installer put in place, for
# NSIS to include: one Delete per file and one RMDir per folder, deepest
# first. The uninstaller removes exactly these, never a folder with whatever
# else the user may have put there.
#
#     cmake -DSTAGE=<installed tree> -DOUT=<file.nsh> -P uninstall_list.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${STAGE} ${STAGE}/*)
set(folders ${entries})
list(REMOVE_ITEM folders ${files})
list(SORT folders ORDER DESCENDING)
set(text "")
foreach(path IN LISTS files)
  string(REPLACE "/" "\\" path "${path}")
  string(APPEND text "Delete \"$INSTDIR\\${path}\"\n")
endforeach()
foreach(path IN LISTS folders)
  string(REPLACE "/" "\\" path "${path}")
  string(APPEND text "RMDir \"$INSTDIR\\${path}\"\n")
endforeach()
file(WRITE ${OUT} "${text}")
