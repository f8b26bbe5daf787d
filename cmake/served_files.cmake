# The programs find two folders beside themselves: assets/ and served/, the files that the server publishes.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)
set(TOVRA_SERVED ${CMAKE_BINARY_DIR}/served)
set(served_files)

# Publishes assets/SOURCE at the address /PATH.
macro(tovra_serve source path)
  add_custom_command(OUTPUT ${TOVRA_SERVED}/${path} DEPENDS ${CMAKE_SOURCE_DIR}/assets/${source}
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/${source} ${TOVRA_SERVED}/${path})
  list(APPEND served_files ${TOVRA_SERVED}/${path})
endmacro()

tovra_serve(maps/shared.json tovra_bundles/android/shared_assets_bundle)
tovra_serve(maps/city.json tovra_bundles/android/city_bundle)
tovra_serve(maps/city2.json tovra_bundles/android/city2_bundle)
# The district that arrives as remote content.
tovra_serve(maps/district.json content/CityScene/district_bundle)


# The music is composed and encoded by a program of the project's own.
add_executable(tovra-make-music ${CMAKE_SOURCE_DIR}/tools/make_music.cpp)
target_link_libraries(tovra-make-music PRIVATE tovra_platform)
set(music_files ${TOVRA_SERVED}/music/sunset_drive.mp3
    ${TOVRA_SERVED}/music/night_boulevard.mp3 ${TOVRA_SERVED}/music/morning_ride.mp3
    ${TOVRA_SERVED}/radio/tovra_radio.mp3 ${TOVRA_SERVED}/content/CityScene/district_ambience.mp3)
add_custom_command(OUTPUT ${music_files} DEPENDS tovra-make-music COMMAND tovra-make-music ${TOVRA_SERVED})
list(APPEND served_files ${music_files})

add_custom_target(tovra_served_files DEPENDS ${served_files})
