// The editor of one lesson in one period: a subject with its teacher, or a custom event, and
// the room, with the warnings that slot raises.
import { useEffect, useMemo, useState } from 'react';
import { KitButton, KitField, KitInput, KitSelect } from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';
import type { GridPeriod, Lesson } from './builderWeek';
import {
  facilityWarningText,
  teacherWarningText,
  type FacilityOption,
  type FacilityWarning,
  type SubjectOption,
  type TeacherOption,
  type TeacherWarning,
} from './slotChecks';
import styles from './ClassTimetableBuilder.module.css';

export interface CellEditorProps {
  day: string;
  period: GridPeriod;
  index: number;
  subjects: readonly SubjectOption[];
  teachers: readonly TeacherOption[];
  facilities: readonly FacilityOption[];
  teacherAvailable: (teacher: string, day: string, period: number) => boolean;
  teacherWarning: (
    teacher: string | null | undefined,
    day: string,
    period: number,
  ) => TeacherWarning;
  facilityWarning: (
    facility: string | null | undefined,
    day: string,
    period: number,
  ) => FacilityWarning;
  onApply: (lesson: Lesson | null) => void;
  onClose: () => void;
}

const byName = (a: { name?: string | null }, b: { name?: string | null }) =>
  titleCase(a.name ?? '').localeCompare(titleCase(b.name ?? ''));

/** The subject's only teacher who is free for the slot, when exactly one is. */
function onlyAvailable(
  subject: SubjectOption | undefined,
  available: (teacher: string) => boolean,
): TeacherOption | null {
  const free = (subject?.teachers ?? []).filter((t) => available(t.id));
  return free.length === 1 ? free[0] : null;
}

