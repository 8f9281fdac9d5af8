import { KitBadge, type KitBadgeTone } from '@/ui/kit';
import { statusLabel } from '../weekly/weeklyReportRecord';

const TONES: Record<string, KitBadgeTone> = {
  AUTO_GENERATED: 'muted',
  DRAFT: 'warn',
  SUBMITTED: 'info',
  REVIEWED: 'ok',
  ACKNOWLEDGED: 'ok',
};

export function StatusBadge({ status }: { status: string }) {
  return <KitBadge tone={TONES[status] ?? 'muted'}>{statusLabel(status)}</KitBadge>;
}
