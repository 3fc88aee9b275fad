# How every target of the tree is made. Libraries and programs are declared with
# entrega_add_library / entrega_add_executable, which give each the source root as include folder
# and the warning policy; the whole tree is built position-independent and with the sanitizers of
# ENTREGA_SANITIZE (set once below). When every target is known, the top CMakeLists.txt calls
# entrega_finish_targets(), which gives each target the precompiled headers that fit what it
# links, runs moc only on targets that declare Qt objects, and compiles each test program in a
# few batches of its files (a unity build) instead of file by file.

# GCC only: clang wants every target that reuses a precompiled header to define exactly its macros.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(entrega_precompile_default ON)
else()
  set(entrega_precompile_default OFF)
endif()
option(ENTREGA_PRECOMPILE_HEADERS "Precompile the Qt, standard and test headers"
       ${entrega_precompile_default})
option(ENTREGA_UNITY_BUILD_TESTS "Compile each test program in batches of its files" ON)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_AUTOMOC ON)  # turned off where moc has no work (entrega_finish_targets)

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

# The warning policy, and the target's place in the list entrega_finish_targets() goes through.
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

# Whether moc has work in the target: a source, or the header beside a source, declares a Qt
# object (as automoc looks for them). Without, automoc would only add an empty file to compile.
function(entrega_declares_qt_objects target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(${out} FALSE PARENT_SCOPE)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
    cmake_path(REPLACE_EXTENSION source LAST_ONLY .h OUTPUT_VARIABLE header)
    foreach(file ${source} ${header})
      if(EXISTS ${file})
        file(STRINGS ${file} declarations REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
        if(declarations)
          set(${out} TRUE PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# Finishes every target made by the helpers above: moc where it has work; the precompiled headers
# of the target's kind (none for targets with hidden symbols, whose headers compile differently,
# nor for targets without Qt); test programs built in batches. Files of one test program share
# their anonymous namespaces in a batch, so their helpers need distinct names.
function(entrega_finish_targets)
  get_property(targets GLOBAL PROPERTY ENTREGA_TARGETS)
  foreach(target IN LISTS targets)
    entrega_declares_qt_objects(${target} moc)
    set_target_properties(${target} PROPERTIES AUTOMOC ${moc})
    entrega_linked_closure(${target} closure)
    get_target_property(type ${target} TYPE)
    if(ENTREGA_UNITY_BUILD_TESTS AND type STREQUAL "EXECUTABLE" AND "GTest::gtest" IN_LIST closure)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
      # A type of an anonymous namespace in a batch is not one of a header.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    entrega_precompile_headers(${target} "${closure}")
  endforeach()
endfunction()

# The precompiled headers of the target's kind.
function(entrega_precompile_headers target closure)
  if(NOT ENTREGA_PRECOMPILE_HEADERS)
    return()
  endif()
  get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
  if(visibility)
    return()
  endif()
  if("Qt6::Widgets" IN_LIST closure)
    set(kind widgets)
  elseif("Qt6::Core" IN_LIST closure)
    set(kind core)
  else()
    return()
  endif()
  if("GTest::gtest" IN_LIST closure)
    set(kind tests_${kind})
  endif()
  entrega_precompiled_header_host(${kind} host)
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()
