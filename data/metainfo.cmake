# SPDX-License-Identifier: MIT
# Writes the AppStream metadata in the form that the machine's AppStream reads, when it differs
# from the file there. AppStream 1.0 names the developer in <developer id><name>, and calls 0.16's
# <developer_name> deprecated; 0.16 (Debian 12) does not know <developer>. The version comes from
# appstreamcli, else from the appstream package apt would install, else it is taken to be 1.0.
# The build runs this every time, so that installing appstream after configuring counts.
#
#   cmake -DINPUT=... -DOUTPUT=... -DCARDLIST_APP_ID=... -DCARDLIST_HOMEPAGE=...
#         -DCARDLIST_SCREENSHOT_URL=... -DPROJECT_VERSION=... -DCARDLIST_RELEASE_DATE=... -P metainfo.cmake
set(version "")
find_program(appstreamcli appstreamcli NO_CACHE)
if(appstreamcli)
    execute_process(COMMAND ${appstreamcli} --version OUTPUT_VARIABLE said ERROR_QUIET)
    string(REGEX MATCH "[0-9]+\\.[0-9]+" version "${said}")
endif()
if(NOT version)
    find_program(apt_cache apt-cache NO_CACHE)
    if(apt_cache)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${apt_cache} policy appstream
            OUTPUT_VARIABLE said ERROR_QUIET)
        string(REGEX MATCH "Candidate: ([0-9]+\\.[0-9]+)" _ "${said}")
        set(version "${CMAKE_MATCH_1}")
    endif()
endif()

set(name "The Cardlist developers")
if(version AND version VERSION_LESS 1.0)
    set(CARDLIST_DEVELOPER "<developer_name>${name}</developer_name>")
else()
    set(CARDLIST_DEVELOPER "<developer id=\"org.cardlist\">\n    <name>${name}</name>\n  </developer>")
endif()
configure_file(${INPUT} ${OUTPUT} @ONLY)
