// "Timetable Conflicts": every teacher booked by two class timetables in one slot, settled by
// choosing which class keeps the teacher.
import { useState } from 'react';
import { KitPage } from '@/ui/kit';
import { ConflictGroups } from './ConflictGroups';
import { useAvailabilityConflicts } from './useAvailabilityConflicts';
import styles from './Review.module.css';

export function AvailabilityConflictQueue() {
  const c = useAvailabilityConflicts();
  const [failure, setFailure] = useState<string | null>(null);
  let body;
  if (c.error && c.queue.length === 0)
    body = <p className={styles.alert}>Couldn&apos;t load conflicts. Please try again.</p>;
  else if (c.loading && c.queue.length === 0)
    body = <p className={styles.muted}>Loading conflicts…</p>;
  else if (c.queue.length === 0)
    body = (
      <p className={styles.success}>
        No availability conflicts — every teacher&apos;s schedule is consistent.
      </p>
    );
  else
    body = (
      <ConflictGroups
        records={c.queue}
        queue={c.queue}
        resolvingKey={c.resolvingKey}
        keyOf={c.keyOf}
        titleOf={(name) => name}
        onResolve={(args) => {
          setFailure(null);
          void c.resolve(args).then((r) => {
            if (!r.ok) setFailure(r.message);
          });
        }}
      />
    );
  return (
    <KitPage
      title="Timetable Conflicts"
      hint={c.totalConflicts > 0 ? `${c.totalConflicts} unresolved` : undefined}
    >
      <div className={styles.page}>
        {failure ? <p className={styles.alert}>{failure}</p> : null}
        {body}
      </div>
    </KitPage>
  );
}
