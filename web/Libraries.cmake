# The libraries of the web version, from the prefix scripts/web-libs builds, under the target names
# the desktop build's packages give them.
if(NOT VELMORA_WEB_PREFIX)
  message(FATAL_ERROR "VELMORA_WEB_PREFIX is not set: build the web version with scripts/web")
endif()

function(velmora_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(paths)
  foreach(name ${ARGN})
    list(APPEND paths ${VELMORA_WEB_PREFIX}/lib/lib${name}.a)
  endforeach()
  target_link_libraries(${target} INTERFACE ${paths})
  target_include_directories(${target} INTERFACE ${VELMORA_WEB_PREFIX}/include ${VELMORA_WEB_PREFIX}/include/SDL2)
endfunction()

velmora_web_library(SDL2::SDL2 SDL2)
velmora_web_library(PkgConfig::SDL2_EXTRA SDL2_image SDL2_ttf SDL2_mixer freetype)
velmora_web_library(box2d::box2d box2d)
velmora_web_library(pugixml::pugixml pugixml)
velmora_web_library(SQLite::SQLite3 sqlite3)
velmora_web_library(PkgConfig::SPNG spng z)
velmora_web_library(RapidJSON)
add_library(Threads::Threads INTERFACE IMPORTED)
