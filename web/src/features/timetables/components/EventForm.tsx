// The first event of a period: a lecture of a subject, or a custom school-wide event.
import { useState } from 'react';
import { DialogFrame } from '@/ui/dialog/DialogFrame';
import { KitButton, KitField, KitInput, KitSelect } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import type { WeekEvent } from '../periodWeek';
import styles from './FixedPeriods.module.css';

export interface Choice {
  id: string;
  name: string;
}

export interface EventChoices {
  subjects: Choice[];
  teachers: Choice[];
  facilities: Choice[];
  /** Teacher ids assigned to each subject. */
  subjectTeachers: Map<string, string[]>;
}

type Kind = '' | 'lecture' | 'custom';

const refId = (v: unknown): string => {
  if (v && typeof v === 'object') return refId((v as { id?: unknown }).id);
  return typeof v === 'string' ? v : '';
};

export function EventForm({
  event,
  choices,
  onAdd,
  onClose,
}: {
  event: WeekEvent | undefined;
  choices: EventChoices;
  onAdd: (event: WeekEvent) => void;
  onClose: () => void;
}) {
  const [subject, setSubject] = useState(refId(event?.subject));
  const [text, setText] = useState(event?.event ?? '');
  const [teacher, setTeacher] = useState(refId(event?.teacher));
  const [facility, setFacility] = useState(refId(event?.facility));
  const [note, setNote] = useState(event?.note ?? '');
  const [kind, setKind] = useState<Kind>(subject ? 'lecture' : text ? 'custom' : '');
  const editing = !!(event?.event || refId(event?.subject));
  const valid = kind === 'lecture' ? !!subject : kind === 'custom' ? text.trim() !== '' : false;

  const assigned = subject ? (choices.subjectTeachers.get(subject) ?? []) : [];
  const teacherChoices =
    kind === 'lecture' ? choices.teachers.filter((t) => assigned.includes(t.id)) : choices.teachers;
  const subjects = [...choices.subjects].sort((a, b) => a.name.localeCompare(b.name));
  const facilities = [...choices.facilities].sort((a, b) => a.name.localeCompare(b.name));

  const add = () => {
    const next: WeekEvent = { event: kind === 'custom' ? text.trim() : '' };
    if (kind === 'lecture' && subject) next.subject = subject;
    if (teacher) next.teacher = teacher;
    if (facility) next.facility = facility;
    if (note.trim()) next.note = note.trim();
    onAdd(next);
  };

  return (
    <DialogFrame
      label={editing ? 'Edit event' : 'Add event'}
      title={editing ? 'Edit event' : 'Add event'}
      onClose={onClose}
      footer={
        <>
          <KitButton kind="ghost" onClick={onClose}>
            Close
          </KitButton>
          <KitButton disabled={!valid} onClick={add}>
            Add Event
          </KitButton>
        </>
      }
    >
      <div className={styles.form}>
        <KitField label="Type">
          <KitSelect
            value={kind}
            options={[
              ['', 'Select'],
              ['lecture', 'Lecture'],
              ['custom', 'Custom'],
            ]}
            onChange={(e) => setKind(e.target.value as Kind)}
          />
        </KitField>
        {kind === 'lecture' ? (
          <KitField label="Subject">
            <KitSelect
              value={subject}
              options={[
                ['', 'None'],
                ...subjects.map((s) => [s.id, titleCase(s.name, true)] as const),
              ]}
              onChange={(e) => {
                setSubject(e.target.value);
                setTeacher('');
                setText('');
              }}
            />
          </KitField>
        ) : null}
        {kind === 'custom' ? (
          <KitField label="Event">
            <KitInput
              value={text}
              onChange={(e) => {
                setText(e.target.value);
                if (!e.target.value.trim()) {
                  setFacility('');
                  setNote('');
                  setTeacher('');
                }
              }}
            />
          </KitField>
        ) : null}
        {kind !== '' ? (
          <KitField
            label="Teacher"
            hint={
              kind === 'lecture' && subject && teacherChoices.length === 0
                ? 'No teacher is assigned to this subject yet.'
                : undefined
            }
          >
            <KitSelect
              value={teacher}
              options={[['', 'None'], ...teacherChoices.map((t) => [t.id, t.name] as const)]}
              onChange={(e) => setTeacher(e.target.value)}
            />
          </KitField>
        ) : null}
        {valid ? (
          <>
            <KitField label="Facility">
              <KitSelect
                value={facility}
                options={[
                  ['', 'None'],
                  ...facilities.map((f) => [f.id, titleCase(f.name)] as const),
                ]}
                onChange={(e) => setFacility(e.target.value)}
              />
            </KitField>
            <KitField label="Note">
              <KitInput value={note} onChange={(e) => setNote(e.target.value)} />
            </KitField>
          </>
        ) : null}
      </div>
    </DialogFrame>
  );
}
