find_path(BOOTSTRAP_ICONS_DIR chevron-left.svg PATHS /usr/share/bootstrap-icons/svg REQUIRED)

# Embeds resources/icons.txt and the icons that it names, so that the program needs no icon package.
function(ql_embed_icons target)
    set(table ${PROJECT_SOURCE_DIR}/resources/icons.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})

    file(STRINGS ${table} icons REGEX "^[^# ]+ +[^ ]+$" ENCODING UTF-8)
    list(TRANSFORM icons REPLACE "^[^ ]+ +([^ ]+)$" "${BOOTSTRAP_ICONS_DIR}/\\1.svg")
    list(REMOVE_DUPLICATES icons)

    qt_add_resources(${target} icons PREFIX /icons BASE ${BOOTSTRAP_ICONS_DIR} FILES ${icons})
    qt_add_resources(${target} icon_table PREFIX / BASE ${PROJECT_SOURCE_DIR}/resources FILES ${table})
endfunction()
