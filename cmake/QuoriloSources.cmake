# Collects the sources of one folder (C++ files, headers and Designer forms).
function(quorilo_glob_sources out dir)
    file(GLOB found CONFIGURE_DEPENDS
        ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Adds a folder's sources to an existing target; files listed in EXCLUDE stay out.
function(quorilo_add_folder_sources target dir)
    cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
    quorilo_glob_sources(srcs ${dir})
    foreach(ex ${ARG_EXCLUDE})
        list(REMOVE_ITEM srcs ${dir}/${ex})
    endforeach()
    if(srcs)
        target_sources(${target} PRIVATE ${srcs})
    endif()
endfunction()

# Splits a folder of the program between the library without windows (quorilo_core) and
# the one with them (quorilo_gui), by the naming rule of the code: a class "C" + capital
# (CKernel, CSoundManager) or a free-function file (rhythmquant) needs no window; every
# other class (ActionWidget, SoundWizardDlg, MainWindow) and every Designer form is a
# window. Files listed in GUI go to quorilo_gui whatever their name; EXCLUDE stays out.
function(quorilo_add_program_folder dir)
    cmake_parse_arguments(ARG "" "" "GUI;EXCLUDE" ${ARGN})
    quorilo_glob_sources(srcs ${dir})
    foreach(src ${srcs})
        get_filename_component(file ${src} NAME)
        get_filename_component(base ${src} NAME_WE)
        get_filename_component(ext ${src} EXT)
        if(file IN_LIST ARG_EXCLUDE)
            continue()
        endif()
        if(ext STREQUAL ".ui" OR file IN_LIST ARG_GUI OR base IN_LIST ARG_GUI
           OR NOT (base MATCHES "^C[A-Z]" OR base MATCHES "^[a-z]"))
            target_sources(quorilo_gui PRIVATE ${src})
        else()
            target_sources(quorilo_core PRIVATE ${src})
        endif()
    endforeach()
endfunction()

# A library whose folders hold no sources yet still has to be a valid target.
function(quorilo_ensure_sources target)
    get_target_property(srcs ${target} SOURCES)
    if(NOT srcs)
        set(stub ${CMAKE_BINARY_DIR}/${target}_empty.cpp)
        if(NOT EXISTS ${stub})
            file(WRITE ${stub} "// ${target} has no sources of its own yet\n")
        endif()
        target_sources(${target} PRIVATE ${stub})
    endif()
endfunction()

# The headers of a target, relative to the source root.
function(quorilo_target_headers out target)
    get_target_property(srcs ${target} SOURCES)
    set(headers)
    foreach(src ${srcs})
        if(src MATCHES "\\.h$" AND src MATCHES "^${CMAKE_SOURCE_DIR}/")
            file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
            list(APPEND headers ${rel})
        endif()
    endforeach()
    set(${out} ${headers} PARENT_SCOPE)
endfunction()

# Makes the build fail when a library without windows includes a window header: a Qt
# widget module or a header of one of the window libraries. (The widget modules are not
# on its include path either; this also catches "QtWidgets/..." and our own headers.)
function(quorilo_forbid_window_headers target)
    cmake_parse_arguments(ARG "" "" "WINDOW_LIBRARIES" ${ARGN})
    set(forbidden)
    foreach(lib ${ARG_WINDOW_LIBRARIES})
        quorilo_target_headers(h ${lib})
        list(APPEND forbidden ${h})
    endforeach()
    get_target_property(srcs ${target} SOURCES)
    list(FILTER srcs INCLUDE REGEX "^${CMAKE_SOURCE_DIR}/.*\\.(h|cpp)$")
    set(list_file ${CMAKE_BINARY_DIR}/layers/${target}.forbidden)
    set(source_file ${CMAKE_BINARY_DIR}/layers/${target}.sources)
    file(CONFIGURE OUTPUT ${list_file} CONTENT "${forbidden}")
    file(CONFIGURE OUTPUT ${source_file} CONTENT "${srcs}")
    set(stamp ${CMAKE_BINARY_DIR}/layers/${target}.checked)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DSOURCE_LIST=${source_file} -DFORBIDDEN_LIST=${list_file}
                -DTARGET=${target} -DSTAMP=${stamp}
                -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
        DEPENDS ${srcs} ${list_file} ${source_file} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
        COMMENT "Checking that ${target} includes no window header" VERBATIM)
    add_custom_target(${target}_layer_check DEPENDS ${stamp})
    add_dependencies(${target} ${target}_layer_check)
endfunction()

# Test build: every header of the target compiles on its own, in a translation unit
# that includes nothing else.
function(quorilo_check_headers_alone target)
    quorilo_target_headers(headers ${target})
    set(units)
    foreach(h ${headers})
        string(MAKE_C_IDENTIFIER ${h} id)
        set(unit ${CMAKE_BINARY_DIR}/headers-alone/${target}/${id}.cpp)
        set(content "#include \"${h}\"\n")
        if(EXISTS ${unit})
            file(READ ${unit} old)
        endif()
        if(NOT old STREQUAL content)
            file(WRITE ${unit} "${content}")
        endif()
        list(APPEND units ${unit})
    endforeach()
    if(units)
        add_library(${target}_headers_alone OBJECT ${units})
        set_target_properties(${target}_headers_alone PROPERTIES AUTOMOC OFF AUTOUIC OFF
                                                                 AUTORCC OFF)
        target_link_libraries(${target}_headers_alone PRIVATE ${target})
        # Designer forms' generated headers live in the target's build folder.
        target_include_directories(${target}_headers_alone PRIVATE
            ${CMAKE_BINARY_DIR}/${target}_autogen/include)
    endif()
endfunction()
