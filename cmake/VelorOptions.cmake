# Compile settings shared by every target of our own.
#
# Sound must come out bit-identical on every x86-64: no fused multiply-add contraction,
# no fast-math, no host-specific instruction sets.
add_library(velor_options INTERFACE)
target_compile_options(velor_options INTERFACE
  -Wall -Wextra
  -ffp-contract=off
  -fno-fast-math)
if(VELOR_WERROR)
  target_compile_options(velor_options INTERFACE -Werror)
endif()

if(VELOR_SANITIZE)
  target_compile_options(velor_options INTERFACE -fsanitize=${VELOR_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(velor_options INTERFACE -fsanitize=${VELOR_SANITIZE})
  # Everything in a sanitizer build (the framework too) at -O1 with line tables only: much less
  # to compile and link than -O0 -g or -O2 -g, fast enough to run, and reports still name the
  # file and line. Later options win, so this overrides the build type's level.
  add_compile_options(-O1 -g1)
endif()
