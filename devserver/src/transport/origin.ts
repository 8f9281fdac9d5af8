/** The page's own origin; loopback origins serve development builds and tests. */
const PAGE_ORIGIN = 'tvh://localhost';
const LOOPBACK = /^https?:\/\/(127\.0\.0\.1|localhost|\[::1\])(:\d+)?$/;

/** A request without an Origin comes from a non-browser client and is allowed. */
export function originAllowed(origin: string | undefined): boolean {
  return origin === undefined || origin === PAGE_ORIGIN || LOOPBACK.test(origin);
}

export function isLoopbackAddress(address: string | undefined): boolean {
  return address === '127.0.0.1' || address === '::1' || address === '::ffff:127.0.0.1';
}
