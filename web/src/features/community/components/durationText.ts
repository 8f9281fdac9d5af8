// "<start> → <end>" in short month, day and two-digit time; "—" for a missing or bad time.

const FORMAT = new Intl.DateTimeFormat('en-GB', {
  month: 'short',
  day: 'numeric',
  hour: '2-digit',
  minute: '2-digit',
});

function at(value: unknown): string {
  const t = typeof value === 'string' && value ? Date.parse(value) : NaN;
  return Number.isFinite(t) ? FORMAT.format(t) : '—';
}

export function durationText(
  duration: { start?: string | null; end?: string | null } | null | undefined,
) {
  return `${at(duration?.start)} → ${at(duration?.end)}`;
}
