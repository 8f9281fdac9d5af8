// The sidebar's footer: the school's active session and where the current term stands.
import { useAppSelector } from '../store/hooks';
import { useFirstDownload } from '../data/useFirstDownload';
import { useLoadFromDB } from '../data/useLoadFromDB';
import { sessionIdOf } from '@tvh/common/school/schoolSession';
import styles from './ActiveSession.module.css';

type Loose = Record<string, unknown> | null | undefined;

export function ActiveSession() {
  const sessionId = useAppSelector(
    (state) =>
      sessionIdOf(state.school.school) ?? sessionIdOf(state.teacher.teacher.school as Loose),
  );
  const { items } = useLoadFromDB({
    store: 'sessions_with_terms',
    id: sessionId,
    enabled: !!sessionId,
  });
  const downloading = useFirstDownload('sessions', 'terms');
  const session = items[0];
  if (!session) return null;
  const year = Number(session.year);
  const terms = Array.isArray(session.terms) ? session.terms : [];
  const current = Number(session.currentTerm);
  const hasYear = session.year !== null && session.year !== undefined && Number.isFinite(year);
  const hasCurrent = Number.isInteger(current) && current >= 0;
  return (
    <div className={styles.session}>
      <span className={styles.heading}>Active Session</span>
      <span className={styles.year}>{hasYear ? `${year}/${year + 1}` : '—'}</span>
      <span className={styles.term}>
        {terms.length === 0 && downloading
          ? downloading
          : `Term ${hasCurrent ? current + 1 : '—'} of ${terms.length || '—'}`}
      </span>
      <span className={styles.dots} aria-hidden="true">
        {terms.map((_, i) => (
          <span
            key={i}
            className={i === current ? `${styles.dot} ${styles.current}` : styles.dot}
          />
        ))}
      </span>
    </div>
  );
}
