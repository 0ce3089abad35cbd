# Builds the boundary probe twice in BUILD_DIR: the control, which includes an
# engine header, must compile; the probe, which includes a client header, must
# fail for that include and nothing else.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target engine_boundary_control
                RESULT_VARIABLE control_rc OUTPUT_VARIABLE control_out ERROR_VARIABLE control_out)
if(NOT control_rc EQUAL 0)
  message(FATAL_ERROR "the control probe with an engine include did not compile:\n${control_out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target engine_boundary_probe
                RESULT_VARIABLE probe_rc OUTPUT_VARIABLE probe_out ERROR_VARIABLE probe_out)
if(probe_rc EQUAL 0)
  message(FATAL_ERROR "an engine source compiled with an include of src/core/MainManager.h")
endif()
if(NOT probe_out MATCHES "src/core/MainManager.h")
  message(FATAL_ERROR "the probe failed, but not on the client include:\n${probe_out}")
endif()
message(STATUS "engine sources cannot include the client's headers")
