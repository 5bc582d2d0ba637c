# One precompiled header serves every client target.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(Precompiled OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
set_target_properties(Precompiled PROPERTIES AUTOMOC OFF)
target_link_libraries(Precompiled PRIVATE Qt6::Widgets)
target_precompile_headers(Precompiled PRIVATE
    <algorithm> <array> <chrono> <functional> <memory> <mutex> <optional> <span> <variant> <vector>
    <QCborMap> <QDateTime> <QDir> <QFile> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject>
    <QPointer> <QRegularExpression> <QSet> <QTimer> <QUrl> <QVariantAnimation>
    <QAbstractButton> <QApplication> <QBoxLayout> <QLabel> <QMouseEvent> <QPainter> <QPainterPath>)

# Lists the sources below the current folder, less those of plugins, which are targets of their own.
function(ql_collect_sources variable)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h)
    list(FILTER sources EXCLUDE REGEX "Plugin/")
    set(${variable} ${sources} PARENT_SCOPE)

    # AUTOMOC looks at a new file only when one of the folder's CMake files has changed too.
    file(CONFIGURE OUTPUT sources.cmake CONTENT "# ${sources}\n")
    include(${CMAKE_CURRENT_BINARY_DIR}/sources.cmake)
endfunction()

# Makes the current folder the library of a layer. It stands on the layers before it in layers.txt;
# the further arguments are the outside libraries that it uses.
function(ql_add_layer name)
    ql_collect_sources(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    get_property(lower_layer GLOBAL PROPERTY QL_HIGHEST_LAYER)
    target_link_libraries(${name} PUBLIC ${lower_layer} PRIVATE ${ARGN})
    target_precompile_headers(${name} REUSE_FROM Precompiled)
    set_property(GLOBAL PROPERTY QL_HIGHEST_LAYER ${name})
endfunction()

# Embeds the files below resources/<folder> as ":/<folder>/…".
function(ql_embed_resources target folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/${folder}/*)
    qt_add_resources(${target} ${folder} PREFIX / BASE ${PROJECT_SOURCE_DIR}/resources FILES ${files})
endfunction()
