// A mid-term report's status as the administrators' screen tones it: not yet submitted plain,
// submitted teal, reviewed amber, acknowledged green.
import { KitBadge, type KitBadgeTone } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';

const TONES: Record<string, KitBadgeTone> = {
  SUBMITTED: 'info',
  REVIEWED: 'warn',
  ACKNOWLEDGED: 'ok',
};

export function MidTermStatusChip({ status }: { status: string }) {
  return (
    <KitBadge tone={TONES[status] ?? 'muted'}>{titleCase(status.replace(/_/g, ' '))}</KitBadge>
  );
}
