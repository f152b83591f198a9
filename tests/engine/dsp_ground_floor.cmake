# engine/dsp is the engine's ground floor: its files include other engine/dsp files, the patch
# model and the standard library, never the voice, the module families or the MIDI front end.
# Run as cmake -DSOURCE_DIR=<repository root> -P dsp_ground_floor.cmake.
file(GLOB sources ${SOURCE_DIR}/engine/dsp/*.h ${SOURCE_DIR}/engine/dsp/*.cpp)
foreach(source ${sources})
  file(STRINGS ${source} includes REGEX "^#include \"engine/")
  foreach(line ${includes})
    if(NOT line MATCHES "^#include \"engine/dsp/")
      list(APPEND reaching_up "${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(reaching_up)
  list(JOIN reaching_up "\n" text)
  message(FATAL_ERROR "engine/dsp includes from above itself:\n${text}")
endif()
