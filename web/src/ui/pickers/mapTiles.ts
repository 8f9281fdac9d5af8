// Where map tiles come from, fixed at build time (TVH_MAP_TILE_URL). An empty setting leaves
// the map without tiles: the pin, clicks and the coordinate fields still work.

export interface MapTileSettings {
  /** A Leaflet URL template ("…/{z}/{x}/{y}.png"), or "" for no tiles. */
  readonly url: string;
  readonly attribution: string;
}

export const OSM_ATTRIBUTION =
  '&copy; <a href="https://www.openstreetmap.org/copyright">OpenStreetMap</a> contributors';

export function mapTileSettingsFrom(env: { readonly VITE_MAP_TILE_URL?: string }): MapTileSettings {
  return { url: (env.VITE_MAP_TILE_URL ?? '').trim(), attribution: OSM_ATTRIBUTION };
}

export function buildMapTileSettings(): MapTileSettings {
  return mapTileSettingsFrom(import.meta.env as { VITE_MAP_TILE_URL?: string });
}
