# Read by cpack as it packs. Every file and archive time in the package is
# SOURCE_DATE_EPOCH, which cpack honours: when it is not set, the time of the
# last commit of the sources, or a fixed date outside git, so that one commit
# packs to the same bytes whenever and wherever it is built.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C "${CPACK_DESSIN_SOURCES}" log -1 --format=%ct
        OUTPUT_VARIABLE epoque OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE statut ERROR_QUIET)
    if(NOT statut STREQUAL "0" OR NOT epoque MATCHES "^[0-9]+$")
        set(epoque ${CPACK_DESSIN_EPOQUE_HORS_GIT})
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoque})
endif()
