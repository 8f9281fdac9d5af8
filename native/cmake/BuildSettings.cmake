# Build-time settings of the application. The defaults point at the local school server
# (devserver, http://127.0.0.1:4100) for development and end-to-end builds; a school's
# shipping build passes its own values with -D.
set(TVH_SERVER_ORIGIN "http://127.0.0.1:4100" CACHE STRING "School server origin (GraphQL, REST uploads)")
set(TVH_SOCKET_ORIGIN "http://127.0.0.1:4100" CACHE STRING "Socket.IO server origin")
set(TVH_PROBE_URLS "http://127.0.0.1:4100/probe/a,http://127.0.0.1:4100/probe/b"
    CACHE STRING "Connectivity probe URLs, comma-separated")
set(TVH_PUSH_PUBLIC_KEY "" CACHE STRING "Web-push public key (VAPID), empty to disable push")
set(TVH_MAP_TILE_URL "https://tile.openstreetmap.org/{z}/{x}/{y}.png" CACHE STRING "Map tile URL template")
set(TVH_UPDATER_ENDPOINT "http://127.0.0.1:4100/releases/latest/download/latest.json"
    CACHE STRING "Update manifest URL (a school's build uses its HTTPS release server)")
set(TVH_UPDATER_PUBKEY "" CACHE STRING "Minisign public key (Base64) that signs update packages")

# Environment handed to the web build (Vite reads VITE_* variables).
set(TVH_WEB_BUILD_ENV
  VITE_SERVER_ORIGIN=${TVH_SERVER_ORIGIN}
  VITE_SOCKET_ORIGIN=${TVH_SOCKET_ORIGIN}
  VITE_PROBE_URLS=${TVH_PROBE_URLS}
  VITE_PUSH_PUBLIC_KEY=${TVH_PUSH_PUBLIC_KEY}
  VITE_MAP_TILE_URL=${TVH_MAP_TILE_URL}
)
