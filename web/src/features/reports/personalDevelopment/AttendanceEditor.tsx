// One student's attendance set by hand: "Auto" leaves the generated figures, "Manual" takes a
// total within the term's limits and the days present within the total. A refused value is
// told in a toast and not kept.
import { useEffect, useState } from 'react';
import { KitField, KitInput, KitSelect, useNotify } from '@/ui/kit';
import {
  ATTENDANCE_FLOOR,
  checkDaysPresent,
  checkTotalAttendance,
  type RatedReport,
} from './ratingState';
import styles from './PersonalDevelopment.module.css';

type Loose = Record<string, unknown>;
const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : null);

export function AttendanceEditor({
  report,
  schoolDays,
  onChange,
}: {
  report: RatedReport;
  schoolDays: number | null;
  onChange: (attendance: Loose) => void;
}) {
  const notify = useNotify();
  const [mode, setMode] = useState<'AUTO' | 'MANUAL'>('AUTO');
  const stored = (report.attendance ?? {}) as Loose;
  const total = num(stored.attendance);
  const present = num(stored.daysPresent);
  const [totalText, setTotalText] = useState('');
  const [presentText, setPresentText] = useState('');
  useEffect(() => {
    setTotalText(String(total ?? ATTENDANCE_FLOOR));
    setPresentText(String(present ?? 0));
  }, [report.id, total, present]);

  const commitTotal = () => {
    const value = Number(totalText);
    const refusal = checkTotalAttendance(totalText.trim() === '' ? NaN : value, schoolDays);
    if (refusal) {
      notify('error', refusal.text);
      setTotalText(String(total ?? ATTENDANCE_FLOOR));
      return;
    }
    if (value === total) return;
    const kept = present !== null && present <= value ? present : null;
    onChange({
      ...stored,
      attendance: value,
      ...(kept === null ? {} : { daysAbsent: value - kept }),
    });
  };

  const commitPresent = () => {
    const value = presentText.trim() === '' ? NaN : Number(presentText);
    const refusal = checkDaysPresent(value, total);
    if (refusal) {
      notify('error', refusal.text);
      setPresentText(String(present ?? 0));
      return;
    }
    if (value === present || total === null) return;
    onChange({ ...stored, daysPresent: value, daysAbsent: total - value });
  };

  return (
    <section className={styles.editor} aria-label="Attendance">
      <KitField label="Change Type">
        <KitSelect
          value={mode}
          onChange={(e) => setMode(e.target.value as 'AUTO' | 'MANUAL')}
          options={[
            ['AUTO', 'Auto'],
            ['MANUAL', 'Manual'],
          ]}
        />
      </KitField>
      {mode === 'MANUAL' ? (
        <div className={styles.attendanceRow}>
          <KitField label="Total Attendance">
            <KitInput
              type="number"
              value={totalText}
              onChange={(e) => setTotalText(e.target.value)}
              onBlur={commitTotal}
            />
          </KitField>
          <KitField label="Days Present">
            <KitInput
              type="number"
              value={presentText}
              onChange={(e) => setPresentText(e.target.value)}
              onBlur={commitPresent}
            />
          </KitField>
        </div>
      ) : null}
    </section>
  );
}
