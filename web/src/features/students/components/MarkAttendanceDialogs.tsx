// The forms of the attendance tab: "Mark Present" with its times, and "Grant Leave".
import { useState } from 'react';
import { KitField, KitModal, KitTextArea } from '@/ui/kit';
import { TimePicker } from '@/ui/pickers/TimePicker';
import { EMPTY_TIME, type TimeParts } from '@/ui/pickers/timeText';
import { presentFormError, type TermSpan } from '../attendance/attendanceMarking';
import styles from './MarkAttendanceDialogs.module.css';

export function MarkPresentDialog({
  day,
  term,
  withTimeOut,
  onClose,
  onSave,
}: {
  day: Date;
  term: TermSpan | null;
  withTimeOut: boolean;
  onClose: () => void;
  onSave: (timeIn: TimeParts, timeOut: TimeParts | null) => void;
}) {
  const [timeIn, setTimeIn] = useState<TimeParts>(EMPTY_TIME);
  const [timeOut, setTimeOut] = useState<TimeParts>(EMPTY_TIME);
  const [error, setError] = useState<string | null>(null);
  const save = () => {
    const out = withTimeOut ? timeOut : null;
    const problem = presentFormError(day, term, timeIn, out);
    setError(problem);
    if (!problem) onSave(timeIn, out);
  };
  return (
    <KitModal title="Mark Present" onClose={onClose} onSave={save} saveLabel="Mark present">
      <div className={styles.form}>
        <fieldset className={styles.times}>
          <legend className={styles.legend}>Time In</legend>
          <TimePicker
            time={timeIn}
            changeTime={(part, value) => setTimeIn((t) => ({ ...t, [part]: value }))}
          />
        </fieldset>
        {withTimeOut ? (
          <fieldset className={styles.times}>
            <legend className={styles.legend}>Time Out</legend>
            <TimePicker
              time={timeOut}
              changeTime={(part, value) => setTimeOut((t) => ({ ...t, [part]: value }))}
            />
          </fieldset>
        ) : null}
        {error ? (
          <p className={styles.error} role="alert">
            {error}
          </p>
        ) : null}
      </div>
    </KitModal>
  );
}

export function GrantLeaveDialog({
  onClose,
  onSave,
}: {
  onClose: () => void;
  onSave: (reason: string) => void;
}) {
  const [reason, setReason] = useState('');
  return (
    <KitModal
      title="Grant Leave"
      onClose={onClose}
      onSave={() => onSave(reason.trim())}
      saveLabel="Grant leave"
      canSave={reason.trim() !== ''}
    >
      <div className={styles.form}>
        <KitField label="Reson For Leave">
          <KitTextArea value={reason} onChange={(e) => setReason(e.target.value)} />
        </KitField>
      </div>
    </KitModal>
  );
}
