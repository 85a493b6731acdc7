# Imported targets for GMP and its C++ layer gmpxx (whose stream operators
# live only in libgmpxx).
#   ZvkGMP::gmp    ZvkGMP::gmpxx
find_path(ZVKGMP_INCLUDE_DIR NAMES gmpxx.h)
find_library(ZVKGMP_LIBRARY NAMES gmp)
find_library(ZVKGMPXX_LIBRARY NAMES gmpxx)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(ZvkGMP DEFAULT_MSG ZVKGMP_INCLUDE_DIR ZVKGMP_LIBRARY ZVKGMPXX_LIBRARY)
mark_as_advanced(ZVKGMP_INCLUDE_DIR ZVKGMP_LIBRARY ZVKGMPXX_LIBRARY)

if(ZvkGMP_FOUND AND NOT TARGET ZvkGMP::gmp)
    add_library(ZvkGMP::gmp UNKNOWN IMPORTED)
    set_target_properties(ZvkGMP::gmp PROPERTIES
        IMPORTED_LOCATION "${ZVKGMP_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${ZVKGMP_INCLUDE_DIR}")
    add_library(ZvkGMP::gmpxx UNKNOWN IMPORTED)
    set_target_properties(ZvkGMP::gmpxx PROPERTIES
        IMPORTED_LOCATION "${ZVKGMPXX_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${ZVKGMP_INCLUDE_DIR}"
        INTERFACE_LINK_LIBRARIES ZvkGMP::gmp)
endif()
