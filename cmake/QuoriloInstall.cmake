# Installing the program like a Linux desktop program (cmake --install <build> --prefix <dir>):
#
#   lib/quorilo/                    the module directory: the program, the conversion library
#                                   and its settings, the catalogues, help, font, sounds,
#                                   example templates and language folders, and the link to
#                                   Qt Assistant
#   bin/quorilo                     a link to the program (the program finds its module
#                                   directory through it, since it resolves its own path)
#   share/applications/quorilo.desktop
#   share/mime/packages/quorilo.xml the project and progress file types
#   share/icons/hicolor/<size>/apps and .../mimetypes
#                                   the program icon and the file-type icons
#
# A package or the user refreshes the desktop's caches afterwards (update-mime-database,
# update-desktop-database, gtk-update-icon-cache), as desktop packages do.
set(QUORILO_MODULE_DESTINATION lib/quorilo)
set(module_build_dir ${CMAKE_BINARY_DIR}/bin)

install(TARGETS quorilo RUNTIME DESTINATION ${QUORILO_MODULE_DESTINATION})
# A build with shared libraries puts them beside the program, which finds them there.
if(QUORILO_SHARED_LIBS)
    install(TARGETS foundation_core foundation_gui analysis quorilo_core quorilo_gui
            LIBRARY DESTINATION ${QUORILO_MODULE_DESTINATION})
    set_target_properties(quorilo PROPERTIES INSTALL_RPATH "\$ORIGIN")
endif()
install(TARGETS trovex LIBRARY DESTINATION ${QUORILO_MODULE_DESTINATION})
install(FILES ${module_build_dir}/trovexDynamics.ini ${module_build_dir}/trovexMidi.ini
        DESTINATION ${QUORILO_MODULE_DESTINATION})
foreach(folder font sounds example translations)
    install(DIRECTORY ${module_build_dir}/${folder} DESTINATION ${QUORILO_MODULE_DESTINATION})
endforeach()
# The language folders (tutorial videos, distrib.ini), where the build has made them.
install(DIRECTORY ${module_build_dir}/language DESTINATION ${QUORILO_MODULE_DESTINATION}
        OPTIONAL)
install(DIRECTORY ${module_build_dir}/help DESTINATION ${QUORILO_MODULE_DESTINATION}
        FILES_MATCHING PATTERN "*.qhc" PATTERN "*.qch" PATTERN "*.pdf")
# The links: Qt Assistant beside the program, and the program on the search path.
get_target_property(qmake_location Qt5::qmake IMPORTED_LOCATION)
execute_process(COMMAND ${qmake_location} -query QT_INSTALL_BINS
                OUTPUT_VARIABLE qt_tools_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
install(CODE "
    set(module \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUORILO_MODULE_DESTINATION}\")
    file(CREATE_LINK \"${qt_tools_dir}/assistant\" \"\${module}/assistant\" SYMBOLIC)
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(CREATE_LINK \"../${QUORILO_MODULE_DESTINATION}/quorilo\"
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/quorilo\" SYMBOLIC)
    message(STATUS \"Linking: \${CMAKE_INSTALL_PREFIX}/bin/quorilo\")")

set(desktop_dir ${CMAKE_SOURCE_DIR}/resources/desktop)
install(FILES ${desktop_dir}/quorilo.desktop DESTINATION share/applications)
install(FILES ${desktop_dir}/quorilo-mime.xml DESTINATION share/mime/packages
        RENAME quorilo.xml)
set(icon_root share/icons/hicolor)
# The program icon, drawn by resources/gui/make_shell_art.sh at the theme's sizes.
foreach(size 16 24 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/gui/icons/main/Quorilo${size}.png
            DESTINATION ${icon_root}/${size}x${size}/apps RENAME quorilo.png)
endforeach()
# The file-type icons: their SVGs and the pictures resources/svgicons.py draws from them.
foreach(type application-x-quorilo-project application-x-quorilo-progress)
    install(FILES ${desktop_dir}/${type}.svg DESTINATION ${icon_root}/scalable/mimetypes)
    foreach(size 16 22 24 32 48 64 128)
        install(FILES ${desktop_dir}/${type}-${size}.png
                DESTINATION ${icon_root}/${size}x${size}/mimetypes RENAME ${type}.png)
    endforeach()
endforeach()
