# Installs the build into a folder of the build tree, then builds and runs an out-of-tree consumer
# against it. Two broken copies of the package (a config that forgets Qt, a header missing) must
# make the consumer fail: the check proves it can see those faults.
#   -DBUILD=<build tree> -DSOURCE=<tests/install> -DWORK=<scratch> -DGENERATOR=<cmake generator>
#   [-DDESIGNER_PLUGIN=<the plugin's path below the prefix>]
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc ${rc} PARENT_SCOPE)
  set(out "${out}${err}" PARENT_SCOPE)
endfunction()

function(consumer prefix_dir build_dir)
  run(configure ${CMAKE_COMMAND} -S ${SOURCE} -B ${build_dir} -G ${GENERATOR}
      -DCMAKE_PREFIX_PATH=${prefix_dir} -DCMAKE_BUILD_TYPE=Release)
  if(NOT rc EQUAL 0)
    set(stage configure PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    return()
  endif()
  run(build ${CMAKE_COMMAND} --build ${build_dir})
  if(NOT rc EQUAL 0)
    set(stage build PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    return()
  endif()
  run(run ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${build_dir}/consumer)
  if(NOT rc EQUAL 0)
    set(stage run PARENT_SCOPE)
  else()
    set(stage ok PARENT_SCOPE)
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(install ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed:\n${out}")
endif()

# The Designer plugin, when the build has one, lies under Qt's plugins folder of the prefix.
if(DESIGNER_PLUGIN AND NOT EXISTS ${prefix}/${DESIGNER_PLUGIN})
  message(FATAL_ERROR "the Designer plugin was not installed as ${prefix}/${DESIGNER_PLUGIN}")
endif()

consumer(${prefix} ${WORK}/consumer)
if(NOT stage STREQUAL "ok")
  message(FATAL_ERROR "the consumer failed at ${stage}:\n${out}")
endif()
message(STATUS "consumer: ${out}")

# A config file that forgets Qt: the consumer, which never looks for Qt, must not configure.
file(COPY ${prefix}/ DESTINATION ${WORK}/no-qt)
file(GLOB_RECURSE config ${WORK}/no-qt/*/CorvaneControlsConfig.cmake)
file(READ ${config} text)
string(REGEX REPLACE "find_dependency\\(Qt6[^)]*\\)" "" text "${text}")
file(WRITE ${config} "${text}")
consumer(${WORK}/no-qt ${WORK}/consumer-no-qt)
if(stage STREQUAL "ok" OR stage STREQUAL "run")
  message(FATAL_ERROR "a package that forgets Qt went unnoticed (stage ${stage})")
endif()

# A public header missing: the consumer must not build.
file(COPY ${prefix}/ DESTINATION ${WORK}/no-header)
file(GLOB_RECURSE header ${WORK}/no-header/include/*/ThemedControl.h)
file(REMOVE ${header})
consumer(${WORK}/no-header ${WORK}/consumer-no-header)
if(NOT stage STREQUAL "configure" AND NOT stage STREQUAL "build")
  message(FATAL_ERROR "a package without ThemedControl.h went unnoticed (stage ${stage})")
endif()
message(STATUS "both broken packages were caught")
