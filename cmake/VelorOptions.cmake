# Compile settings shared by every target of our own.
#
# Sound must come out bit-identical on every x86-64: no fused multiply-add contraction,
# no fast-math, no host-specific instruction sets.
add_library(velor_options INTERFACE)
target_compile_options(velor_options INTERFACE
  -Wall -Wextra -Werror
  -ffp-contract=off
  -fno-fast-math)

if(VELOR_SANITIZE)
  target_compile_options(velor_options INTERFACE -fsanitize=${VELOR_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(velor_options INTERFACE -fsanitize=${VELOR_SANITIZE})
endif()
