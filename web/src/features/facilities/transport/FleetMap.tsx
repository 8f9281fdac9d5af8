// The fleet map: vehicles as round pins drawn by the page (no marker image is fetched) and a
// trail of reported positions, over the tiles the build names. Without tiles the pins and the
// trail still draw, on a plain background.
import L from 'leaflet';
import 'leaflet/dist/leaflet.css';
import { useEffect, useMemo, useRef } from 'react';
import { buildMapTileSettings } from '@/ui/pickers/mapTiles';
import styles from './FleetMap.module.css';
import {
  mapPoints,
  mapView,
  PIN_SIZE,
  POPUP_OFFSET,
  reportedText,
  START_ZOOM,
  TRAIL_STYLE,
  trailLine,
  type MapMarker,
  type TrailPoint,
} from './transportRules';

function popupOf(marker: MapMarker): HTMLElement {
  // Built as elements: labels and descriptions are typed by people and reach the page as text.
  const box = document.createElement('div');
  box.className = styles.popup;
  const line = (text: string, tag = 'span') => {
    if (!text) return;
    const el = document.createElement(tag);
    el.textContent = text;
    box.appendChild(el);
  };
  line(marker.label, 'strong');
  line(marker.sublabel);
  line(marker.position.description);
  line(reportedText(marker.timestamp));
  if (marker.onOpen) {
    const open = document.createElement('button');
    open.type = 'button';
    open.className = styles.open;
    open.textContent = 'Open vehicle';
    open.addEventListener('click', () => marker.onOpen?.());
    box.appendChild(open);
  }
  return box;
}

function pinIcon(moving: boolean) {
  return L.divIcon({
    className: moving ? `${styles.pin} ${styles.moving}` : styles.pin,
    iconSize: [PIN_SIZE, PIN_SIZE],
    iconAnchor: [PIN_SIZE / 2, PIN_SIZE / 2],
    popupAnchor: [0, -POPUP_OFFSET],
  });
}

export function FleetMap({
  markers,
  trail = [],
  height = 340,
}: {
  markers: readonly MapMarker[];
  trail?: readonly TrailPoint[];
  height?: number;
}) {
  const holder = useRef<HTMLDivElement>(null);
  const map = useRef<L.Map | null>(null);
  const layers = useRef<L.LayerGroup | null>(null);
  const points = useMemo(() => mapPoints(markers, trail), [markers, trail]);
  const pointsKey = JSON.stringify(points);
  const hasPoints = points.length > 0;

  useEffect(() => {
    if (!holder.current || !hasPoints) return undefined;
    const created = L.map(holder.current, { center: points[0], zoom: START_ZOOM });
    const tiles = buildMapTileSettings();
    if (tiles.url)
      L.tileLayer(tiles.url, { attribution: tiles.attribution, maxZoom: 19 }).addTo(created);
    layers.current = L.layerGroup().addTo(created);
    map.current = created;
    return () => {
      created.remove();
      map.current = null;
      layers.current = null;
    };
    // The map is made once per mount with points; later points only move its view.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [hasPoints]);

  useEffect(() => {
    const current = map.current;
    const group = layers.current;
    if (!current || !group) return;
    group.clearLayers();
    const line = trailLine(trail);
    // The line is drawn as SVG; a page without SVG (no real window) shows the pins alone.
    if (line && L.Browser.svg) L.polyline(line, { ...TRAIL_STYLE, renderer: L.svg() }).addTo(group);
    for (const m of markers) {
      L.marker([m.position.latitude, m.position.longitude], {
        icon: pinIcon(m.moving),
        title: m.label,
        alt: m.label,
      })
        .bindPopup(popupOf(m))
        .addTo(group);
    }
  }, [markers, trail, hasPoints]);

  useEffect(() => {
    const current = map.current;
    if (!current) return;
    const view = mapView(JSON.parse(pointsKey) as [number, number][]);
    if (view.kind === 'centre') current.setView(view.at, view.zoom);
    else if (view.kind === 'fit')
      current.fitBounds(L.latLngBounds(view.points), {
        padding: [view.padding, view.padding],
        maxZoom: view.maxZoom,
      });
  }, [pointsKey, hasPoints]);

  if (!hasPoints) return null;
  return (
    <div
      ref={holder}
      className={styles.map}
      style={{ height }}
      role="region"
      aria-label="Fleet map"
    />
  );
}
