// One student's row of the register: who, where the mark came from, the four status buttons
// and, opened, the times, the late flag and the reason.
import { useId, useState, type CSSProperties } from 'react';
import { attendanceStatusColour } from '@/config/attendanceStatusColours';
import type { ListRecord } from '@/ui/data/useLoadFromDB';
import { readableInk } from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import {
  GATE_LOCK_TITLE,
  STATUS_BUTTONS,
  isRowGateLocked,
  statusBlocked,
  type RegisterStatus,
  type WorkingMark,
} from '../registerMarks';
import styles from './ClassRegister.module.css';

export interface RegisterCardProps {
  student: ListRecord;
  mark: WorkingMark;
  existing: boolean;
  saved: boolean;
  busy: boolean;
  canOverride: boolean;
  onStatus(status: RegisterStatus): void;
  onTimeIn(time: string): void;
  onTimeOut(time: string): void;
  onLate(): void;
  onReason(reason: string): void;
}

const text = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

export function RegisterCard(props: RegisterCardProps) {
  const { student, mark, existing, saved, busy, canOverride } = props;
  const [open, setOpen] = useState(false);
  const ids = useId();
  const first = text(student.firstName);
  const name = displayName(student);
  const away = mark.status === 'ABSENT' || mark.status === 'EXCUSED';
  const locked = isRowGateLocked(mark);

  return (
    <li className={styles.card} aria-label={name}>
      <div className={styles.cardHead}>
        <span className={styles.avatar} aria-hidden>
          {first.charAt(0).toUpperCase() || '?'}
        </span>
        <div className={styles.who}>
          <span className={styles.name}>{name}</span>
          <span className={styles.schoolId}>{text(student.studentId)}</span>
          <span className={styles.tags}>
            {existing ? (
              <span className={styles.tag} title="A mark of this day is already stored.">
                existing
              </span>
            ) : null}
            {saved ? <span className={`${styles.tag} ${styles.savedTag}`}>✓ saved</span> : null}
            {locked ? (
              <span
                className={`${styles.tag} ${styles.gateTag}`}
                title="This student's ID card was scanned at the gate."
              >
                scanned at gate
              </span>
            ) : null}
            {mark.timeIn ? <span className={styles.tag}>in {mark.timeIn}</span> : null}
            {mark.timeOut ? <span className={styles.tag}>out {mark.timeOut}</span> : null}
          </span>
        </div>
        <div className={styles.statusButtons} role="group" aria-label={`Status of ${name}`}>
          {STATUS_BUTTONS.map(([status, label]) => {
            const blocked = statusBlocked(mark, status, canOverride);
            return (
              <button
                key={status}
                type="button"
                className={styles.statusButton}
                data-status={status}
                // Pressed, the button is filled behind white words, which must read at 4.5:1.
                style={
                  { '--status-fill': readableInk(attendanceStatusColour(status)) } as CSSProperties
                }
                aria-pressed={mark.status === status}
                disabled={busy || blocked}
                title={blocked ? GATE_LOCK_TITLE : undefined}
                onClick={() => props.onStatus(status)}
              >
                {label}
              </button>
            );
          })}
        </div>
        <button
          type="button"
          className={styles.expander}
          aria-expanded={open}
          aria-label={`Details of ${name}`}
          onClick={() => setOpen(!open)}
        >
          {open ? '▴' : '▾'}
        </button>
      </div>
      {open ? (
        <div className={styles.cardBody}>
          <label className={styles.field} htmlFor={`${ids}-in`}>
            <span>
              Time in <em className={styles.optional}>optional</em>
            </span>
            <input
              id={`${ids}-in`}
              type="time"
              value={mark.timeIn}
              disabled={busy || away}
              onChange={(e) => props.onTimeIn(e.target.value)}
            />
          </label>
          <label className={styles.field} htmlFor={`${ids}-out`}>
            <span>
              Time out <em className={styles.optional}>optional</em>
            </span>
            <input
              id={`${ids}-out`}
              type="time"
              value={mark.timeOut}
              disabled={busy || away}
              onChange={(e) => props.onTimeOut(e.target.value)}
            />
          </label>
          <p className={styles.hint}>Leave blank — late flag derived from status</p>
          {mark.status === 'PRESENT' && mark.timeIn ? (
            <div className={styles.field}>
              <span>Late arrival</span>
              <button
                type="button"
                className={styles.lateToggle}
                aria-pressed={mark.late}
                disabled={busy}
                onClick={props.onLate}
              >
                {mark.late ? '⚑ Marked late' : 'On time'}
              </button>
            </div>
          ) : null}
          {away ? (
            <label className={`${styles.field} ${styles.reason}`} htmlFor={`${ids}-reason`}>
              <span>
                Reason <em className={styles.optional}>optional</em>
              </span>
              <textarea
                id={`${ids}-reason`}
                rows={2}
                placeholder="e.g. Sick leave, family emergency…"
                value={mark.reason}
                disabled={busy}
                onChange={(e) => props.onReason(e.target.value)}
              />
            </label>
          ) : null}
        </div>
      ) : null}
    </li>
  );
}