export function CellEditor(props: CellEditorProps) {
  const { day, period, index, subjects, teachers, facilities, onApply, onClose } = props;
  const number = period.number;
  const existing = period.events[index] ?? null;
  const available = (t: string) => props.teacherAvailable(t, day, number);

  const [lesson, setLesson] = useState<Lesson>(() => {
    const start: Lesson = existing ?? { type: null };
    const type = start.type ?? (start.subject ? 'lecture' : start.event ? 'custom' : null);
    const withType = { ...start, type };
    if (withType.subject && !withType.teacher) {
      const only = onlyAvailable(
        subjects.find((s) => s.id === withType.subject!.id),
        available,
      );
      if (only) return { ...withType, teacher: only };
    }
    return withType;
  });
  useEffect(() => {
    // A new cell or tab starts from its own lesson.
    setLesson(existing ?? { type: null });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [day, number, index]);

  const otherSubjectLesson = period.events.some((e, i) => i !== index && !!e.subject);
  const offered = useMemo(() => {
    const list = otherSubjectLesson
      ? subjects.filter((s) => (s.category ?? '').toUpperCase() === 'ELECTIVE')
      : [...subjects];
    return list.sort(byName);
  }, [subjects, otherSubjectLesson]);

  const subject = subjects.find((s) => s.id === lesson.subject?.id);
  const type = lesson.type ?? null;
  const setType = (value: string) =>
    setLesson({ type: value === 'lecture' || value === 'custom' ? value : null });
  const chooseSubject = (id: string) => {
    const chosen = subjects.find((s) => s.id === id);
    const only = onlyAvailable(chosen, available);
    setLesson((l) => ({
      ...l,
      subject: id ? { id, name: chosen?.name ?? null } : null,
      teacher: only,
    }));
  };

  // Teachers: the subject's (lecture) or everyone (custom), only those free for the slot.
  const candidates = type === 'lecture' ? (subject?.teachers ?? []) : teachers;
  const listed = candidates.filter((t) => available(t.id) || t.id === lesson.teacher?.id);
  const current = lesson.teacher?.id ?? null;
  if (current && !listed.some((t) => t.id === current))
    listed.push(teachers.find((t) => t.id === current) ?? { id: current });
  const hidden = candidates.filter((t) => !available(t.id) && t.id !== current).length;
  const teacherWarning = props.teacherWarning(current, day, number);

  const teacherLabel = (t: TeacherOption) => {
    const w = props.teacherWarning(t.id, day, number);
    const name = displayName({ ...t }) || 'Teacher';
    if (w?.kind === 'unavailable') return `${name} · not available`;
    if (w?.kind === 'committed') return `${name} · busy`;
    return name;
  };

  const showTeacher = type === 'custom' || (type === 'lecture' && !!lesson.subject);
  let teacherNote: string | null = null;
  if (showTeacher) {
    if (type === 'lecture' && candidates.length === 0)
      teacherNote =
        'No teacher is assigned to teach this subject in this class. The school admin needs to assign one before it can go on the timetable.';
    else if (candidates.length > 0 && listed.length === 0)
      teacherNote =
        type === 'lecture'
          ? "The teachers for this subject aren't available at this time. Try another period, or ask the school admin."
          : 'No teacher is available at this time.';
    else if (hidden > 0 && listed.length > 0)
      teacherNote = `${hidden} teacher${hidden === 1 ? " isn't" : "s aren't"} listed because this period is outside their available times.`;
  }
  const teacherWarningMessage = current
    ? teacherWarningText(teacherWarning)
    : type === 'lecture' && lesson.subject
      ? 'Pick the teacher who takes this lesson.'
      : null;

  const showFacility = !!lesson.subject || !!(lesson.event ?? '').trim();
  const facilityId = lesson.facility?.id ?? null;
  // Closed or booked rooms are left out; an unverified one may still be picked.
  const freeFacilities = facilities.filter((f) => {
    const w = props.facilityWarning(f.id, day, number);
    return f.id === facilityId || !w || w.kind === 'unverified';
  });
  const hiddenFacilities = facilities.length - freeFacilities.length;
  const facilityMessage = facilityWarningText(props.facilityWarning(facilityId, day, number));

  const canApply =
    (type === 'lecture' && !!lesson.subject && !!lesson.teacher) ||
    (type === 'custom' && !!(lesson.event ?? '').trim());

  const start = period.timeStart ? ` · ${period.timeStart}` : '';

  return (
    <section className={styles.editor} aria-label="Lesson editor">
      <div className={styles.editorHead}>
        <h2>
          {titleCase(day)} · Period {number}
          {start}
        </h2>
        <button type="button" className={styles.close} aria-label="Close" onClick={onClose}>
          ×
        </button>
      </div>
      <div className={styles.fields}>
        <KitField label="Type">
          <KitSelect
            aria-label="Type"
            value={type ?? ''}
            onChange={(e) => setType(e.target.value)}
            options={[
              ['', 'Select'],
              ['lecture', 'Lecture'],
              ['custom', 'Custom'],
            ]}
          />
        </KitField>
        {type === 'lecture' ? (
          subjects.length === 0 ? (
            <p className={styles.hint}>
              No subjects are assigned to this class yet. The school admin assigns subjects and
              teachers to classes.
            </p>
          ) : (
            <KitField label="Subject">
              <KitSelect
                aria-label="Subject"
                value={lesson.subject?.id ?? ''}
                onChange={(e) => chooseSubject(e.target.value)}
                options={[
                  ['', 'Select a subject'],
                  ...offered.map((s) => [s.id, titleCase(s.name ?? '')] as const),
                  ...(lesson.subject && !offered.some((s) => s.id === lesson.subject!.id)
                    ? [[lesson.subject.id, lesson.subject.name || 'Current subject'] as const]
                    : []),
                ]}
              />
            </KitField>
          )
        ) : null}
        {type === 'custom' ? (
          <KitField label="Event">
            <KitInput
              aria-label="Event"
              placeholder="e.g. Assembly"
              value={lesson.event ?? ''}
              onChange={(e) => setLesson((l) => ({ ...l, event: e.target.value }))}
            />
          </KitField>
        ) : null}
        {showTeacher ? (
          <KitField label="Teacher">
            <KitSelect
              aria-label="Teacher"
              value={current ?? ''}
              onChange={(e) => {
                const t =
                  teachers.find((x) => x.id === e.target.value) ??
                  candidates.find((x) => x.id === e.target.value) ??
                  null;
                setLesson((l) => ({ ...l, teacher: t }));
              }}
              options={[
                ['', type === 'lecture' ? 'Select a teacher' : 'None'],
                ...listed.map((t) => [t.id, teacherLabel(t)] as const),
              ]}
            />
          </KitField>
        ) : null}
        {showFacility ? (
          <KitField label="Facility">
            <KitSelect
              aria-label="Facility"
              value={facilityId ?? ''}
              onChange={(e) => {
                const f = facilities.find((x) => x.id === e.target.value);
                setLesson((l) => ({ ...l, facility: f ? { id: f.id, name: f.name } : null }));
              }}
              options={[
                ['', 'None'],
                ...[...freeFacilities]
                  .sort(byName)
                  .map((f) => [f.id, titleCase(f.name ?? '')] as const),
              ]}
            />
          </KitField>
        ) : null}
      </div>
      {teacherNote ? <p className={styles.hint}>{teacherNote}</p> : null}
      {teacherWarningMessage ? <p className={styles.warn}>{teacherWarningMessage}</p> : null}
      {showFacility && facilities.length === 0 ? (
        <p className={styles.hint}>
          No facilities to pick from yet. Connect to the internet to load them, or ask the school
          admin to add them.
        </p>
      ) : null}
      {showFacility && hiddenFacilities > 0 ? (
        <p className={styles.hint}>
          {hiddenFacilities} other facilit{hiddenFacilities === 1 ? 'y is' : 'ies are'} closed or
          already booked for this period.
        </p>
      ) : null}
      {facilityMessage ? <p className={styles.warn}>{facilityMessage}</p> : null}
      <div className={styles.editorActions}>
        <KitButton disabled={!canApply} onClick={() => onApply(lesson)}>
          Apply
        </KitButton>
        {existing ? (
          <KitButton kind="ghost" onClick={() => onApply(null)}>
            Clear
          </KitButton>
        ) : null}
      </div>
    </section>
  );
}
