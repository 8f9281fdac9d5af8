// The room's six figures, and the day's live line.
import type { RoomLive, RoomSummary } from './roomTypes';
import styles from './ControlRoom.module.css';

type Tone = 'bad' | 'warn' | 'ok' | null;

const TILES: readonly { label: string; key: keyof RoomSummary; tone: Tone }[] = [
  { label: 'Open', key: 'open', tone: null },
  { label: 'Overdue', key: 'overdue', tone: 'bad' },
  { label: 'Due today', key: 'dueToday', tone: 'warn' },
  { label: 'Passed on', key: 'escalated', tone: 'warn' },
  { label: 'Fixed today', key: 'fixedToday', tone: 'ok' },
  { label: 'Not done in time (7 days)', key: 'notDoneInTime', tone: 'bad' },
];

export function ControlRoomTiles({ summary }: { summary: RoomSummary }) {
  return (
    <div className={styles.tiles}>
      {TILES.map((tile) => {
        const value = summary[tile.key] ?? 0;
        // A figure is coloured only when there is something to count.
        const tone = value !== 0 && tile.tone ? styles[tile.tone] : '';
        return (
          <div
            key={tile.key}
            className={`${styles.tile} ${tone}`}
            role="group"
            aria-label={tile.label}
          >
            <span className={styles.value}>{value}</span>
            <span className={styles.label}>{tile.label}</span>
          </div>
        );
      })}
    </div>
  );
}

export function LiveLine({
  live,
  isSchoolDay,
  dayNote,
}: {
  live: RoomLive;
  isSchoolDay: boolean;
  dayNote: string | null;
}) {
  if (!isSchoolDay) return dayNote ? <p className={styles.live}>{dayNote}</p> : null;
  return (
    <p className={styles.live}>
      Registers taken: <strong>{live.registersTaken}</strong> of{' '}
      <strong>{live.registersTotal}</strong> · Lessons started with no check-in yet:{' '}
      <strong>{live.lessonsNotStarted}</strong> · Staff away today:{' '}
      <strong>{live.staffAway}</strong>
    </p>
  );
}
