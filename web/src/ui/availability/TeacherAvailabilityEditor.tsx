// When one or several teachers may be given lessons, edited against the school's periods.
import { useApolloClient } from '@apollo/client';
import { useMemo, useState } from 'react';
import { SET_TEACHER_AVAILABILITY } from '../../sync/operations/timetableDocuments';
import { useIsOnline } from '../data/onlineFlag';
import { KitButton } from '../kit/KitButton';
import { useNotify } from '../kit/useNotify';
import { lessonsOutside, type LessonNames } from '@tvh/common/timeWindows/lessonsOutside';
import {
  normaliseWindows,
  type Availability,
  type AvailabilityWindow,
  type Weekday,
} from '@tvh/common/timeWindows/windows';
import { periodRange, type ConstraintWeek } from '@tvh/common/timeWindows/periods';
import { teacherAvailability } from '@tvh/common/timeWindows/availabilityRecords';
import { TEACHER_WORDS } from './availabilityWords';
import { LessonsOutsideList } from './LessonsOutsideList';
import { PeriodGrid } from './PeriodGrid';
import { mutateOrThrow } from '../data/serverCall';
import { saveTeacherAvailabilities, walkMessages, type TeacherToSave } from './saveAvailability';
import { useAvailabilityDraft } from './useAvailabilityDraft';
import { RestrictSwitch } from './RestrictSwitch';
import styles from './Availability.module.css';

export interface TeacherAvailabilityEditorProps {
  teachers: readonly TeacherToSave[];
  constraints: readonly ConstraintWeek[];
  names: LessonNames;
  /** Teachers whose set times may be copied; the teacher availability page offers them. */
  copySources?: readonly TeacherToSave[];
  onSaved?: () => void;
}

/** Every timed period of every set of periods, as windows. */
export function everyPeriod(constraints: readonly ConstraintWeek[]): AvailabilityWindow[] {
  return normaliseWindows(
    constraints.flatMap((week) =>
      week.days.flatMap((d) =>
        d.periods.flatMap((p) => {
          const range = periodRange(p);
          return range ? [{ day: d.day as Weekday, ...range }] : [];
        }),
      ),
    ),
  );
}

export function TeacherAvailabilityEditor({
  teachers,
  constraints,
  names,
  copySources,
  onSaved,
}: TeacherAvailabilityEditorProps) {
  const client = useApolloClient();
  const online = useIsOnline();
  const notify = useNotify();
  const saved = useMemo(() => teachers.map((t) => teacherAvailability(t.record)), [teachers]);
  const key = teachers.map((t) => t.teacherId).join(',');
  const { edited, setEdited, changed, differed, reset } = useAvailabilityDraft(saved, key);
  const [saving, setSaving] = useState(false);
  const [copyOpen, setCopyOpen] = useState(false);

  const groups = teachers.map((t, i) => ({
    teacherName: t.name,
    lessons: lessonsOutside(t.record, changed ? edited : saved[i], names),
  }));
  const sources = (copySources ?? []).filter(
    (s) =>
      !teachers.some((t) => t.teacherId === s.teacherId) &&
      teacherAvailability(s.record).restricted,
  );
  const setWindows = (windows: AvailabilityWindow[]) => setEdited({ ...edited, windows });

  const save = async () => {
    setSaving(true);
    try {
      const outcome = await saveTeacherAvailabilities({
        teachers,
        availability: edited,
        online,
        send: async (teacher, availability: Availability) => {
          const data = await mutateOrThrow(
            client,
            SET_TEACHER_AVAILABILITY,
            { input: { teacher, ...availability } },
            { fetchPolicy: 'no-cache' },
          );
          return (data.setTeacherAvailability ?? null) as Availability | null;
        },
      });
      for (const message of walkMessages(outcome)) notify(message.kind, message.text);
      if (outcome.saved > 0) onSaved?.();
    } finally {
      setSaving(false);
    }
  };

  const saveLabel = saving
    ? 'Saving…'
    : teachers.length > 1
      ? `Save for ${teachers.length} teachers`
      : 'Save availability';

  return (
    <div className={styles.editor}>
      {differed ? (
        <p className={styles.warning}>
          These teachers have different times. Saving gives them all the times below.
        </p>
      ) : null}
      <RestrictSwitch
        label="Only give lessons at set times"
        hint={
          edited.restricted
            ? 'Class teachers can only give lessons inside the available times below.'
            : "Off: class teachers can give lessons in any period the teacher isn't already teaching."
        }
        checked={edited.restricted}
        disabled={saving}
        onChange={(restricted) => setEdited({ ...edited, restricted })}
      />
      {edited.restricted ? (
        <>
          <div className={styles.toolbar}>
            <KitButton
              kind="ghost"
              disabled={saving}
              onClick={() => setWindows(everyPeriod(constraints))}
            >
              Every period
            </KitButton>
            <KitButton kind="ghost" disabled={saving} onClick={() => setWindows([])}>
              Clear all
            </KitButton>
            {copySources ? (
              <span className={styles.copy}>
                <KitButton
                  kind="ghost"
                  disabled={saving || sources.length === 0}
                  onClick={() => setCopyOpen(!copyOpen)}
                >
                  Copy times from…
                </KitButton>
                {copyOpen && sources.length > 0 ? (
                  <ul className={styles.copyList} role="menu">
                    {sources.map((s) => (
                      <li key={s.teacherId}>
                        <button
                          type="button"
                          role="menuitem"
                          className={styles.linkButton}
                          onClick={() => {
                            setEdited(teacherAvailability(s.record));
                            setCopyOpen(false);
                          }}
                        >
                          {s.name}
                        </button>
                      </li>
                    ))}
                  </ul>
                ) : null}
              </span>
            ) : null}
          </div>
          <PeriodGrid
            constraints={constraints}
            windows={edited.windows}
            onChange={setWindows}
            disabled={saving}
            words={TEACHER_WORDS}
          />
        </>
      ) : null}
      <LessonsOutsideList groups={groups} saved={!changed} />
      <div className={styles.actions}>
        <KitButton kind="ghost" disabled={saving || !changed} onClick={reset}>
          Reset
        </KitButton>
        <KitButton busy={saving} disabled={!changed} onClick={() => void save()}>
          {saveLabel}
        </KitButton>
      </div>
    </div>
  );
}
