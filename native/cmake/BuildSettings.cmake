# Build-time settings of the application. The defaults point at the local school server
# (devserver, http://127.0.0.1:4100) for development and end-to-end builds; a school's
# shipping build passes its own values with -D.
set(TVH_SERVER_ORIGIN "http://127.0.0.1:4100" CACHE STRING "School server origin (GraphQL, REST uploads)")
set(TVH_SOCKET_ORIGIN "" CACHE STRING "Socket.IO server origin; empty: the server origin")
set(TVH_PROBE_URLS "" CACHE STRING
    "Connectivity probe URLs, comma-separated; empty: the server origin's /probe/a and /probe/b")
# Unset values follow the server origin, so a build that names only a remote server neither
# talks to nor probes the local one.
if(TVH_SOCKET_ORIGIN STREQUAL "")
  set(TVH_SOCKET_ORIGIN "${TVH_SERVER_ORIGIN}")
endif()
if(TVH_PROBE_URLS STREQUAL "")
  set(TVH_PROBE_URLS "${TVH_SERVER_ORIGIN}/probe/a,${TVH_SERVER_ORIGIN}/probe/b")
endif()
set(TVH_PUSH_PUBLIC_KEY "" CACHE STRING "Web-push public key (VAPID), empty to disable push")
set(TVH_MAP_TILE_URL "https://tile.openstreetmap.org/{z}/{x}/{y}.png" CACHE STRING "Map tile URL template")
set(TVH_IMAGE_ORIGINS "" CACHE STRING
    "Origins of image CDNs whose picture links the server hands out, comma-separated")
# Self-update: a school's release build sets both; with no endpoint the update check answers
# that no update server is configured.
set(TVH_UPDATER_ENDPOINT "" CACHE STRING
    "HTTPS address of the update manifest, ending in /releases/latest/download/latest.json")
set(TVH_UPDATER_PUBKEY "" CACHE STRING
    "Base64 of the minisign public key file that signs update packages (152 characters)")

# The local database drops its key after this long without activity. The automation build
# (end-to-end tests only) marks its copy of the web build with a shorter lock, so a test can wait
# for it.
# Only the user's input counts as activity, and a test that waits for the server or a sync pass
# gives none: on a busy machine such a wait runs for minutes, and a shorter lock would come in
# the middle of it. Its page also lets a test shorten the lock of the window it drives
# (web/src/shell/automationHooks.ts), for the one wait that lets the lock happen.
set(TVH_IDLE_LOCK_MS "900000" CACHE STRING
    "Milliseconds without activity after which the local database locks")
set(TVH_AUTOMATION_IDLE_LOCK_MS "300000" CACHE STRING
    "Idle lock of build/tvh-admin-automation, in milliseconds")
# The product's web application is compressed at Brotli's highest quality (smallest program);
# the automation build only runs tests, where the highest quality costs a minute of build time on
# a small machine for a few hundred kilobytes.
set(TVH_AUTOMATION_ASSET_QUALITY "5" CACHE STRING
    "Brotli quality (0-11) of the automation build's embedded web application")
if(NOT TVH_AUTOMATION_ASSET_QUALITY MATCHES "^([0-9]|1[01])$")
  message(FATAL_ERROR "TVH_AUTOMATION_ASSET_QUALITY must be a whole number from 0 to 11, not \"${TVH_AUTOMATION_ASSET_QUALITY}\"")
endif()
foreach(setting IN ITEMS TVH_IDLE_LOCK_MS TVH_AUTOMATION_IDLE_LOCK_MS)
  if(NOT ${setting} MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "${setting} must be a whole number of milliseconds above 0, not \"${${setting}}\"")
  endif()
endforeach()

# Environment handed to the web build (Vite reads VITE_* variables).
set(TVH_WEB_BUILD_ENV_SHARED
  VITE_SERVER_ORIGIN=${TVH_SERVER_ORIGIN}
  VITE_SOCKET_ORIGIN=${TVH_SOCKET_ORIGIN}
  VITE_PROBE_URLS=${TVH_PROBE_URLS}
  VITE_PUSH_PUBLIC_KEY=${TVH_PUSH_PUBLIC_KEY}
  VITE_MAP_TILE_URL=${TVH_MAP_TILE_URL}
  VITE_IMAGE_ORIGINS=${TVH_IMAGE_ORIGINS}
)
set(TVH_WEB_BUILD_ENV ${TVH_WEB_BUILD_ENV_SHARED} VITE_IDLE_LOCK_MS=${TVH_IDLE_LOCK_MS})
