// One position fix for sign-in and sign-out. A desktop estimates its place from Wi-Fi or its
// connection, so the texts say where a Linux desktop's location switch lives.

export interface Place {
  latitude: number;
  longitude: number;
}

export type PositionFix =
  | { location: Place; error?: undefined }
  | { location?: undefined; error: string };

/** Takes a position fix; tests hand the page a stand-in. */
export type Locate = () => Promise<PositionFix>;

export const LOCATION_TEXTS = {
  unavailable: "Location isn't available on this computer.",
  denied:
    "Location access was blocked. Allow it in your desktop's Settings → Privacy → Location Services, then try again.",
  notFound:
    "This computer's location couldn't be found. Turn on Location Services in your desktop's Settings → Privacy, and make sure Wi-Fi is on.",
  timeout: 'Finding your location took too long. Try again.',
  failed: "Couldn't get your location.",
};

export const LOCATION_NOTE =
  "Computers don't have GPS, so your desktop estimates your location from Wi-Fi or your internet connection. It can be off by hundreds of metres, so sign-in may say you're too far from school even when you're inside. If that happens, sign in from the TVH mobile app instead.";

/** The text for a failed fix, by the geolocation error's code. */
export function positionErrorText(error: { code?: unknown; message?: unknown } | null): string {
  switch (error?.code) {
    case 1:
      return LOCATION_TEXTS.denied;
    case 2:
      return LOCATION_TEXTS.notFound;
    case 3:
      return LOCATION_TEXTS.timeout;
    default:
      return typeof error?.message === 'string' && error.message
        ? error.message
        : LOCATION_TEXTS.failed;
  }
}

/** Always resolves: a location, or the text saying why there is none. */
export function deviceLocation(
  geolocation: Geolocation | undefined = globalThis.navigator?.geolocation,
): Promise<PositionFix> {
  if (!geolocation) return Promise.resolve({ error: LOCATION_TEXTS.unavailable });
  return new Promise((resolve) => {
    try {
      geolocation.getCurrentPosition(
        (position) =>
          resolve({
            location: {
              latitude: position.coords.latitude,
              longitude: position.coords.longitude,
            },
          }),
        (error) => resolve({ error: positionErrorText(error) }),
        { enableHighAccuracy: true, timeout: 10_000, maximumAge: 60_000 },
      );
    } catch (error) {
      resolve({ error: positionErrorText(error as { message?: unknown }) });
    }
  });
}
