// Which teachers are still writing drafts: asked of the server while the window is online.
import { useQuery } from '@apollo/client';
import { useIsOnline } from '../data/onlineFlag';
import { DRAFT_QUESTIONS_IN_PROGRESS } from '../../sync/operations/questionSetDocuments';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { useClassNames } from '../naming/useClassNames';
import styles from './DraftsInProgress.module.css';

const POLL_MS = 60_000;

interface DraftItem {
  id: string;
  status?: string | null;
  class?: number | null;
  paper?: string | null;
  subject?: { name?: string | null } | null;
  teacher?: { title?: string | null; firstName?: string | null; lastName?: string | null } | null;
}

export function draftLine(item: DraftItem, classNames: readonly string[]): string {
  const t = item.teacher;
  const who = t ? [t.title, t.firstName, t.lastName].filter(Boolean).join(' ') : '';
  let line = `${who || 'A teacher'} is working on a draft: ${item.subject?.name || 'subject'}`;
  if (item.class !== null && item.class !== undefined)
    line += ` · ${classNameOf(item.class, classNames)}`;
  if (item.paper) line += ` · ${item.paper}`;
  return line;
}

export function DraftsInProgress({ examType }: { examType?: string }) {
  const online = useIsOnline();
  const { classNames } = useClassNames();
  const { data } = useQuery(DRAFT_QUESTIONS_IN_PROGRESS, {
    variables: { input: { status: 'DRAFT', limit: 50, ...(examType ? { examType } : {}) } },
    fetchPolicy: 'network-only',
    pollInterval: POLL_MS,
    skip: !online,
  });
  const drafts = (data?.questions?.items ?? []).filter((i) => i.status === 'DRAFT');
  if (!online || !drafts.length) return null;
  return (
    <ul className={styles.banner} aria-label="Drafts in progress">
      {drafts.map((d) => (
        <li key={d.id} className={styles.line}>
          <span aria-hidden="true">✎</span> {draftLine(d, classNames)}
        </li>
      ))}
    </ul>
  );
}
