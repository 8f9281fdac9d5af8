// The Leaflet map under the location picker: tiles (when the build names a source), one
// draggable pin, and clicks that move it.
import L from 'leaflet';
import 'leaflet/dist/leaflet.css';
import markerIcon from 'leaflet/dist/images/marker-icon.png?inline';
import markerIcon2x from 'leaflet/dist/images/marker-icon-2x.png?inline';
import markerShadow from 'leaflet/dist/images/marker-shadow.png?inline';
import { forwardRef, type CSSProperties, useEffect, useImperativeHandle, useRef } from 'react';
import { buildMapTileSettings, type MapTileSettings } from './mapTiles';
import styles from './LocationPicker.module.css';

export const DEFAULT_CENTRE: [number, number] = [9.082, 8.6753];
export const DEFAULT_ZOOM = 6;
export const PIN_ZOOM = 17;

// Carried inline: the page may not load images from anywhere the build did not name, and
// Leaflet's own lookup of its icon path breaks once the stylesheet is bundled.
const PIN_ICON = L.icon({
  iconUrl: markerIcon,
  iconRetinaUrl: markerIcon2x,
  shadowUrl: markerShadow,
  iconSize: [25, 41],
  iconAnchor: [12, 41],
  popupAnchor: [1, -34],
  shadowSize: [41, 41],
});

export interface LocationMapHandle {
  flyTo(point: [number, number]): void;
}

interface LocationMapProps {
  pin: [number, number] | null;
  onPick: (point: [number, number]) => void;
  height: number;
  tiles?: MapTileSettings;
}

export const LocationMap = forwardRef<LocationMapHandle, LocationMapProps>(function LocationMap(
  { pin, onPick, height, tiles },
  ref,
) {
  const holder = useRef<HTMLDivElement>(null);
  const map = useRef<L.Map | null>(null);
  const marker = useRef<L.Marker | null>(null);
  const pick = useRef(onPick);
  pick.current = onPick;
  const firstPin = useRef(pin);

  useEffect(() => {
    if (!holder.current) return undefined;
    const start = firstPin.current;
    const created = L.map(holder.current, {
      center: start ?? DEFAULT_CENTRE,
      zoom: start ? PIN_ZOOM : DEFAULT_ZOOM,
    });
    const source = tiles ?? buildMapTileSettings();
    if (source.url) {
      L.tileLayer(source.url, { attribution: source.attribution, maxZoom: 19 }).addTo(created);
    }
    created.on('click', (e: L.LeafletMouseEvent) => pick.current([e.latlng.lat, e.latlng.lng]));
    map.current = created;
    return () => {
      created.remove();
      map.current = null;
      marker.current = null;
    };
  }, [tiles]);

  useEffect(() => {
    const current = map.current;
    if (!current) return;
    if (!pin) {
      marker.current?.remove();
      marker.current = null;
      return;
    }
    if (marker.current) {
      marker.current.setLatLng(pin);
      return;
    }
    const created = L.marker(pin, { draggable: true, icon: PIN_ICON }).addTo(current);
    created.on('dragend', () => {
      const at = created.getLatLng();
      pick.current([at.lat, at.lng]);
    });
    marker.current = created;
  }, [pin]);

  useImperativeHandle(ref, () => ({
    flyTo(point) {
      map.current?.flyTo(point, PIN_ZOOM);
    },
  }));

  return (
    <div
      ref={holder}
      className={styles.map}
      style={{ '--map-height': `${height}px` } as CSSProperties}
      role="application"
      aria-label="School location map"
    />
  );
});
