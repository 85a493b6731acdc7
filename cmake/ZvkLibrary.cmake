# Helpers shared by every library of the tree.

# zvk_add_library(<target> BASE_NAME <export base> EXPORT_NAME <name>
#                 DOMAIN <translation domain> SOURCES ... [HEADERS ...]
#                 [PUBLIC ...] [PRIVATE ...])
# A shared library with a generated export header <base>_export.h in its
# binary folder, its own translation domain and the given links. PUBLIC
# names what the installed HEADERS include, PRIVATE what only the sources
# do. The library installs as Zorvek::<name> of the ZorvekCore package, with
# HEADERS and the export header in include/Zorvek/<name>; private parts and
# internal headers are left out of HEADERS.
function(zvk_add_library target)
    cmake_parse_arguments(ARG "" "BASE_NAME;EXPORT_NAME;DOMAIN" "SOURCES;HEADERS;PUBLIC;PRIVATE" ${ARGN})
    add_library(${target} SHARED ${ARG_SOURCES})
    ecm_generate_export_header(${target}
        BASE_NAME ${ARG_BASE_NAME}
        VERSION ${PROJECT_VERSION}
    )
    set_target_properties(${target} PROPERTIES
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        PREFIX ""
        OUTPUT_NAME ${target}
        EXPORT_NAME ${ARG_EXPORT_NAME}
        # The libraries find each other in whatever prefix they are
        # installed into, also one given only to cmake --install.
        INSTALL_RPATH "\$ORIGIN"
    )
    set(include_dir ${ZVK_INSTALL_INCLUDEDIR}/${ARG_EXPORT_NAME})
    target_include_directories(${target} PUBLIC
        $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>
        $<BUILD_INTERFACE:${CMAKE_CURRENT_BINARY_DIR}>
        $<BUILD_INTERFACE:${ZVK_VERSION_HEADER_DIR}>
        $<INSTALL_INTERFACE:${include_dir}>
        $<INSTALL_INTERFACE:${ZVK_INSTALL_INCLUDEDIR}>
    )
    # The installed headers are C++17.
    target_compile_features(${target} PUBLIC cxx_std_17)
    if(ARG_DOMAIN)
        target_compile_definitions(${target} PRIVATE TRANSLATION_DOMAIN=\"${ARG_DOMAIN}\")
    endif()
    if(ARG_PUBLIC)
        target_link_libraries(${target} PUBLIC ${ARG_PUBLIC})
    endif()
    if(ARG_PRIVATE)
        target_link_libraries(${target} PRIVATE ${ARG_PRIVATE})
    endif()
    install(TARGETS ${target} EXPORT ZorvekCoreTargets ${KDE_INSTALL_TARGETS_DEFAULT_ARGS})
    install(FILES
        ${ARG_HEADERS}
        ${CMAKE_CURRENT_BINARY_DIR}/${ARG_BASE_NAME}_export.h
        DESTINATION ${include_dir}
        COMPONENT Devel
    )
endfunction()

# zvk_add_tests(<test sources...> LINK_LIBRARIES ... [NAME_PREFIX p])
# Qt Test programs run headless, in the C locale with UTF-8, each with its own
# HOME and XDG folders under the build tree so that no test touches a user's
# files.
function(zvk_add_tests)
    cmake_parse_arguments(ARG "" "NAME_PREFIX" "LINK_LIBRARIES" ${ARGN})
    set(sources ${ARG_UNPARSED_ARGUMENTS})
    ecm_add_tests(${sources}
        NAME_PREFIX "${ARG_NAME_PREFIX}"
        LINK_LIBRARIES ${ARG_LINK_LIBRARIES} ZvkTestSupport Qt5::Test
        TARGET_NAMES_VAR targets
        TEST_NAMES_VAR tests
    )
    foreach(test ${tests})
        zvk_set_test_environment(${test})
    endforeach()
    set(ZVK_LAST_TEST_TARGETS ${targets} PARENT_SCOPE)
endfunction()

# zvk_set_test_environment(<test>)
# The environment of zvk_add_tests for a test added otherwise: headless, in
# the C locale with UTF-8, with its own HOME and XDG folders.
function(zvk_set_test_environment test)
    set(home "${CMAKE_BINARY_DIR}/testhome/${test}")
    file(MAKE_DIRECTORY "${home}/config" "${home}/data" "${home}/cache" "${home}/runtime")
    # Qt insists on a private runtime folder.
    file(CHMOD "${home}/runtime" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen"
        "LC_ALL=C.UTF-8"
        "LANG=C.UTF-8"
        "LANGUAGE=C"
        "HOME=${home}"
        "XDG_CONFIG_HOME=${home}/config"
        "XDG_DATA_HOME=${home}/data"
        "XDG_CACHE_HOME=${home}/cache"
        "XDG_RUNTIME_DIR=${home}/runtime"
        "ZVK_TEST_DATA_DIR=${CMAKE_CURRENT_SOURCE_DIR}"
    )
endfunction()
