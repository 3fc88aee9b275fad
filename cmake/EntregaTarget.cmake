# How every target of the tree is made. Libraries and programs are declared with
# entrega_add_library / entrega_add_executable, which give each the source root as include folder
# and the warning policy; the whole tree is built position-independent, with automoc and with the
# sanitizers of ENTREGA_SANITIZE (set once below). When every target is known, the top
# CMakeLists.txt calls entrega_precompile_headers(), which gives each target the precompiled
# headers that fit what it links.

# GCC only: clang wants every target that reuses a precompiled header to define exactly its macros.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(entrega_precompile_default ON)
else()
  set(entrega_precompile_default OFF)
endif()
option(ENTREGA_PRECOMPILE_HEADERS "Precompile the Qt, standard and test headers"
       ${entrega_precompile_default})

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_AUTOMOC ON)

# Any sanitizer finding ends the program, so that a test that meets one fails.
if(ENTREGA_SANITIZE)
  add_compile_options(-fsanitize=${ENTREGA_SANITIZE} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ENTREGA_SANITIZE})
endif()

# entrega_add_library(NAME STATIC|SHARED|OBJECT|MODULE [SOURCES...])
function(entrega_add_library name kind)
  add_library(${name} ${kind} ${ARGN})
  if(kind STREQUAL "MODULE")
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  else()
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  endif()
  entrega_target_defaults(${name})
endfunction()

# entrega_add_executable(NAME [SOURCES...])
function(entrega_add_executable name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  entrega_target_defaults(${name})
endfunction()

# The warning policy, and the target's place in the list entrega_precompile_headers() goes through.
function(entrega_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ENTREGA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  set_property(GLOBAL APPEND PROPERTY ENTREGA_TARGETS ${target})
endfunction()

# Headers most files of a kind include, parsed once per build instead of once per file.
set(entrega_core_headers
  <QByteArray> <QDate> <QDateTime> <QHash> <QList> <QMap> <QObject> <QPointer>
  <QRegularExpression> <QSet> <QString> <QStringList> <QVariant> <QVector>
  <algorithm> <functional> <memory> <optional> <stdexcept> <vector>)
set(entrega_widgets_headers ${entrega_core_headers}
  <QAbstractButton> <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGroupBox>
  <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QPainter> <QPushButton>
  <QRadioButton> <QStyle> <QWidget>)

# Every library and program the target links, directly or through others.
function(entrega_linked_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(kind ${current} TYPE)
    set(links "")
    if(NOT kind STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT link MATCHES "^(::@|\\$<)")
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# One precompiled header per kind of target, built once and reused by every target of that kind:
# GCC takes a precompiled header only where the macros it was made with are defined, so each is
# made with no more than what its targets link (Qt Core; Qt Widgets; either with Google Test).
function(entrega_precompiled_header_host kind out)
  set(host entrega_pch_${kind})
  if(NOT TARGET ${host})
    add_library(${host} OBJECT ${CMAKE_SOURCE_DIR}/cmake/PrecompiledHeaders.cpp)
    if(kind MATCHES "widgets")
      target_link_libraries(${host} PRIVATE Qt6::Widgets)
      set(headers ${entrega_widgets_headers})
    else()
      target_link_libraries(${host} PRIVATE Qt6::Core)
      set(headers ${entrega_core_headers})
    endif()
    if(kind MATCHES "^tests")
      target_link_libraries(${host} PRIVATE GTest::gtest)
      list(APPEND headers <gtest/gtest.h>)
    endif()
    target_precompile_headers(${host} PRIVATE ${headers})
    set_target_properties(${host} PROPERTIES AUTOMOC OFF)
  endif()
  set(${out} ${host} PARENT_SCOPE)
endfunction()

# Gives each target made by the helpers above the precompiled headers of its kind. Targets with
# hidden symbols (whose headers compile differently) and targets without Qt have none.
function(entrega_precompile_headers)
  if(NOT ENTREGA_PRECOMPILE_HEADERS)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY ENTREGA_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
    if(visibility)
      continue()
    endif()
    entrega_linked_closure(${target} closure)
    if("Qt6::Widgets" IN_LIST closure)
      set(kind widgets)
    elseif("Qt6::Core" IN_LIST closure)
      set(kind core)
    else()
      continue()
    endif()
    if("GTest::gtest" IN_LIST closure)
      set(kind tests_${kind})
    endif()
    entrega_precompiled_header_host(${kind} host)
    target_precompile_headers(${target} REUSE_FROM ${host})
  endforeach()
endfunction()
