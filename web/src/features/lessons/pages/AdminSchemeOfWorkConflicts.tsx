// "Week Conflicts": scheme weeks two teachers edited from the same version, each settled by
// the administrator from the two stored edits.
import { useState } from 'react';
import { KitPage } from '@/ui/kit';
import { useAppSelector } from '@/ui/store/hooks';
import {
  editedAtText,
  editorName,
  ResolveConflictDialog,
} from '../components/ResolveConflictDialog';
import { useConflictWeeks } from '../hooks/useConflictWeeks';
import styles from '../components/Scheme.module.css';

type Row = Record<string, unknown>;

export function AdminSchemeOfWorkConflicts() {
  const c = useConflictWeeks();
  const adminId = useAppSelector((state) => {
    const id = (state.school.school as Row | null)?.id;
    return typeof id === 'string' ? id : null;
  });
  const [openId, setOpenId] = useState<string | null>(null);
  const open = c.weeks.find((w) => w.id === openId) ?? null;
  return (
    <KitPage
      title="Week Conflicts"
      hint={c.loading && c.weeks.length === 0 ? 'Loading…' : `${c.weeks.length} unresolved`}
    >
      <div className={styles.page}>
        {c.loading && c.weeks.length === 0 ? (
          <p className={styles.muted}>Loading conflicts…</p>
        ) : c.weeks.length === 0 ? (
          <p className={styles.muted}>
            No open conflicts. Teachers are signed off and ready for review when their schemes hit
            you.
          </p>
        ) : (
          <ul className={styles.grid}>
            {c.weeks.map((w) => {
              const versions = (
                Array.isArray(w.conflictVersions) ? w.conflictVersions : []
              ) as Row[];
              const line = (label: string, v: Row | undefined) =>
                `${label}: ${editorName(v?.editedBy)} · ${editedAtText(v?.editedAt)}`;
              return (
                <li key={String(w.id)}>
                  <button
                    type="button"
                    className={`${styles.card} ${styles.flagged}`}
                    onClick={() => setOpenId(String(w.id))}
                  >
                    <span className={styles.cardHead}>Week {String(w.weekNumber)}</span>
                    <span className={styles.muted}>2 versions</span>
                    <span>{line('A', versions[0])}</span>
                    <span>{line('B', versions[1])}</span>
                  </button>
                </li>
              );
            })}
          </ul>
        )}
      </div>
      {open ? (
        <ResolveConflictDialog
          key={String(open.id)}
          week={open}
          adminId={adminId}
          applying={c.applying}
          onClose={() => setOpenId(null)}
          onApply={(input) => {
            void c.resolve(input).then((done) => {
              if (done) setOpenId(null);
            });
          }}
        />
      ) : null}
    </KitPage>
  );
}
