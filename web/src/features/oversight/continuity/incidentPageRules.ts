// Small rules of the incident page that need no React: where a checklist link leads from this
// screen, today's date for a cover plan, and what a School Memory entry starts with.
import { CONTINUITY_LINK_ROUTES, type ContinuityLink } from '@tvh/common/config/continuity';

/**
 * The button a checklist link gives. A delegated staff screen has only its own Sync Centre:
 * the administrator's other pages are not open to staff.
 */
export function linkButton(
  link: string | null | undefined,
  base: string,
): { to: string; label: string } | null {
  const target = link ? CONTINUITY_LINK_ROUTES[link as ContinuityLink] : undefined;
  if (!target) return null;
  if (base.startsWith('/admin')) return { to: target.route, label: target.label };
  if (link !== 'SYNC_CENTRE') return null;
  const at = base.indexOf('/admin');
  return { to: `${at >= 0 ? base.slice(0, at) : ''}/sync`, label: target.label };
}

const two = (n: number) => String(n).padStart(2, '0');

/** The computer's own calendar date, as a cover plan names its day. */
export const localDate = (now: Date) =>
  `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;

/** One paragraph of the summary, with nothing in it that could read as markup. */
export const memoryBody = (summary: string | null | undefined) =>
  summary ? `<p>${summary.replace(/[<>&]/g, '')}</p>` : '';
