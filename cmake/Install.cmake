# A normal Linux desktop installation: the programs in bin, their files in
# share/skaki (found from the executable through ../share/skaki), and the
# desktop entry, icons and AppStream metainfo where desktops look for them.
foreach(program skaki skaki-engine)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

file(GLOB _sounds ${PROJECT_SOURCE_DIR}/resources/sounds/*.wav)
install(FILES ${_sounds} DESTINATION ${CMAKE_INSTALL_DATADIR}/skaki)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/Help DESTINATION ${CMAKE_INSTALL_DATADIR}/skaki)

install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/org.skaki.Skaki.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/org.skaki.Skaki.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(EXISTS ${PROJECT_SOURCE_DIR}/resources/app/skaki.svg)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/app/skaki.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
foreach(size 16 24 32 48 64 128 256)
    if(EXISTS ${PROJECT_SOURCE_DIR}/resources/app/skaki-${size}.png)
        install(FILES ${PROJECT_SOURCE_DIR}/resources/app/skaki-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME skaki.png)
    endif()
endforeach()
