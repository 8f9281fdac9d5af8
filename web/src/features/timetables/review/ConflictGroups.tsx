// The clashes of the queue grouped by teacher, each slot with its suggested keeper.
import { displayName } from '@tvh/common/naming/personName';
import { ConflictSlotCard } from './ConflictSlotCard';
import { suggestConflictKeeper, type ConflictRecord, type ConflictSide } from './conflictKeeper';
import type { ResolveArgs } from './useAvailabilityConflicts';
import styles from './Review.module.css';

export function ConflictGroups({
  records,
  queue,
  resolvingKey,
  keyOf,
  titleOf,
  onResolve,
}: {
  records: readonly ConflictRecord[];
  /** The whole queue, against which the suggestions are worked out. */
  queue: readonly ConflictRecord[];
  resolvingKey: string | null;
  keyOf: (teacher: string, day: string, period: number) => string;
  titleOf: (name: string) => string;
  onResolve: (args: ResolveArgs) => void;
}) {
  return (
    <>
      {records.map((record) => {
        const teacherId = record.teacher?.id ?? '';
        const name = record.teacher ? displayName({ ...record.teacher }) : 'Unknown teacher';
        return (
          <section key={record.id} className={styles.group} aria-label={name}>
            <h2>{titleOf(name)}</h2>
            {record.conflictSlots.map((slot) => (
              <ConflictSlotCard
                key={`${slot.day}-${slot.period}`}
                slot={slot}
                suggestion={suggestConflictKeeper(slot, queue)}
                resolving={resolvingKey === keyOf(teacherId, slot.day, slot.period)}
                onKeep={(side: ConflictSide) =>
                  onResolve({
                    teacherId,
                    day: slot.day,
                    period: slot.period,
                    winningTimetableId: side.sourceTimetable!.id,
                  })
                }
              />
            ))}
          </section>
        );
      })}
    </>
  );
}
