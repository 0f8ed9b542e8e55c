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
