import { KitBadge } from '@/ui/kit';
import { requestStatus } from './movementText';

export function RequestPill({ status, own = false }: { status: string | null; own?: boolean }) {
  const [label, tone] = requestStatus(status, own);
  return <KitBadge tone={tone}>{label}</KitBadge>;
}
