// "Manage Attendance": every student of the class with the day's mark, changed by hand or by
// the spoken roll call, and saved as one roll.
import { useEffect, useMemo, useState } from 'react';
import type { TeacherClass } from '@/ui/classArea';
import { KitButton, KitDateInput } from '@/ui/kit';
import { VoiceRollCallPanel } from '@/ui/voice/VoiceRollCallPanel';
import type { useRegisterDay } from '../hooks/useRegisterDay';
import { useRegisterSave } from '../hooks/useRegisterSave';
import {
  applyIntents,
  buildMarks,
  chooseStatus,
  countMarks,
  markAllPresent,
  studentOfRecord,
  summaryPills,
  typeTimeIn,
  withSavedRecord,
  type RegisterRecord,
  type WorkingMark,
} from '../registerMarks';
import { RegisterCard } from './RegisterCard';
import styles from './ClassRegister.module.css';

export interface RegisterListProps {
  cls: TeacherClass;
  dayKey: string;
  setDayKey: (day: string) => void;
  day: ReturnType<typeof useRegisterDay>;
  canOverride: boolean;
}

const LOWER_BAR_FROM = 7;

const sameMark = (a: WorkingMark, b: WorkingMark | undefined) =>
  !!b && a.recordId === b.recordId && a.status === b.status && a.late === b.late;

/**
 * Whether a re-read still agrees with what this visit saved. The records a save answers are
 * written one by one, so a re-read may come before a student's record is on this computer:
 * that says nothing against the save.
 */
const stillSaved = (saved: WorkingMark, rebuilt: WorkingMark | undefined) =>
  !!rebuilt && (rebuilt.recordId === null || sameMark(saved, rebuilt));

/** What a re-read must differ in before it replaces the marks on screen. */
const recordsKey = (records: readonly RegisterRecord[]) =>
  JSON.stringify(
    records.map((r) => [r.id, r.status, r.late, r.source, r.reason, r.timein, r.timeout]),
  );

export function RegisterList({ cls, dayKey, setDayKey, day, canOverride }: RegisterListProps) {
  // The class's own order of its students (the newest-updated first), as the class list reads.
  const students = cls.students;
  const studentIds = useMemo(() => students.map((s) => String(s.id)), [students]);
  const idsKey = studentIds.join(',');
  const key = recordsKey(day.records);
  const [marks, setMarks] = useState<Record<string, WorkingMark>>({});
  // The marks as this visit saved them, by student.
  const [saved, setSaved] = useState<ReadonlyMap<string, WorkingMark>>(new Map());
  const { save, saving, error } = useRegisterSave();

  // A re-read rebuilds every mark from the stored records; a "✓ saved" marker stays while the
  // stored record says what was saved.
  useEffect(() => {
    const rebuilt = buildMarks(studentIds, day.records);
    setSaved((prev) => {
      const kept = [...prev].filter(([id, mark]) => stillSaved(mark, rebuilt[id]));
      return kept.length === prev.size ? prev : new Map(kept);
    });
    setMarks(rebuilt);
    // The key stands for the records and the ids for the student list.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key, idsKey]);

  const counts = countMarks(marks, studentIds);
  const stored = useMemo(
    () => new Set(day.records.map((r) => studentOfRecord(r as RegisterRecord))),
    [day.records],
  );
  const busy = saving || day.firstLoading;
  const change = (id: string, next: (mark: WorkingMark) => WorkingMark) =>
    setMarks((all) => (all[id] ? { ...all, [id]: next(all[id]) } : all));

  const onSave = async () => {
    const answer = await save(studentIds, marks, {
      sectionId: cls.classSectionId ?? undefined,
      termId: cls.term?.id,
      schoolId: cls.schoolId ?? undefined,
      dayKey,
    });
    if (!answer) return;
    const asSaved = new Map<string, WorkingMark>();
    for (const record of answer) {
      const id = studentOfRecord(record);
      if (marks[id]) asSaved.set(id, withSavedRecord(marks[id], record));
    }
    setMarks((all) => ({ ...all, ...Object.fromEntries(asSaved) }));
    setSaved(asSaved);
    await day.reload();
  };

  const actions = (lower: boolean) => (
    <>
      <KitButton kind="ghost" disabled={busy} onClick={() => setMarks(markAllPresent)}>
        Mark all present
      </KitButton>
      <KitButton busy={busy} onClick={() => void onSave()}>
        {saving ? 'Saving…' : lower ? `Save attendance (${counts.students})` : 'Save attendance'}
      </KitButton>
    </>
  );

  return (
    <section className={styles.view} aria-label="Manage Attendance">
      <div className={styles.topBar}>
        <label className={styles.dateField}>
          <span>Date</span>
          <KitDateInput
            value={dayKey}
            disabled={busy}
            onChange={(e) => e.target.value && setDayKey(e.target.value)}
          />
        </label>
        {actions(false)}
        <span className={styles.progress}>
          {day.firstLoading ? 'Loading…' : `${counts.marked} of ${counts.students} marked`}
          {counts.unmarked === 0 && counts.students > 0 ? (
            <span className={styles.allMarked}>✓ All marked</span>
          ) : null}
        </span>
      </div>
      <VoiceRollCallPanel
        students={students.map((s) => ({
          id: String(s.id),
          firstName: String(s.firstName ?? ''),
          lastName: String(s.lastName ?? ''),
        }))}
        saving={saving}
        onApply={(intents) => setMarks((all) => applyIntents(all, intents))}
      />
      {summaryPills(counts).length > 0 ? (
        <ul className={styles.pills} aria-label="Summary">
          {summaryPills(counts).map((pill) => (
            <li key={pill} className={styles.pill}>
              {pill}
            </li>
          ))}
        </ul>
      ) : null}
      {saving ? <p className={styles.loadingLine}>Saving attendance…</p> : null}
      {error && !saving ? (
        <p className={styles.error} role="alert">
          {error}
        </p>
      ) : null}
      {students.length === 0 ? (
        <p className={styles.empty}>No students in this class</p>
      ) : (
        <ul className={styles.cards}>
          {students.map((student) => {
            const id = String(student.id);
            const mark = marks[id];
            if (!mark) return null;
            return (
              <RegisterCard
                key={id}
                student={student}
                mark={mark}
                existing={stored.has(id) && !saved.has(id)}
                saved={saved.has(id)}
                busy={busy}
                canOverride={canOverride}
                onStatus={(s) => change(id, (m) => chooseStatus(m, s, canOverride))}
                onTimeIn={(t) => change(id, (m) => typeTimeIn(m, t))}
                onTimeOut={(t) => change(id, (m) => ({ ...m, timeOut: t }))}
                onLate={() => change(id, (m) => ({ ...m, late: !m.late }))}
                onReason={(r) => change(id, (m) => ({ ...m, reason: r }))}
              />
            );
          })}
        </ul>
      )}
      {students.length >= LOWER_BAR_FROM ? (
        <div className={styles.lowerBar}>{actions(true)}</div>
      ) : null}
    </section>
  );
}
