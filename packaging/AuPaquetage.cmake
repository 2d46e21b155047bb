# Read by cpack as it packs, before it writes the package.
include(${CPACK_DESSIN_SOURCES}/packaging/DateSource.cmake)
include(${CPACK_DESSIN_SOURCES}/packaging/NomsUtf8.cmake)
