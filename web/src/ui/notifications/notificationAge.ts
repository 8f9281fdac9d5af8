// How long ago a notification came, measured on the server's clock.
import { formatDate } from '@tvh/common/dates/formatDate';

/** `offsetMs`: what to add to the local clock to get the server's time. */
export function notificationAge(
  createdAt: string | null | undefined,
  now: number,
  offsetMs = 0,
): string {
  if (!createdAt) return '';
  const created = Date.parse(createdAt);
  if (Number.isNaN(created)) return '';
  const s = Math.round((now + offsetMs - created) / 1000);
  if (s < 60) return 'just now';
  const m = Math.round(s / 60);
  if (m < 60) return `${m}m ago`;
  const h = Math.round(m / 60);
  if (h < 24) return `${h}h ago`;
  const d = Math.round(h / 24);
  if (d < 7) return `${d}d ago`;
  return formatDate(created);
}
