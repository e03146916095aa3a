# The check behind the CamelCase headers, on the real table and on tables with a fault: each case
# expects the faults it names and no others.
#   -DLISTS=<the build's CorvaneForwardingHeaders.cmake> -DSOURCE=<source tree> -DFIXTURE=<tests/install/forwarding>
include(${SOURCE}/cmake/ForwardingHeaders.cmake)
include(${LISTS})
set(failures "")

# check(<case> <headers> <table> <expected faults, as regular expressions>...)
function(check what headers table)
  corvane_forwarding_header_errors(${source_dir} "${headers}" "${table}" errors)
  list(LENGTH errors got)
  list(LENGTH ARGN wanted)
  set(ok TRUE)
  if(NOT got EQUAL wanted)
    set(ok FALSE)
  endif()
  foreach(pattern ${ARGN})
    set(seen FALSE)
    foreach(e ${errors})
      if(e MATCHES "${pattern}")
        set(seen TRUE)
      endif()
    endforeach()
    if(NOT seen)
      set(ok FALSE)
    endif()
  endforeach()
  if(ok)
    message(STATUS "${what}: ok")
  else()
    set(failures "${failures}\n${what}: expected [${ARGN}], got [${errors}]" PARENT_SCOPE)
  endif()
endfunction()

file(RELATIVE_PATH fixture ${SOURCE} ${FIXTURE}/Forgotten.h)
set(source_dir ${SOURCE})
set(headers ${CORVANE_PUBLIC_HEADERS})
set(table ${CORVANE_FORWARDING_HEADERS})

check("the shipped table" "${headers}" "${table}")

set(with_fixture ${headers} ${fixture})
check("a new header's classes" "${with_fixture}" "${table}"
  "^Forgotten \\(.*Forgotten.h\\) has no forwarding header$"
  "^Nested \\(.*Forgotten.h\\) has no forwarding header$")
check("a new header, listed" "${with_fixture}" "${table};Forgotten=${fixture};ToolBoxNested=${fixture}")

# The navigation bar's Pane does not stand in for the toolbox's.
set(dropped ${table})
list(REMOVE_ITEM dropped ToolBoxPane=controls/toolbox/ToolBox.h)
check("a class of a nested namespace dropped" "${headers}" "${dropped}"
  "^Pane \\(controls/toolbox/ToolBox.h\\) has no forwarding header$")

check("an entry for a renamed class" "${headers}" "${table};ThemeManager=theme/ThemesManager.h"
  "^Corvane/ThemeManager: theme/ThemesManager.h declares no class ThemeManager$")
check("an entry for a private header" "${headers}" "${table};ThemesFile=theme/ThemesFile_p.h"
  "^Corvane/ThemesFile points at theme/ThemesFile_p.h, which is not a public header$")
check("an entry twice" "${headers}" "${table};ThemesManager=theme/ThemesManager.h"
  "^Corvane/ThemesManager is listed twice$")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
