// The words for a computer whose clock does not agree with the school server's. Sync goes by
// the server's time, but the times this computer shows and stamps on new work do not.
import { counted } from '@tvh/common/naming/counted';

const MINUTE_MS = 60_000;
const HOUR_MS = 3_600_000;
const DAY_MS = 86_400_000;

function amount(ms: number): string {
  if (ms >= 2 * DAY_MS) return counted(Math.round(ms / DAY_MS), 'day');
  if (ms >= HOUR_MS) return counted(Math.round(ms / HOUR_MS), 'hour');
  return counted(Math.max(1, Math.round(ms / MINUTE_MS)), 'minute');
}

/** `serverOffsetMs`: the server's time minus this computer's; none when the clocks agree. */
export function clockDisagreement(serverOffsetMs: number): string | null {
  if (!serverOffsetMs) return null;
  const side = serverOffsetMs < 0 ? 'ahead of' : 'behind';
  return (
    `This computer's clock is ${amount(Math.abs(serverOffsetMs))} ${side} the school server's. ` +
    "Your work still syncs, but set this computer's date and time right: the times it shows and puts on your work go by its own clock."
  );
}
