# Writes OUTPUT: the framework's source SOURCE with PATCH_FILE applied by PATCH_PROGRAM, exactly
# (no fuzz). The framework's sources end their lines with CR LF; the patch is kept with LF and
# applied to a copy without the CRs. Fails the build when the patch does not apply, as it will
# once the framework's file changes.
#   cmake -DSOURCE=... -DPATCH_FILE=... -DOUTPUT=... -DPATCH_PROGRAM=... -P apply_patch.cmake
file(READ "${SOURCE}" text)
string(REPLACE "\r\n" "\n" text "${text}")
file(WRITE "${OUTPUT}.orig" "${text}")
execute_process(
  COMMAND "${PATCH_PROGRAM}" --batch --fuzz=0 --reject-file=- --output=${OUTPUT}.new ${OUTPUT}.orig ${PATCH_FILE}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE "${OUTPUT}.orig")
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}.new")
  message(FATAL_ERROR "${PATCH_FILE} does not apply to ${SOURCE}:\n${output}"
    "The framework's file has changed: see whether it still needs the change, and make the patch anew.")
endif()
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
