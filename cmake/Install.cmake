# Where everything goes on install, and the same layout in the build tree, so that the game finds
# its data the same way in both: share/brickmoor beside the folder of its executable.
#
#   cmake --install build --prefix P
#     P/bin/brickmoor (P/games/brickmoor in the Debian package), P/bin/brickmoor-server
#     P/share/brickmoor/            the assets and the sounds synthesised by the build
#     P/share/applications/, P/share/metainfo/, P/share/icons/hicolor/, P/share/man/
#     P/share/doc/brickmoor/        copyright, changelog, the systemd unit example
include(GNUInstallDirs)

set(BRICKMOOR_GAME_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
    "Where the game's program goes under the prefix (Debian's packages use games)")
set(BRICKMOOR_APP_ID com.vexbrook.brickmoor)
set(BRICKMOOR_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/art/SkinBlocks/block_skin_0/block10.svg)
set(BRICKMOOR_ICON_SIZES 64 128 256 512)
set(data_dir ${CMAKE_INSTALL_DATADIR}/brickmoor)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/brickmoor)
set(generated ${CMAKE_BINARY_DIR}/generated-assets)

# The game is told only the way from its own folder to its data: the installed tree can move.
file(RELATIVE_PATH data_from_bin ${CMAKE_INSTALL_PREFIX}/${BRICKMOOR_GAME_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${data_dir})
target_compile_definitions(brickmoor PRIVATE BRICKMOOR_DATA_FROM_BIN="${data_from_bin}")

# The build tree's copy of that layout: links to the assets (edits show at the next launch) and
# to the build's sounds (soundgen writes the folders Sound and Music).
get_filename_component(build_data ${CMAKE_BINARY_DIR}/src/${data_from_bin} ABSOLUTE)
file(MAKE_DIRECTORY ${build_data})
file(GLOB asset_entries RELATIVE ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/assets/*)
foreach(entry IN LISTS asset_entries)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets/${entry} ${build_data}/${entry} SYMBOLIC)
endforeach()
foreach(entry Sound Music)
  file(CREATE_LINK ${generated}/${entry} ${build_data}/${entry} SYMBOLIC)
endforeach()

add_subdirectory(dist)

install(TARGETS brickmoor RUNTIME DESTINATION ${BRICKMOOR_GAME_BINDIR})
install(TARGETS brickmoor-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The art, templates and clips the tests use stay out.
install(DIRECTORY assets/ DESTINATION ${data_dir} PATTERN test EXCLUDE PATTERN test-ui EXCLUDE)
install(DIRECTORY ${generated}/Sound ${generated}/Music DESTINATION ${data_dir})

install(FILES dist/${BRICKMOOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${BRICKMOOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS BRICKMOOR_ICON_SIZES)
  install(DIRECTORY ${BRICKMOOR_DIST_OUT}/icons/${size}x${size}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endforeach()
install(FILES ${BRICKMOOR_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${BRICKMOOR_APP_ID}.svg)
install(FILES ${BRICKMOOR_DIST_OUT}/brickmoor.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${BRICKMOOR_DIST_OUT}/brickmoor-server.8.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man8)
install(FILES dist/copyright ${BRICKMOOR_DIST_OUT}/changelog.gz DESTINATION ${doc_dir})
install(FILES dist/brickmoor-server.service DESTINATION ${doc_dir}/examples)
