# Installs the build into a folder of the build tree, then builds and runs an out-of-tree consumer
# against it, once through CMake and once through pkg-config and a Makefile. Three broken copies
# of the package (a config or a .pc file that forgets Qt, a header missing) must make the consumer
# fail: the check proves it can see those faults.
#   -DBUILD=<build tree> -DSOURCE=<tests/install> -DWORK=<scratch> -DGENERATOR=<cmake generator>
#   -DCXX=<C++ compiler> [-DDESIGNER_PLUGIN=<the plugin's path below the prefix>]
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

include(${CMAKE_CURRENT_LIST_DIR}/ConsumerSteps.cmake)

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
pkgconfig_consumer(${prefix} ${WORK}/consumer-pkgconfig)
if(NOT stage STREQUAL "ok")
  message(FATAL_ERROR "the pkg-config consumer failed at ${stage}:\n${out}")
endif()
message(STATUS "pkg-config consumer: ${out}")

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

# A .pc file that forgets Qt: the Makefile, which never asks for Qt, must not build.
file(COPY ${prefix}/ DESTINATION ${WORK}/no-qt-pc)
file(GLOB_RECURSE pc ${WORK}/no-qt-pc/*/corvane-controls.pc)
file(READ ${pc} text)
string(REGEX REPLACE "\nRequires:[^\n]*" "" text "${text}")
file(WRITE ${pc} "${text}")
pkgconfig_consumer(${WORK}/no-qt-pc ${WORK}/consumer-no-qt-pc)
if(NOT stage STREQUAL "build")
  message(FATAL_ERROR "a .pc file that forgets Qt went unnoticed (stage ${stage})")
endif()

# A public header missing: the consumer must not build.
file(COPY ${prefix}/ DESTINATION ${WORK}/no-header)
file(GLOB_RECURSE header ${WORK}/no-header/include/*/ThemedControl.h)
file(REMOVE ${header})
consumer(${WORK}/no-header ${WORK}/consumer-no-header)
if(NOT stage STREQUAL "configure" AND NOT stage STREQUAL "build")
  message(FATAL_ERROR "a package without ThemedControl.h went unnoticed (stage ${stage})")
endif()
message(STATUS "the three broken packages were caught")
