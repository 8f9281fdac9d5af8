import { KitBadge } from '@/ui/kit';
import { statusChip } from '../messagingForm';

/** A sender, template or message status in the words and colour the card uses for it. */
export function StatusChip({ status }: { status: string | null }) {
  if (!status) return null;
  const chip = statusChip(status);
  return <KitBadge tone={chip.tone}>{chip.text}</KitBadge>;
}
