# Makes the build's Debian package with CPack, unpacks it (dpkg-deb -x) and checks what it holds
# and what it depends on, then builds and runs the consumer against the unpacked tree, through
# CMake and through pkg-config.
#   -DBUILD=<build tree> -DSOURCE=<tests/install> -DWORK=<scratch> -DGENERATOR=<cmake generator>
#   -DCXX=<C++ compiler> -DLIBDIR=<lib folder> -DINCLUDEDIR=... -DDATADIR=... -DBINDIR=...
#   [-DDESIGNER_PLUGIN=<the plugin's path below the prefix>]
file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/ConsumerSteps.cmake)

run(package ${CMAKE_CPACK_COMMAND} -G DEB --config ${BUILD}/CPackConfig.cmake -B ${WORK}/package)
file(GLOB deb ${WORK}/package/*.deb)
list(LENGTH deb debs)
if(NOT rc EQUAL 0 OR NOT debs EQUAL 1)
  message(FATAL_ERROR "cpack made no single .deb (${deb}):\n${out}")
endif()
run(unpack dpkg-deb -x ${deb} ${WORK}/root)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed:\n${out}")
endif()
set(root ${WORK}/root/usr)

# What a developer installs it for, each below /usr.
set(expected
  ${LIBDIR}/libcorvane.so
  ${LIBDIR}/libcorvane.so.3
  ${INCLUDEDIR}/corvane/corvane_export.h
  ${INCLUDEDIR}/corvane/corvane_version.h
  ${INCLUDEDIR}/corvane/theme/ThemesManager.h
  ${INCLUDEDIR}/corvane/controls/navbar/CorvaneNavBar.h
  ${INCLUDEDIR}/Corvane/CorvaneNavBar
  ${INCLUDEDIR}/Corvane/ToolBoxPane
  ${LIBDIR}/cmake/CorvaneControls/CorvaneControlsConfig.cmake
  ${LIBDIR}/cmake/CorvaneControls/CorvaneControlsConfigVersion.cmake
  ${LIBDIR}/cmake/CorvaneControls/CorvaneControlsTargets.cmake
  ${LIBDIR}/pkgconfig/corvane-controls.pc
  ${DATADIR}/corvane/Themes.xml
  ${DATADIR}/corvane/Images/Help16.png
  ${BINDIR}/corvane-sample
  ${BINDIR}/corvane-theme-editor
  ${DESIGNER_PLUGIN})
set(missing "")
foreach(f ${expected})
  if(NOT EXISTS ${root}/${f})
    list(APPEND missing ${f})
  endif()
endforeach()
file(GLOB_RECURSE private RELATIVE ${root} ${root}/*_p.h)
if(missing OR private)
  message(FATAL_ERROR "the package lacks [${missing}] or ships private headers [${private}]")
endif()

# Its dependencies: what the binaries link (found by dpkg-shlibdeps), and Qt's development files
# for the headers and the CMake package.
run(control dpkg-deb -f ${deb} Depends)
foreach(dependency qt6-base-dev libqt6widgets6 libpugixml1v5 libstdc\\+\\+6)
  if(NOT out MATCHES "(^|, )${dependency}( |,|$)")
    message(FATAL_ERROR "the package does not depend on ${dependency}: ${out}")
  endif()
endforeach()
message(STATUS "Depends: ${out}")

consumer(${root} ${WORK}/consumer)
if(NOT stage STREQUAL "ok")
  message(FATAL_ERROR "the consumer of the unpacked package failed at ${stage}:\n${out}")
endif()
message(STATUS "consumer: ${out}")
pkgconfig_consumer(${root} ${WORK}/consumer-pkgconfig)
if(NOT stage STREQUAL "ok")
  message(FATAL_ERROR "the pkg-config consumer of the unpacked package failed at ${stage}:\n${out}")
endif()
message(STATUS "pkg-config consumer: ${out}")
