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
endif()
# The AddressSanitizer build compiles everything (the framework too) at -O1 with line tables
# only: much less to compile and link than -O0 -g, faster to run, and its reports still name file
# and line. The ThreadSanitizer build keeps its build type's flags: its suppressions of the
# framework's internals match frames that only full debug information shows. Later options win.
# In both, the tests' own sources compile at -O0 (tests/CMakeLists.txt).
if(VELOR_SANITIZE MATCHES "address")
  add_compile_options(-O1 -g1)
endif()
