import type { KitBadgeTone } from '@/ui/kit';
import { statusBadgeOf } from '@tvh/common/questionSets/questionStatus';

const TONES = { open: 'ok', danger: 'bad', finalized: 'muted' } as const;

/** The kit's badge tone for a set's status. */
export const toneOf = (status: unknown): KitBadgeTone => TONES[statusBadgeOf(status).tone];
