import { KitBadge, type KitBadgeTone } from '@/ui/kit';

const BANDS: Record<string, [string, KitBadgeTone]> = {
  LOW: ['Low risk', 'ok'],
  MEDIUM: ['Medium risk', 'warn'],
  HIGH: ['High risk', 'bad'],
};

export function RiskBadge({ band }: { band: unknown }) {
  const known = typeof band === 'string' ? BANDS[band] : undefined;
  if (!known) return null;
  return <KitBadge tone={known[1]}>{known[0]}</KitBadge>;
}
