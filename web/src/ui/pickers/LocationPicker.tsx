import { useEffect, useRef, useState } from 'react';
import {
  COORDINATE_RANGE,
  pinnedPoint,
  withCoordinate,
  type GeoCoordinate,
  type GeoPoint,
} from './geoPoint';
import { LocationMap, type LocationMapHandle } from './LocationMap';
import type { MapTileSettings } from './mapTiles';
import styles from './LocationPicker.module.css';

export const LOCATE_TIMEOUT_MS = 10_000;
/** Beyond this accuracy a position is worth fine-tuning by hand. */
export const COARSE_ACCURACY_M = 300;

export const NO_GEOLOCATION = "Geolocation isn't available in this environment.";
export const LOCATE_FAILED = "Couldn't get your current location.";
export const COARSE_NOTE =
  " That's coarse (common on desktops without GPS) — drag the pin or zoom in to fine-tune.";

interface LocationPickerProps {
  value: GeoPoint | null | undefined;
  onChange: (value: GeoPoint | null) => void;
  height?: number;
  /** The device's position service; the browser's by default. */
  geolocation?: Geolocation | null;
  tiles?: MapTileSettings;
}

type Report = { kind: 'accuracy'; metres: number } | { kind: 'error'; text: string } | null;

const FIELDS: ReadonlyArray<{ coordinate: GeoCoordinate; label: string }> = [
  { coordinate: 'latitude', label: 'Latitude' },
  { coordinate: 'longitude', label: 'Longitude' },
];

const textOf = (n: number | null | undefined) => (typeof n === 'number' ? String(n) : '');

function deviceGeolocation(): Geolocation | null {
  return typeof navigator !== 'undefined' && navigator.geolocation ? navigator.geolocation : null;
}

/** The school's place: a map with a pin, the device's position on request, and typed coordinates. */
export function LocationPicker({
  value,
  onChange,
  height = 260,
  geolocation,
  tiles,
}: LocationPickerProps) {
  const map = useRef<LocationMapHandle>(null);
  const [locating, setLocating] = useState(false);
  const [report, setReport] = useState<Report>(null);
  const [texts, setTexts] = useState(() => ({
    latitude: textOf(value?.latitude),
    longitude: textOf(value?.longitude),
  }));

  // Follow changes made elsewhere (map clicks, the device position) without fighting the text
  // someone is typing: a field is rewritten only when its number differs from the value.
  useEffect(() => {
    setTexts((current) => {
      const next = { ...current };
      for (const { coordinate } of FIELDS) {
        const typed = current[coordinate].trim() === '' ? null : Number(current[coordinate]);
        const held = value?.[coordinate] ?? null;
        if (typed !== held) next[coordinate] = textOf(held);
      }
      return next;
    });
  }, [value]);

  const pick = ([latitude, longitude]: [number, number]) => onChange({ latitude, longitude });

  const edit = (coordinate: GeoCoordinate, text: string) => {
    setTexts((current) => ({ ...current, [coordinate]: text }));
    const next = withCoordinate(value, coordinate, text);
    if (next !== undefined) onChange(next);
  };

  const locate = () => {
    const service = geolocation === undefined ? deviceGeolocation() : geolocation;
    if (!service) {
      setReport({ kind: 'error', text: NO_GEOLOCATION });
      return;
    }
    setLocating(true);
    setReport(null);
    service.getCurrentPosition(
      (position) => {
        setLocating(false);
        const point: [number, number] = [position.coords.latitude, position.coords.longitude];
        pick(point);
        map.current?.flyTo(point);
        setReport({ kind: 'accuracy', metres: Math.round(position.coords.accuracy) });
      },
      (error) => {
        setLocating(false);
        setReport({ kind: 'error', text: error?.message || LOCATE_FAILED });
      },
      { enableHighAccuracy: true, timeout: LOCATE_TIMEOUT_MS, maximumAge: 0 },
    );
  };

  return (
    <div className={styles.picker}>
      <LocationMap ref={map} pin={pinnedPoint(value)} onPick={pick} height={height} tiles={tiles} />
      <div className={styles.actions}>
        <button type="button" className={styles.locate} onClick={locate} disabled={locating}>
          {locating ? 'Locating…' : 'Use my current location'}
        </button>
        {report?.kind === 'accuracy' ? (
          <p className={styles.report} role="status">
            Detected accurate to within ~{report.metres}m.
            {report.metres > COARSE_ACCURACY_M ? (
              <span className={styles.coarse}>{COARSE_NOTE}</span>
            ) : null}
          </p>
        ) : null}
        {report?.kind === 'error' ? (
          <p className={styles.error} role="alert">
            {report.text}
          </p>
        ) : null}
      </div>
      <div className={styles.fields}>
        {FIELDS.map(({ coordinate, label }) => (
          <label className={styles.field} key={coordinate}>
            <span className={styles.label}>{label}</span>
            <input
              className={styles.input}
              type="number"
              step="any"
              min={COORDINATE_RANGE[coordinate][0]}
              max={COORDINATE_RANGE[coordinate][1]}
              value={texts[coordinate]}
              onChange={(e) => edit(coordinate, e.target.value)}
            />
          </label>
        ))}
      </div>
      <p className={styles.hint}>
        Click the map or drag the pin to set your school&apos;s location, or type exact coordinates.
      </p>
    </div>
  );
}
