// What a lesson's teacher proved: check-in methods, distance, the rep's answer, refusals.
import { KitBadge } from '@/ui/kit';
import { CHECK_IN_METHOD_LABELS, labelOf } from '../oversight/labels';
import styles from '../oversight/Oversight.module.css';
import type { Lesson } from './accountabilityTypes';

const REP_ANSWERS: Record<string, readonly [string, 'ok' | 'warn' | 'bad']> = {
  YES: ['came', 'ok'],
  LATE: ['came late', 'warn'],
  NO: ["didn't come", 'bad'],
};

const methodTone = (m: string) => (m === 'SELF' ? 'warn' : m === 'ADMIN' ? 'info' : 'ok');

export function ProofBadges({
  lesson,
  unconfirmedToday,
}: {
  lesson: Lesson;
  unconfirmedToday: boolean;
}) {
  const methods = (lesson.evidence?.methods ?? []).filter((m): m is string => !!m);
  const distance = lesson.evidence?.distanceM;
  const answer = lesson.repConfirmation?.answer;
  const rep = answer ? REP_ANSWERS[answer] : null;
  const refused = (lesson.checkInAttempts ?? []).length;
  return (
    <span className={styles.badges}>
      {methods.map((m) => (
        <KitBadge key={m} tone={methodTone(m)}>
          {labelOf(CHECK_IN_METHOD_LABELS, m)}
        </KitBadge>
      ))}
      {typeof distance === 'number' ? (
        <span className={styles.meta}>{`${Math.round(distance)} m from school`}</span>
      ) : null}
      {rep ? <KitBadge tone={rep[1]}>{`Rep: ${rep[0]}`}</KitBadge> : null}
      {lesson.status === 'PRESENT' && !answer && unconfirmedToday ? (
        <KitBadge tone="warn">Unconfirmed</KitBadge>
      ) : null}
      {refused ? <span className={styles.meta}>{`${refused} refused attempt(s)`}</span> : null}
    </span>
  );
}
