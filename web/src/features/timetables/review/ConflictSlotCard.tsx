// One clashed slot: the booking holding it and the one that came in, with the suggested keeper.
import { KitBadge, KitButton } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import type { ConflictSide, ConflictSlot, KeeperSuggestion } from './conflictKeeper';
import styles from './Review.module.css';
import { formatDate } from '@tvh/common/dates/formatDate';

function classOf(side: ConflictSide): string {
  const name = side.classSection?.class?.name;
  if (!name) return 'Unknown class';
  return `${name} ${side.classSection?.section ?? ''}`.trim();
}

export function ConflictSlotCard({
  slot,
  suggestion,
  resolving,
  onKeep,
}: {
  slot: ConflictSlot;
  suggestion: KeeperSuggestion;
  resolving: boolean;
  onKeep: (side: ConflictSide) => void;
}) {
  const detected = slot.detectedAt ? formatDate(slot.detectedAt) : null;
  const sideView = (which: 'existing' | 'incoming') => {
    const side = slot[which];
    const recommended = suggestion.recommended === which;
    return (
      <div className={`${styles.side} ${recommended ? styles.suggested : ''}`.trim()}>
        <div className={styles.sideHead}>
          {which === 'existing' ? 'Existing booking' : 'Incoming booking'}
          {which === 'existing' ? <KitBadge tone="info">Currently holds slot</KitBadge> : null}
          {recommended ? (
            <KitBadge tone="ok">
              💡 Suggested{suggestion.confidence === 'high' ? '' : ' (weak)'}
            </KitBadge>
          ) : null}
        </div>
        <span>{classOf(side)}</span>
        <span className={styles.muted}>
          {side.subject?.name ? titleCase(side.subject.name) : '—'}
          {side.facility?.name ? ` · ${titleCase(side.facility.name)}` : ''}
          {side.timeStart && side.timeEnd ? ` · ${side.timeStart}–${side.timeEnd}` : ''}
        </span>
        <div>
          <KitButton
            kind={recommended ? 'primary' : 'ghost'}
            disabled={resolving || !side.sourceTimetable?.id}
            onClick={() => onKeep(side)}
          >
            Keep this one
          </KitButton>
        </div>
      </div>
    );
  };
  return (
    <article className={styles.slot} aria-label={`${titleCase(slot.day)} period ${slot.period}`}>
      <div className={styles.slotHead}>
        <strong>
          {titleCase(slot.day)} · Period {slot.period}
        </strong>
        {detected ? <span className={styles.muted}>detected {detected}</span> : null}
      </div>
      <div className={styles.sides}>
        {sideView('existing')}
        {sideView('incoming')}
      </div>
      {suggestion.reasons.length > 0 ? (
        <ul className={styles.reasons}>
          {suggestion.reasons.map((r) => (
            <li key={r}>💡 {r}</li>
          ))}
        </ul>
      ) : null}
      <p className={styles.muted}>
        The losing class timetable is sent back for revision — its class teacher will need to
        re-pick this slot.
      </p>
    </article>
  );
}
