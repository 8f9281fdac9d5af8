// A vehicle's or trip's status as a coloured chip, each word capitalised.
import { KitBadge, type KitBadgeTone } from '@/ui/kit';
import { tripColour, vehicleColour, words } from './transportRules';

const TONE_OF_COLOUR: Record<string, KitBadgeTone> = {
  green: 'ok',
  teal: 'info',
  amber: 'warn',
  red: 'bad',
};

export function StatusChip({ status, trip = false }: { status: unknown; trip?: boolean }) {
  if (!status) return <KitBadge tone="muted">Unknown</KitBadge>;
  const colour = trip ? tripColour(status) : vehicleColour(status);
  return <KitBadge tone={TONE_OF_COLOUR[colour] ?? 'muted'}>{words(status)}</KitBadge>;
}
