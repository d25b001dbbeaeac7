# Copies the program's Data folder beside the executable. Templates are
# refreshed on every build; Config.ini only when there is none yet, so the
# settings a user saved survive rebuilds.
# Called as: cmake -DSRC=<data> -DDST=<bin>/Data -P DeployData.cmake
file(MAKE_DIRECTORY "${DST}")
file(MAKE_DIRECTORY "${DST}/Template")
if(NOT EXISTS "${DST}/Config.ini")
  file(COPY "${SRC}/Config.ini" DESTINATION "${DST}")
endif()
file(GLOB templates "${SRC}/Template/*")
foreach(t IN LISTS templates)
  get_filename_component(name "${t}" NAME)
  file(COPY_FILE "${t}" "${DST}/Template/${name}" ONLY_IF_DIFFERENT)
endforeach()
