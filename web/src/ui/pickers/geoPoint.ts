// A place on the map as the school record keeps it. Either coordinate may be missing while
// someone is typing the other one.

export interface GeoPoint {
  latitude: number | null;
  longitude: number | null;
}

export type GeoCoordinate = keyof GeoPoint;

export const COORDINATE_RANGE: Record<GeoCoordinate, readonly [number, number]> = {
  latitude: [-90, 90],
  longitude: [-180, 180],
};

/** The point when both coordinates are there, else null (nothing to pin). */
export function pinnedPoint(point: GeoPoint | null | undefined): [number, number] | null {
  if (!point) return null;
  const { latitude, longitude } = point;
  if (typeof latitude !== 'number' || typeof longitude !== 'number') return null;
  return [latitude, longitude];
}

/**
 * The point after one coordinate field was edited: an emptied field clears that coordinate
 * only; text that is not a number in the coordinate's range is not taken (undefined).
 */
export function withCoordinate(
  point: GeoPoint | null | undefined,
  coordinate: GeoCoordinate,
  text: string,
): GeoPoint | null | undefined {
  const base: GeoPoint = { latitude: point?.latitude ?? null, longitude: point?.longitude ?? null };
  if (text.trim() === '') {
    const next = { ...base, [coordinate]: null };
    return next.latitude === null && next.longitude === null ? null : next;
  }
  const value = Number(text);
  const [min, max] = COORDINATE_RANGE[coordinate];
  if (!Number.isFinite(value) || value < min || value > max) return undefined;
  return { ...base, [coordinate]: value };
}
