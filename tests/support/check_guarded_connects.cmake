# Fails when a window connects a handler to a signal without the one guard (data::connectGuarded): an
# exception that left such a handler would cross Qt's event loop and end the program. The controls'
# own plumbing, which re-emits to the windows' guarded handlers or only repaints, is named below.
#
#   cmake -DSOURCE_DIR=<src folder> -P check_guarded_connects.cmake

cmake_minimum_required(VERSION 3.25)

# file: why its plain connections need no guard
set(plumbing
    "jobwindow/boundcontrols.cpp" # the grid re-emits its model's signals to the window's guarded handlers
    "jobwindow/pictureview.cpp"   # a changed picture repaints
    "mainwindow/jobfilecommands.cpp") # forgets a closed job window
set(faults "")
foreach(folder jobwindow mainwindow inputdialogs configure userload shotgun run reports printing)
  file(GLOB sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    if(source IN_LIST plumbing)
      continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "connect\\(")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "connectGuarded\\(|disconnect\\(")
        string(STRIP "${line}" line)
        string(APPEND faults "\n  ${source}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Handlers connected without the guard (use data::connectGuarded):${faults}")
endif()
